#include "model/Parameter.h"

#include "core/Checks.h"
#include "host/Text.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Placement.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"

namespace qelcos {

namespace {

bool isModel(const ModelComponent& component) { return component.getEnumType() == bcomptype::Model; }

/// `scope` is a model or a kinetic law, in this and the next two.
std::u16string kindOf(const ModelComponent& scope) { return isModel(scope) ? u"model" : u"kinetic law"; }

ZBContainer<Parameter>& parametersOf(ModelComponent& scope) {
    return isModel(scope) ? static_cast<Model&>(scope).getParameterContainer()
                          : static_cast<KineticLaw&>(scope).getParameterContainer();
}

void addTo(ModelComponent& scope, Parameter& parameter) {
    if (isModel(scope)) {
        static_cast<Model&>(scope).addParameterHelper(&parameter);
    } else {
        static_cast<KineticLaw&>(scope).addParameter(&parameter);
    }
}

/// The target itself, or for a reaction its kinetic law, which is added if need be.
ModelComponent& scopeFor(ModelComponent& target) {
    auto* reaction = dynamic_cast<Reaction*>(&target);
    if (!reaction) return target;
    return *(reaction->getKineticLaw() ? reaction->getKineticLaw() : reaction->addKineticLawAKLName(u"Unknown"));
}

/// Renames a parameter that is moving into a kinetic law. Only variants follow it there, as in a move without a
/// clash, so every other text keeps the name it has, and means what that move leaves it meaning.
void renameInVariantsOnly(Parameter& parameter, const std::u16string& name) {
    for (SymbolTableListener* listener : parameter.getListeners().toVector()) {
        if (listener->getHolder().getEnumType() == bcomptype::Variant) {
            listener->updateExpressionsForRename(parameter, name);
        }
    }
    parameter.setName(name);
}

/// Out of a kinetic law, the parameter's users read it by its plain name, which a species, a compartment or
/// another reaction's own parameter of that name would take from it.
void errorIfHiddenInModel(const Parameter& parameter, const std::u16string& finalName) {
    const SymbolTable& table = *parameter.getSymbolTable();
    const std::u16string token = bracketNameIfNotValidIdentifier(finalName);
    const SymbolTable::SpeciesMatch species = table.findSpecies(token);
    for (const SymbolTableListener* listener : parameter.getListeners().toVector()) {
        const ModelComponent& user = listener->getHolder();
        if (user.getEnumType() == bcomptype::Variant) continue;
        const ModelComponent* answer = species.found ? species.component : table.resolveSymbol(token, listener);
        if (!species.found && (!answer || answer == &parameter)) continue;
        const std::u16string rival = answer ? describe(*answer) : u"several species";
        qelError("Velorin:ParameterMoveChangesMeaning",
                 bmodel::ZB_PARAMETER_MOVE_HIDDEN(parameter.getQualifiedKey(), rival, finalName, describe(user)));
    }
}

/// In a kinetic law, only its own reaction sees the parameter, by the plain name that a model parameter had.
/// Variants follow it there.
void errorIfUnseenInLaw(const Parameter& parameter, const ModelComponent& law, const std::u16string& finalName) {
    const ModelComponent& reaction = *law.getParent();
    const bool readByName = isModel(*parameter.getParent()) && finalName == parameter.getName();
    for (const SymbolTableListener* listener : parameter.getListeners().toVector()) {
        const ModelComponent& user = listener->getHolder();
        if (user.getEnumType() == bcomptype::Variant || (readByName && &user == &reaction)) continue;
        qelError("Velorin:ParameterMoveLosesUser",
                 bmodel::ZB_PARAMETER_MOVE_UNSEEN(parameter.getQualifiedKey(), describe(user), describe(law)));
    }
}

/// In a kinetic law, the parameter outranks everything but species for its own reaction, so a name of the
/// reaction's that meant a compartment or a model parameter would come to mean the parameter.
void errorIfHidingInLaw(const Parameter& parameter, const ModelComponent& law, const std::u16string& finalName) {
    const auto& reaction = static_cast<const ExpressionBasedComponent&>(*law.getParent());
    const std::u16string token = bracketNameIfNotValidIdentifier(finalName);
    for (const auto& [name, meant] : reaction.getMeanings().tokens) {
        if (name != token || !meant || meant == &parameter || meant->getEnumType() == bcomptype::Species) continue;
        qelError("Velorin:ParameterMoveChangesMeaning",
                 bmodel::ZB_PARAMETER_MOVE_HIDES(parameter.getQualifiedKey(), finalName, describe(reaction),
                                                 describe(*meant)));
    }
}

}  // namespace

void Parameter::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:ADDPARAMETER_INVALIDNAME", bmodel::ZB_INVALIDNAME("parameter"));
}

std::vector<bool> Parameter::isValidUnits(std::vector<std::u16string> units) {
    return eachPasses(units, verifyUnitsStatic);
}

std::u16string Parameter::getScope() const {
    const ModelComponent* scope = getParent();
    if (scope && !isModel(*scope)) scope = scope->getParent();
    return scope ? scope->getName() : std::u16string();
}

// Deleting

