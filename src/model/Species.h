#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QuantityComponent.h"

namespace qelcos {

class Compartment;
class Reaction;

/// A substance whose value is its initial amount. Its parent is a compartment, in which its name is unique.
class Species final : public QuantityComponent {
public:
    Species();

    const char* getType() const override { return "species"; }
    bcomptype getEnumType() const override { return bcomptype::Species; }

    static void validateNameStatic(const std::u16string& name);
    static void verifyValueStatic(double value);
    static void verifyUnitsStatic(const std::u16string& units);
    static std::vector<bool> isValidUnits(std::vector<std::u16string> units);
    void verifyValue(double value) const override { verifyValueStatic(value); }
    void verifyUnits(const std::u16string& units) const override { verifyUnitsStatic(units); }

    const std::u16string& getChargeUnits() const;
    void setChargeUnits(std::u16string units);

    /// Null while it is in none.
    Compartment* getCompartment() const;

    /// These two name the compartment only in a model that has several.
    std::u16string getPartiallyQualifiedName() const override;
    std::u16string getDisplayQualifiedName() const override;

    /// A reaction that has it as a reactant or a product; null when there is none.
    const Reaction* findReactionUsing() const;

    /// Warns and answers false while a reaction uses it.
    bool isOkToDestroy() override;
    void handleDelete() override;
    void cleanupOnRemoveFromTree() override;

    /// These place a copy. The option is "strict", as in the forms without one, or "force".
    void initializeOnCopyToCompartment(Compartment& target);
    void initializeOnCopyToCompartmentWithOption(Compartment& target, std::u16string option);
    void initializeOnCopyToModel(Model& model);
    void initializeOnCopyToModelWithOption(Model& model, std::u16string option);

    /// Every expression that names the species follows it.
    Species* moveToCompartment(Compartment& target);
    Species* moveToCompartmentWithOption(Compartment& target, std::u16string option);

private:
    void validateName(const std::u16string& name) override { validateNameStatic(name); }

    /// Relinks the species and files it anew. It rewrites no text, so that undo can run it too.
    void moveNodeHelper(Compartment& newParent);

    std::unique_ptr<std::u16string> chargeUnits_;  // null while there are none, as nearly always
};

}  // namespace qelcos
