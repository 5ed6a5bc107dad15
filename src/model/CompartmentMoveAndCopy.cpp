/*
 * Moves compartments within a model and places copies of them in one. A move changes only the
 * owner and the lists that hold the compartment, so the symbol table is left alone. A copy first
 * has its names settled, by renaming under "force" or by raising under "strict", and only then
 * goes through attachTo, which tests no names itself.
 */
#include <unordered_set>

#include "core/ExpressionBasedComponent.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Placement.h"
#include "model/Species.h"

namespace qelcos {

namespace {

/// Renames those of `siblings` whose names are taken in the model, keeping them distinct from one another.
template <class Components, class IsTaken>
void giveFreeNames(const Components& siblings, IsTaken isTaken) {
    // All the siblings' names are reserved before any is changed. If the siblings are A and B and
    // only A is taken in the model, A cannot be renamed to B, although the model has no B.
    std::unordered_set<std::u16string> used;
    for (const ModelComponent* sibling : siblings) used.insert(sibling->getName());
    const auto isFree = [&](const std::u16string& name) { return !used.contains(name) && !isTaken(name); };
    for (ModelComponent* sibling : siblings) {
        if (!isTaken(sibling->getName())) continue;
        sibling->setNameInternal(STDStringHelpers::getValidName(sibling->getName(), isFree));
        used.insert(sibling->getName());
    }
}

void giveFreeNames(const std::vector<Compartment*>& subtree, const SymbolTable& table) {
    const auto namesObservable = [&](const std::u16string& name) {
        return table.contains(bracketNameIfNotValidIdentifier(name), SymbolTable::NamespaceId::Observables);
    };
    giveFreeNames(subtree, [&](const std::u16string& name) {
        return namesObservable(name) ||
               table.contains(bracketNameIfNotValidIdentifier(name), SymbolTable::NamespaceId::Compartments);
    });
    // Species names need to be unique only inside their compartment, which is new to the model, so
    // here they can clash with observables alone.
    for (const Compartment* compartment : subtree) giveFreeNames(compartment->getSpecies(), namesObservable);
}

std::u16string kindOf(const Compartment* owner) { return owner ? u"compartment" : u"model"; }

void placeCopy(Compartment& copy, ModelComponent& owner, const std::u16string& option) {
    // Comes first because both branches use the owner's symbol table.
    owner.errorIfObjectNotInModel();
    if (parseMoveOrCopyOption(option) == NameClash::Force) {
        giveFreeNames(copy.getSubtree(), *owner.getSymbolTable());
    } else {
        // Raises before anything is linked, so a clash leaves the model unchanged.
        copy.errorIfDuplicateNameInSymbolTable(owner.getSymbolTable());
    }
    copy.attachTo(owner, u"Handle compartment delete");
}

}  // namespace

void Compartment::setOwner(Compartment* owner) {
    errorIfObjectNotInModel();
    // Setting the present owner again ends here, without an edit or an undo step.
    if (owner == getOwner()) return;
    if (owner && owner->getParent() != getParent()) {
        qelError("Velorin:COMPARTMENT_INVALID_OWNER_SAME_MODEL",
                 bmodel::ZB_COMPARTMENT_INVALID_OWNER_SAME_MODEL(getName(), owner->getName()));
    }
    // The test also covers the compartment itself. Moving cell into nucleus, when nucleus lies
    // inside cell, would cut both off from the model in a loop.
    if (owner && isOwnerObjADescendant(owner)) {
        qelError("Velorin:COMPARTMENT_INVALID_OWNER_DESCENDANT",
                 bmodel::ZB_COMPARTMENT_INVALID_OWNER_DESCENDANT(getName(), owner->getName()));
    }

    auto edit = openTransaction(*this);
    const ObjectRef<Compartment> oldOwner = getOwner();
    // The old owner and its list must be taken before setOwnerField, since both are found through
    // the field it overwrites.
    ZBContainer<Compartment>& from = getOwnerContainer();
    setOwnerField(owner ? owner : getParent());
    relink(
        *this, from, getOwnerContainer(),
        u"Undo reorder of compartment after compartment move from " + kindOf(oldOwner.get()) + u" to " + kindOf(owner));
    // Undoing calls setOwner again with the old owner, where null means the top level, so it
    // passes the same checks and relinks in the same way.
    edit->push(undoOn(*this, [oldOwner](Compartment& moved) { moved.setOwner(oldOwner.get()); }),
               oldOwner ? u"Set compartment owner to compartment" : u"Set compartment owner to empty");
    edit->commit();
}

Compartment* Compartment::moveToCompartment(Compartment& target) {
    errorUnlessInSameModel(*this, target);
    setOwner(&target);
    return this;
}

Compartment* Compartment::moveToModel(Model& model) {
    errorUnlessInSameModel(*this, model);
    setOwner(nullptr);
    return this;
}

void Compartment::errorIfDuplicateNameInSymbolTable(const std::shared_ptr<SymbolTable>& table) {
    const std::vector<Compartment*> subtree = getSubtree();
    for (const Compartment* compartment : subtree) {
        // Compartments are tested against the whole model, species below only within their own
        // compartment.
        table->errorIfDuplicateName(compartment->getName(), bcomptype::Compartment, table->getModel());
    }
    for (const Compartment* compartment : subtree) {
        for (const Species* species : compartment->getSpecies()) {
            table->errorIfDuplicateName(species->getName(), bcomptype::Species, compartment);
        }
    }
}

void Compartment::initializeOnCopy(ModelComponent& target) { initializeOnCopyWithOption(target, u"strict"); }

void Compartment::initializeOnCopyWithOption(ModelComponent& target, std::u16string option) {
    // A copy can go into a model or a compartment; a target of another kind raises below.
    if (auto* model = dynamic_cast<Model*>(&target)) return initializeOnCopyToModel(*model, option);
    if (auto* owner = dynamic_cast<Compartment*>(&target)) return initializeOnCopyToCompartment(*owner, option);
    qelError("Velorin:COPYOBJ_INVALIDARG", bmodel::ZB_COMPARTMENT_COPYOBJ_INVALIDARG_OBJ(getName(), describe(target)));
}

void Compartment::initializeOnCopyToModel(Model& model, const std::u16string& option) {
    placeCopy(*this, model, option);
}

void Compartment::initializeOnCopyToCompartment(Compartment& target, const std::u16string& option) {
    placeCopy(*this, target, option);
}

}  // namespace qelcos
