// Doses and variants: finding, adding and removing them, and which are active.

#include "changes/TransactionLambdaFactory.h"
#include "changes/WebEvents.h"
#include "core/SymbolTable.h"
#include "model/Model.h"
#include "model/Placement.h"
#include "settings/RepeatDose.h"
#include "settings/ScheduleDose.h"
#include "settings/SettingsMessages.h"
#include "settings/Variant.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

using TransactionFramework::pushFocusEventLambdaIfNeeded;

namespace {

// Names can be resolved only once the modifier is in the model, so adopt comes before
// resolveAndListen. Loading calls this directly; addModifier wraps it in a transaction with an
// undo step.
template <class T>
void attach(Model& model, ZBContainer<T>& container, T& modifier) {
    adopt(model, container, modifier);
    modifier.resolveAndListen();
}

// `kind` is the word 'dose' or 'variant' and goes into the undo text and the event text. The same
// function serves to put a copy back when a removal is undone, so that step records its own
// addition too.
template <class T>
T* addModifier(Model& model, ZBContainer<T>& container, T* modifier, const std::u16string& kind) {
    auto edit = openTransaction(model);
    attach(model, container, *modifier);
    recordAddition(*modifier, u"Delete " + kind);
    pushFocusEventLambdaIfNeeded(edit, *modifier, u"Deferred add" + kind + u" focus event lambda");
    edit->commit();
    return modifier;
}

/// Adds a new object unless its name is taken.
template <class T>
T* addFresh(Model& model, std::unique_ptr<T> modifier) {
    const BoundPtr held(std::move(modifier));
    held->initializeOnCopy(model);
    return held.get();
}

/// Frees `modifier` from the model and hands it to the caller. Undo adds `copy` in its place, and the steps
/// that were recorded for the one then act on the other.
template <class T>
BoundPtr<T> removeUndoably(Model& model, ZBContainer<T>& container, T& modifier, std::unique_ptr<T> copy,
                           const std::u16string& kind) {
    // Taken before the deletion event goes out, because a handler may delete the object. From here
    // on it tells whether the object still exists.
    BoundPtr<T> removed(&modifier);
    auto edit = openTransaction(model);
    EventDispatcher::sendObjectDeletedEvent(modifier, u"");
    // The order of the two tests matters: `modifier` may be touched only if `removed` still holds
    // it. In either case the handler has done the work, and no second removal is recorded.
    if (!removed || !modifier.getParent()) {
        // The event's handler has deleted or removed it.
        edit->commit();
        return removed;
    }
    pushFocusEventLambdaIfNeeded(edit, modifier, u"Deferred remove" + kind + u" focus event lambda");
    // The captures are evaluated here, while the object is still in its container, so `position`
    // is its index before removal. With doses d0, d1 and d2, removing d1 stores 1, and undo puts
    // the copy back between d0 and d2.
    auto restore = [&container, kind, position = container.positionOf(&modifier), copy = BoundPtr<T>(std::move(copy)),
                    references = modifier.surrenderReferences()](Model& live) {
        // The copy takes over the references before it is added, so older steps already lead to it
        // when it comes back.
        copy->adoptReferences(references);
        addModifier(live, container, copy.get(), kind);
        container.moveTo(copy.get(), position);
    };
    // Pushed before the object is taken apart below, so the way back is recorded ahead of the
    // first change.
    edit->push(undoOn(model, std::move(restore)), u"Restore deleted " + kind);
    model.getSymbolTable()->removeComponent(modifier);
    modifier.initialize(nullptr);
    container.remove(&modifier);
    modifier.setParent(nullptr);
    edit->commit();
    return removed;
}

// Appends in container order and does not clear `active`, so a caller can gather into a list that
// already has entries.
template <class T>
void appendActive(const IndexedList<T>& modifiers, std::vector<T*>& active) {
    for (T* modifier : modifiers) {
        if (modifier->getActive()) active.push_back(modifier);
    }
}

// Turns a lookup result into a list of one, or an empty list for null.
template <class T>
std::vector<T*> listOf(T* modifier) {
    return modifier ? std::vector{modifier} : std::vector<T*>();
}

// The cast relies on the Variants namespace holding nothing but variants.
Variant* findVariant(const Model& model, const std::u16string& name) {
    return static_cast<Variant*>(model.getSymbolTable()->findInNamespace(bracketNameIfNotValidIdentifier(name),
                                                                         SymbolTable::NamespaceId::Variants));
}

// A missing dose is a warning, not an error, and the caller gets an empty pointer.
BoundPtr<Dose> warnNoSuchDose(const std::u16string& name) {
    kxWarningMsgId("Velorin:REMOVEDOSE_DOES_NOT_EXIST", bmodel::ZB_REMOVEDOSE_DOES_NOT_EXIST(name));
    return {};
}

BoundPtr<Variant> warnNoSuchVariant(const std::u16string& name) {
    kxWarningMsgId("Velorin:RemoveVariantDoesNotExist", bmodel::ZB_REMOVEPATCH_DOES_NOT_EXIST(name));
    return {};
}

// The match is exact, so 'Repeat' is refused just as an unknown word is. The error comes before a
// dose is made or the model is touched.
std::unique_ptr<Dose> makeDose(const std::u16string& type) {
    if (type == u"repeat") return std::make_unique<RepeatDose>();
    if (type == u"schedule") return std::make_unique<ScheduleDose>();
    qelError("Velorin:ADDDOSE_INVALID_TYPE", bmodel::ZB_ADDDOSE_INVALID_TYPE(type));
}

}  // namespace

