#pragma once

#include <string>
#include <vector>

#include "core/QuantityComponent.h"

namespace qelcos {

class KineticLaw;
class Reaction;
enum class NameClash;

/// A named number. Its parent is the model, or a kinetic law, whose reaction alone sees its plain name.
class Parameter final : public QuantityComponent {
public:
    const char* getType() const override { return "parameter"; }
    bcomptype getEnumType() const override { return bcomptype::Parameter; }

    static void validateNameStatic(const std::u16string& name);
    static std::vector<bool> isValidUnits(std::vector<std::u16string> units);

    /// Every value is accepted.
    static void verifyValueStatic(double /*value*/) {}

    /// The name of its model or of its reaction; empty without one.
    std::u16string getScope() const override;

    void handleDelete() override;
    void cleanupOnRemoveFromTree() override;

    /// These place a copy in a model or a kinetic law. The option is "strict", as in the forms without
    /// one, or "force".
    void initializeOnCopy(ModelComponent& target);
    void initializeOnCopyWithOption(ModelComponent& target, std::u16string option);
    void initializeOnCopyToModel(Model& model, const std::u16string& option);
    void initializeOnCopyToKineticLaw(KineticLaw& law, const std::u16string& option);

    /// These change its scope within its model. A reaction without a kinetic law gets the law "Unknown".
    Parameter* moveToModel(Model& model);
    Parameter* moveToModelWithOption(Model& model, std::u16string option);
    Parameter* moveToKineticLaw(KineticLaw& law);
    Parameter* moveToKineticLawWithOption(KineticLaw& law, std::u16string option);
    Parameter* moveToReaction(Reaction& reaction);
    Parameter* moveToReactionWithOption(Reaction& reaction, std::u16string option);

private:
    void validateName(const std::u16string& name) override { validateNameStatic(name); }
    Parameter* validateAndMove(ModelComponent& target, const std::u16string& option);
    void moveHelper(ModelComponent& scope, const std::u16string& finalName, NameClash clash);

    /// Relinks the parameter and files it anew. It rewrites no text, so that undo can run it too.
    void moveNodeHelper(ModelComponent& newParent);
};

}  // namespace qelcos
