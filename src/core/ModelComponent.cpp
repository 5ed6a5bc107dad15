// Identity, annotations, the parent and the listeners of a component, and the announcement of its deletion.

#include "core/ModelComponent.h"

#include "core/Edit.h"
#include "core/EventRecords.h"
#include "core/ExpressionBasedComponent.h"
#include "core/Messages.h"
#include "core/ModelWalks.h"
#include "core/SymbolNamespace.h"
#include "host/Text.h"
#include "model/Model.h"

namespace qelcos {
namespace {

/// A rule's text, a reaction's equation, an event's trigger.
const std::u16string& leadingText(const ModelComponent& holder) {
    // The cast is unchecked and front() needs at least one expression, so only an event, a
    // reaction or a rule may come here. The list is a temporary, but the text belongs to the
    // expression, so the reference outlives the list.
    return static_cast<const ExpressionBasedComponent&>(holder).getExpressions().front()->getExpressionString();
}

}  // namespace

ModelComponent::ModelComponent() = default;

ModelComponent::ModelComponent(const ModelComponent& other) : ZBCOSAPI(), name_(other.name_) {
    if (!other.annotations_) return;
    const Annotations& copied = *other.annotations_;
    // The id and the UUID are left at their defaults, so the copy makes its own when first asked.
    // The table, parent and listeners are not taken over either.
    annotations_ = std::make_unique<Annotations>();
    annotations_->notes = copied.notes;
    annotations_->tag = copied.tag;
    annotations_->userData = copied.userData;
}

ModelComponent::~ModelComponent() {
    // Listeners may outlive this component, so each must forget it here; otherwise its attachedTo_
    // would keep a dangling pointer.
    for (SymbolTableListener* listener : listeners_) {
        listener->attachedTo_.remove(this);
        // The list goes without telling its listeners, and each has room for its place in one list only.
        if (listener->listedPlace_.in == this) listener->listedPlace_ = {};
    }
    SymbolNamespace::erase(*this);
}

// Without a model, the search climbs to the topmost parent, so that all the parts of a detached
// tree share one key: a parameter under a reaction that is in no model gives the reaction.
const ZBCOSAPI* ModelComponent::getUndoKey() const {
    if (const Model* model = getModel()) return model;
    return parent_ ? parent_->getUndoKey() : this;
}

const QelUuid& ModelComponent::getUuid() const {
    Annotations& kept = annotations();
    // The exchange sets the flag and tells whether it was set before, so the identity is made once
    // and later calls return the same one.
    if (!std::exchange(kept.hasUuid, true)) kept.uuid = QelUuid();
    return kept.uuid;
}

void ModelComponent::setUuid(const QelUuid& uuid) {
    Annotations& kept = annotations();
    kept.uuid = uuid;
    kept.hasUuid = true;
}

std::u16string ModelComponent::getID() const {
    std::u16string& id = annotations().id;
    // Empty means not made yet, so after an empty id is set the next call makes one. The reference
    // stays good meanwhile, as an annotations block is never replaced once it exists.
    if (id.empty()) id = createValidTessalIdFromUuidString();
    return id;
}

void ModelComponent::setID(std::u16string id) {
    // Setting an empty text where there are no annotations changes nothing, so no block is made
    // for it. The notes and the tag follow the same rule.
    if (annotations_ || !id.empty()) annotations().id = std::move(id);
}

ModelComponent::Annotations& ModelComponent::annotations() const {
    if (!annotations_) annotations_ = std::make_unique<Annotations>();
    return *annotations_;
}

const std::u16string& ModelComponent::getNotes() const {
    // A shared empty text lets the getter return a reference without making a block just for a
    // read.
    static const std::u16string none;
    return annotations_ ? annotations_->notes : none;
}

void ModelComponent::setNotes(std::u16string notes) {
    if (annotations_ || !notes.empty()) annotations().notes = std::move(notes);
}

const std::u16string& ModelComponent::getTag() const {
    static const std::u16string none;
    return annotations_ ? annotations_->tag : none;
}

void ModelComponent::setTag(std::u16string tag) {
    if (annotations_ || !tag.empty()) annotations().tag = std::move(tag);
}

const kxArray& ModelComponent::getUserData() const {
    static const kxArray none;
    return annotations_ ? annotations_->userData : none;
}

void ModelComponent::setUserData(kxArray data) { annotations().userData = std::move(data); }

void ModelComponent::setParent(ModelComponent* parent) {
    parent_ = parent;
    // The model is found through the symbol table, not through the new parent, so a component that
    // has no table yet marks nothing.
    if (doesReparentingRequireModelRecompile()) setModelCompileNeeded();
}

Model* ModelComponent::getModel() const { return symbolTable_ ? symbolTable_->getModel() : nullptr; }

double ModelComponent::getParentModelSessionID() const {
    const Model* model = getModel();
    return model ? model->getSessionID() : 0.0;
}

void ModelComponent::errorIfObjectNotInModel() const {
    if (getModel()) return;
    qelError("Velorin:InvalidObject", bmodel::InvalidObject(describe(*this)));
}

std::u16string ModelComponent::describeInMessages() const { return describe(*this); }

void ModelComponent::setModelCompileNeeded() const {
    if (Model* model = getModel()) model->setCompileNeeded(true);
}

void ModelComponent::addListener(SymbolTableListener* listener) {
    // A listener that is already attached is turned away here, which keeps it in the list once;
    // moveListenerPlace relies on that.
    if (!listener->attachedTo_.insertIfAbsent(this)) return;
    const PlaceKeeper keeper = listenerKeeper();
    listeners_.push_back(listener, &keeper);
    // Only the step from no listener to one is recorded here; a second or third listener adds no
    // record.
    if (listeners_.size() == 1) pushRecord<EventDispatcher::InUseCount>(*this);
}

void ModelComponent::removeListener(SymbolTableListener* listener) {
    if (listener->attachedTo_.remove(this)) listeners_.remove(listener);
    if (listeners_.empty()) pushRecord<EventDispatcher::InUseCount>(*this);
}

PlaceKeeper::Place ModelComponent::listenerPlace(const void* component, const void* listener) {
    // The listener keeps one place, together with the component it belongs to. A place kept for
    // another component says nothing about this list, so it is reported as none.
    const auto& kept = static_cast<const SymbolTableListener*>(listener)->listedPlace_;
    return kept.in == component ? kept.place : PlaceKeeper::kNoPlace;
}

bool ModelComponent::moveListenerPlace(const void* component, const void* listener, PlaceKeeper::Place from,
                                       PlaceKeeper::Place to) {
    auto& kept = const_cast<SymbolTableListener*>(static_cast<const SymbolTableListener*>(listener))->listedPlace_;
    // A component lists a listener once, so a place kept for the same component can only be left from a list that
    // has gone; the new one replaces it.
    if (from == PlaceKeeper::kNoPlace) {
        // The listener's single slot is taken by another component's list, and overwriting it
        // would lose that place. False tells the list that the place was not kept.
        if (kept.in && kept.in != component) return false;
        kept = {static_cast<const ModelComponent*>(component), to};
        return true;
    }
    if (kept.in != component) return false;
    kept.place = to;
    // Giving up the place frees the slot, so that another component's list can use it.
    if (to == PlaceKeeper::kNoPlace) kept.in = nullptr;
    return true;
}

void ModelComponent::preDeleteCallback() {
    // The kind's own step comes first: if it raises to refuse the delete, nothing has been
    // announced.
    preDeleteCallbackHelper();
    sendObjectDeletedEventToTree();
}

void ModelComponent::sendObjectDeletedEventToTree() const {
    // Only the components of a model have anything to announce, and their model knows the events.
    if (getModel()) symbolTable_->getWalks().announceDeletedTree(*this);
}

// An unnamed holder is told apart by its first expression: a reaction without a name whose text is
// a -> b gives "reaction 'a -> b'". An observable has no such fallback and shows its name even
// when that is empty.
std::u16string makeErrWarnPhrase(const ModelComponent& component) {
    const std::u16string& name = component.getName();
    switch (component.getEnumType()) {
    case bcomptype::Event:
        return name.empty() ? u"event with trigger '" + leadingText(component) + u"'" : u"event '" + name + u"'";
    case bcomptype::Reaction: return u"reaction '" + (name.empty() ? leadingText(component) : name) + u"'";
    case bcomptype::Rule: return u"rule '" + (name.empty() ? leadingText(component) : name) + u"'";
    case bcomptype::Observable: return u"observable '" + name + u"'";
    default: return {};
    }
}

}  // namespace qelcos
