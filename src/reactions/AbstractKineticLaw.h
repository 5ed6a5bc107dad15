#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ModelComponent.h"
#include "reactions/KineticLawDefinition.h"

namespace qelcos {

class Reaction;

/// A reusable rate law: an expression over variables that each reaction maps to its own parameters and
/// species. Its parent, if it has one, is a library.
class AbstractKineticLaw final : public ModelComponent {
public:
    void initialize(std::u16string name, std::u16string expression);

    const char* getType() const override { return "abstract_kinetic_law"; }
    bcomptype getEnumType() const override { return bcomptype::AbstractKineticLaw; }
    static void validateNameStatic(const std::u16string& name);

    const std::u16string& getExpression() const { return definition_->expression; }
    const std::vector<std::u16string>& getParameterVariables() const { return definition_->parameterVariables; }
    const std::vector<std::u16string>& getSpeciesVariables() const { return definition_->speciesVariables; }
    const std::shared_ptr<KineticLawDefinition>& getDefinition() const { return definition_; }

    /// These, and a change of name, raise while the definition is held by any binding, see `isFrozen`.
    void setExpression(std::u16string expression);
    void setParameterVariables(std::vector<std::u16string> variables);
    void setSpeciesVariables(std::vector<std::u16string> variables);

    std::set<std::u16string> getParsedExpression() const { return definition_->getParsedExpression(); }

    /// Whether a reaction of some model uses it.
    bool isInUse() const;

    /// Whether anything but this law holds its definition: a kinetic law in a model or outside one, or an undo
    /// step that can bring such a binding back. What holds it relies on it as it is, so it no longer changes.
    bool isFrozen() const { return definition_.use_count() > 1; }

    /// The reactions that use it, model by model and in each model's order.
    std::vector<Reaction*> findUsages(std::vector<Model*> models) const;

    /// Warns and answers false while it is in a library.
    bool isOkToDestroy() override;
    void handleDelete() override;
    /// Nothing holds a library's law that could copy it with itself: another is made with its constructor.
    void errorOnCopyObj() override;

private:
    void validateName(const std::u16string& name) override;
    /// A library's law can have an undo stack of its own; its steps do not bypass what holds the law.
    void validateRestoredName(const std::u16string& name) override { validateName(name); }
    void nameStored(const std::u16string& oldName) override;
    void checkFieldChangeAllowed() const;

    /// Raises when another law of the libraries has the name.
    void errorIfNameTaken(const std::u16string& name) const;

    std::shared_ptr<KineticLawDefinition> definition_ = std::make_shared<KineticLawDefinition>();
};

}  // namespace qelcos