Dose* Model::getDose(const std::u16string& name) const {
    return static_cast<Dose*>(
        getSymbolTable()->findInNamespace(bracketNameIfNotValidIdentifier(name), SymbolTable::NamespaceId::Doses));
}

std::vector<Dose*> Model::getDoseByName(const std::u16string& name) const { return listOf(getDose(name)); }

void Model::fillActiveDoses(std::vector<Dose*>& doses) const { appendActive(getDoses(), doses); }

// Used for stored doses: they are attached without a transaction, an undo step or a focus event.
void Model::setDoses(std::vector<Dose*> doses) {
    for (Dose* dose : doses) attach(*this, doses_, *dose);
}

// The pointer must not be null, as addModifier dereferences it at once.
Dose* Model::addNewDose(Dose* dose) { return addModifier(*this, doses_, dose, u"dose"); }

Dose* Model::addNewDoseWithType(std::u16string name, const std::u16string& type) {
    auto dose = makeDose(type);
    dose->setName(std::move(name));
    return addFresh(*this, std::move(dose));
}

Dose* Model::addNewRepeatDose(std::u16string name) { return addNewDoseWithType(std::move(name), u"repeat"); }

Dose* Model::addDoseCopy(const Dose& source) { return addFresh(*this, source.clone()); }

BoundPtr<Dose> Model::removeDose(Dose& dose) {
    if (!getDoses().contains(&dose)) return warnNoSuchDose(dose.getName());
    // The clone is made before removeUndoably sends its event, so what a handler then does to the
    // dose is not in the copy that undo restores.
    return removeUndoably(*this, doses_, dose, dose.clone(), u"dose");
}

// The lookup and removeDose may both end in the same warning, one for a name not found and one for
// a dose of another model.
BoundPtr<Dose> Model::removeDoseByName(const std::u16string& name) {
    Dose* dose = getDose(name);
    return dose ? removeDose(*dose) : warnNoSuchDose(name);
}

std::vector<Variant*> Model::getVariantByName(const std::u16string& name) const {
    return listOf(findVariant(*this, name));
}

void Model::fillActiveVariants(std::vector<Variant*>& variants) const { appendActive(getVariants(), variants); }

void Model::setVariants(std::vector<Variant*> variants) {
    for (Variant* variant : variants) attach(*this, variants_, *variant);
}

Variant* Model::addVariantHelper(Variant* variant) { return addModifier(*this, variants_, variant, u"variant"); }

Variant* Model::addNewVariant(std::u16string name) {
    auto variant = std::make_unique<Variant>();
    variant->setName(std::move(name));
    return addFresh(*this, std::move(variant));
}

// A copy is placed, so `source` keeps its own parent and may belong to another model.
Variant* Model::addExistingVariantAsInactive(Variant& source) {
    return addFresh(*this, std::make_unique<Variant>(source));
}

BoundPtr<Variant> Model::removeVariant(Variant& variant) {
    // Membership is tested by address, so a variant of another model with the same name is not
    // taken for this one's.
    if (!getVariants().contains(&variant)) return warnNoSuchVariant(variant.getName());
    return removeUndoably(*this, variants_, variant, std::make_unique<Variant>(variant), u"variant");
}

BoundPtr<Variant> Model::removeVariantByName(const std::u16string& name) {
    Variant* variant = findVariant(*this, name);
    return variant ? removeVariant(*variant) : warnNoSuchVariant(name);
}

}  // namespace qelcos