void Parameter::handleDelete() {
    if (!getParent()) return QuantityComponent::handleDelete();
    deleteUndoably(
        *this, parametersOf(*getParent()),
        [scope = ObjectRef(*getParent())](Parameter& restored) { addTo(*scope, restored); },
        u"Restore deleted parameter");
}

void Parameter::cleanupOnRemoveFromTree() { withdrawFromModel(*this); }

// Copying

void Parameter::initializeOnCopy(ModelComponent& target) { initializeOnCopyWithOption(target, u"strict"); }

void Parameter::initializeOnCopyWithOption(ModelComponent& target, std::u16string option) {
    if (auto* model = dynamic_cast<Model*>(&target)) return initializeOnCopyToModel(*model, option);
    if (auto* law = dynamic_cast<KineticLaw*>(&target)) return initializeOnCopyToKineticLaw(*law, option);
    qelError("Velorin:COPYOBJ_INVALIDARG", bmodel::ZB_PARAMETER_COPYOBJ_INVALIDARG_OBJ(getName(), describe(target)));
}

void Parameter::initializeOnCopyToModel(Model& model, const std::u16string& option) {
    settleCopyName(*this, model, option);
    model.addParameterHelper(this);
}

void Parameter::initializeOnCopyToKineticLaw(KineticLaw& law, const std::u16string& option) {
    settleCopyName(*this, law, option);
    law.addParameter(this);
}

// Moving

Parameter* Parameter::moveToModel(Model& model) { return validateAndMove(model, u"strict"); }

Parameter* Parameter::moveToModelWithOption(Model& model, std::u16string option) {
    return validateAndMove(model, option);
}

Parameter* Parameter::moveToKineticLaw(KineticLaw& law) { return validateAndMove(law, u"strict"); }

Parameter* Parameter::moveToKineticLawWithOption(KineticLaw& law, std::u16string option) {
    return validateAndMove(law, option);
}

Parameter* Parameter::moveToReaction(Reaction& reaction) { return validateAndMove(reaction, u"strict"); }

Parameter* Parameter::moveToReactionWithOption(Reaction& reaction, std::u16string option) {
    return validateAndMove(reaction, option);
}

Parameter* Parameter::validateAndMove(ModelComponent& target, const std::u16string& option) {
    errorUnlessInSameModel(*this, target);
    // A mistyped option is told even where nothing moves.
    const NameClash clash = parseMoveOrCopyOption(option);
    if (&target == getParent()) return this;

    auto edit = openTransaction(*this);
    ModelComponent& scope = scopeFor(target);
    std::u16string finalName = getNameAfterMove(*this, scope, clash);
    if (isModel(scope) && finalName != getName()) {
        // Its reaction goes on using it by the new name, so the name it is given is one that nothing answers to:
        // neither the parameters that stay in the law nor a species or a compartment can then hide it.
        finalName = getSymbolTable()->getUnusedName(getName());
    }
    // A move that would change what a text means is refused. The law that a reaction was given for it goes
    // with the dropped transaction.
    if (isModel(scope)) {
        errorIfHiddenInModel(*this, finalName);
    } else {
        errorIfUnseenInLaw(*this, scope, finalName);
        errorIfHidingInLaw(*this, scope, finalName);
    }
    // What the checks above cannot see, such as a name of its own reaction that a compartment takes or a call
    // that comes to read the parameter, is caught as a rename's would be.
    getSymbolTable()->renameKeepingMeanings(
        *this, finalName, [&] { moveHelper(scope, finalName, clash); }, &scope);
    edit->commit();
    return this;
}

void Parameter::moveHelper(ModelComponent& scope, const std::u16string& finalName, NameClash clash) {
    const bool endsUnderOldName = clash == NameClash::Force && finalName == getName();
    withSymbolTableRebuild(*getModel(), u"Parameter::moveHelper", [&] {
        if (clash == NameClash::Force) {
            const std::u16string interimName = getInterimName(*this);
            // Into the model, every text that used the parameter still sees it, so all of them follow it.
            runInPassing(endsUnderOldName, [&] {
                isModel(scope) ? renameAsPartOfEdit(interimName) : renameInVariantsOnly(*this, interimName);
            });
        }
        runInPassing(clash == NameClash::Force, [&] {
            getSymbolTable()->updateForMove(*this, scope);
            moveNodeHelper(scope);
        });
        runInPassing(endsUnderOldName, [&] { renameAsPartOfEdit(finalName); });
    });
}

void Parameter::moveNodeHelper(ModelComponent& newParent) {
    auto edit = openTransaction(*this);
    const ObjectRef oldParent(*getParent());
    getSymbolTable()->removeComponent(*this);
    relink(*this, parametersOf(*oldParent), parametersOf(newParent),
           u"Reorder parameters after parameter move from " + kindOf(*oldParent) + u" to " + kindOf(newParent));
    setParent(&newParent);
    edit->push(undoOn(*this, [oldParent](Parameter& moved) { moved.moveNodeHelper(*oldParent); }),
               u"moveNodeHelper: move parameter back to old parent");
    getSymbolTable()->addComponent(*this);
    edit->commit();
}

}  // namespace qelcos
