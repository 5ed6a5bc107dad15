/*
 * Guards changes to a reusable rate law and answers who uses it. The content sits in a definition
 * shared with the kinetic laws bound to it, so the setters refuse once anything else holds that
 * definition. Usage queries go from the definition's users up through their reactions to the
 * models. A law in a library refuses destruction unless that library is itself being destroyed.
 */
#include "reactions/AbstractKineticLaw.h"

#include <algorithm>

#include "library/LibraryMessages.h"
#include "library/Root.h"
#include "model/Model.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionMessages.h"

namespace qelcos {
namespace {

using Definition = KineticLawDefinition;

/// Null for a law that is free or deleted, or whose reaction is.
const ModelComponent* modelOf(const KineticLaw* law) {
    return law->getParent() ? law->getParent()->getParent() : nullptr;
}

[[noreturn]] void errorInUse(const std::u16string& name) {
    qelError("Velorin:AKLCannotChangeFieldUsed", bmodel::ZB_AKL_CANNOT_CHANGE_FIELD_USED(name));
}

}  // namespace

void AbstractKineticLaw::initialize(std::u16string name, std::u16string expression) {
    setName(std::move(name));
    setExpression(std::move(expression));
}

void AbstractKineticLaw::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:BadAKLName", bmodel::ZB_AKL_BAD_NAME());
}

void AbstractKineticLaw::validateName(const std::u16string& name) {
    validateNameStatic(name);
    // The name is part of the definition: the reactions that hold it read it as their law's name, and no undo
    // step of theirs would bring a new one back, since a library's edits are none of a model's.
    checkFieldChangeAllowed();
    // A law is found again by its name, so a library's law keeps it unique.
    if (getParent()) errorIfNameTaken(name);
}

void AbstractKineticLaw::errorIfNameTaken(const std::u16string& name) const {
    const Root& root = *Root::getInstance();
    const AbstractKineticLaw* builtIn = root.getBuiltinLibrary()->findAbstractKineticLawByName(name);
    // The comparison with `this` lets a listed law be given the name it already has. Both
    // libraries are searched whichever one holds the law, so a user's law cannot take the name of
    // a built-in one.
    if (builtIn && builtIn != this) {
        qelError("Velorin:QELABSTRACTKL_EXISTS_AS_BUILTIN", bmodel::ZB_AKL_EXISTS_AS_BUILTIN(name));
    }
    const AbstractKineticLaw* user = root.getUserLibrary()->findAbstractKineticLawByName(name);
    if (user && user != this) {
        qelError("Velorin:QELABSTRACTKL_EXISTS_AS_USER", bmodel::ZB_AKL_EXISTS_AS_USERDEFINED(name));
    }
}

void AbstractKineticLaw::nameStored(const std::u16string& /*oldName*/) {
    definition_->name = getName();
    // The kind is derived from the name alone, so a rename can change it.
    definition_->kind = Definition::kindOf(getName());
}

void AbstractKineticLaw::checkFieldChangeAllowed() const {
    if (isFrozen()) errorInUse(getName());
}

void AbstractKineticLaw::setExpression(std::u16string expression) {
    // This raises before either write, so a refused change leaves the text and the flag as they
    // were.
    checkFieldChangeAllowed();
    definition_->verified = false;
    definition_->expression = std::move(expression);
}

void AbstractKineticLaw::setParameterVariables(std::vector<std::u16string> variables) {
    checkFieldChangeAllowed();
    // The argument is checked before anything is stored, so a list that raises leaves the old one
    // in place.
    Definition::checkParameterVariables(variables);
    definition_->verified = false;
    definition_->parameterVariables = std::move(variables);
}

void AbstractKineticLaw::setSpeciesVariables(std::vector<std::u16string> variables) {
    checkFieldChangeAllowed();
    Definition::checkSpeciesVariables(variables);
    definition_->verified = false;
    definition_->speciesVariables = std::move(variables);
}

// Narrower than `isFrozen`: a binding outside any model, or one held by an undo step, freezes the
// law but does not count here.
bool AbstractKineticLaw::isInUse() const { return std::ranges::any_of(definition_->users, modelOf); }

std::vector<Reaction*> AbstractKineticLaw::findUsages(std::vector<Model*> models) const {
    if (models.empty()) qelError("Velorin:QELABSTRACTKL_FIND_USAGES_NO_MODELS", bmodel::ZB_AKL_FIND_USAGES_NO_MODELS());
    std::vector<Reaction*> reactions;
    for (const Model* model : models) {
        // The map sorts by position in the model, whatever the order of the users: reactions met
        // at positions 4 and 1 come out as 1, 4.
        std::map<std::size_t, Reaction*> byPosition;
        for (const KineticLaw* user : definition_->users) {
            Reaction* reaction = user->getReaction();
            if (modelOf(user) == model) byPosition.emplace(model->getReactions().indexOf(reaction), reaction);
        }
        for (const auto& [position, reaction] : byPosition) reactions.push_back(reaction);
    }
    return reactions;
}

bool AbstractKineticLaw::isOkToDestroy() {
    // A free law may go at any time, and a library that is being destroyed must be able to take
    // its laws along.
    if (!getParent() || getParent()->isBeingDestroyed()) return true;
    if (getParent() == Root::getInstance()->getBuiltinLibrary()) {
        kxWarningMsgId("Velorin:DeleteBuiltinAKLNotAllowed", bmodel::ZB_AKL_IN_BUILTIN_CANNOT_BE_REMOVED(getName()));
    } else {
        kxWarningMsgId("Velorin:AKLInUserLibraryCannotBeRemoved",
                       bmodel::ZB_AKL_IN_USER_LIBRARY_CANNOT_BE_REMOVED(getName()));
    }
    return false;
}

void AbstractKineticLaw::errorOnCopyObj() {
    qelError("Velorin:CopyNotSupported", bmodel::LibraryLawCannotBeCopied(describe(*this)));
}

void AbstractKineticLaw::handleDelete() {
    // The library is kept in a local because the parent link is cleared before the base class
    // finishes. The cast relies on a parent always being a library. A free law has no container to
    // leave and goes straight to the base class.
    if (auto* library = static_cast<Library*>(getParent())) {
        destroyCOSInterface();
        library->getAbstractKineticLawContainer().remove(this);
        setParent(nullptr);
    }
    ModelComponent::handleDelete();
}

}  // namespace qelcos
