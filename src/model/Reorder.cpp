// Reordering the lists of models, compartments and kinetic laws.
#include <algorithm>
#include <boost/optional.hpp>
#include <limits>
#include <unordered_set>

#include "core/Edit.h"
#include "core/EventRecords.h"
#include "core/ExpressionBasedComponent.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/Dose.h"
#include "settings/Variant.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {
namespace {

// Stands for a place after all other children. placeChildren sends such members to the end and
// leaves them there.
constexpr std::size_t kLast = std::numeric_limits<std::size_t>::max();

/// A member of a list, and where it is to stand among all the children of the list's owner.
struct Place {
    // The undo closure keeps places beyond the call that made them, so the member is held through
    // an ObjectRef.
    ObjectRef<ModelComponent> member;
    std::size_t child;
};
using Places = std::vector<Place>;

/// One of its owner's lists.
template <class T>
struct Collection {
    // The undo closure copies the collection and this reference with it, so the list must stay
    // where it is for as long as the step can be undone.
    IndexedList<T>& items;
    const char* label;
    const char16_t* undoDescription = u"Reorder components";

    /// False for a list that only gives another view of components, whose holders keep their order.
    bool ordersChildren = true;
};

template <class T>
bool hasSameElements(const std::vector<T*>& order, const IndexedList<T>& items) {
    // With equal sizes, one successful erase for each member proves that `order` is a permutation.
    // For the list {a, b}, the order {a, a} fails at the second a, which is already gone from the
    // set.
    if (order.size() != items.size()) return false;
    std::unordered_set<const T*> unmatched(items.begin(), items.end(), items.size());
    return std::ranges::all_of(order, [&](const T* member) { return unmatched.erase(member) > 0; });
}

/// The owner's other children keep their order, and are not visited.
void placeChildren(ModelComponent& owner, Places places) {
    // All members first go to the end, then those with a known position are put back in ascending
    // order, so that no later insertion shifts an earlier one. To restore A x B y from x y B A,
    // the places are A at 0 and B at 2: the first pass gives x y A B, then A moves to give A x y
    // B, and B to give A x B y. Placing B first would leave it at 3.
    for (const Place& place : places) owner.moveChild(place.member.get(), kLast);
    std::erase_if(places, [](const Place& place) { return place.child == kLast; });
    std::ranges::sort(places, {}, &Place::child);
    for (const Place& place : places) owner.moveChild(place.member.get(), place.child);
}

template <class T>
void arrange(ModelComponent& owner, const Collection<T>& collection, Places places) {
    // This comes before the order is checked, so a refused order warns as well, and so does undo,
    // which runs this function again.
    if constexpr (std::is_same_v<T, Rule>) kxWarningMsgId("Velorin:RuleReorder", bmodel::RuleReorder());

    IndexedList<T>& items = collection.items;
    std::vector<T*> order;
    // The callers look at the type of the first entry at most. A later member of another kind
    // becomes null here, and hasSameElements then refuses it.
    for (const Place& place : places) order.push_back(dynamic_cast<T*>(place.member.get()));
    if (!hasSameElements(order, items)) {
        qelError("Velorin:InvalidReorderCall", bmodel::InvalidReorderCall(collection.label, items.size()));
    }

    Places before;
    // Positions are taken before anything moves, and in list order, so `before` describes both the
    // old list and the old places among the children. Where the list does not order children, the
    // positions go unused.
    for (T* item : items) before.push_back({item, owner.getChildren().indexOf(item)});
    // Undo is another call of this function with the old places, and that call pushes a closure of
    // its own, which serves redo. Each closure gives `before` away, so it can run only once.
    auto undo = [collection, before = std::move(before)](ModelComponent& live) mutable {
        arrange(live, collection, std::move(before));
    };

    // Not `openTransaction`: a new order does not flag the step as a change of the model.
    const auto edit = TransactionFramework::TransactionManager::getInstance().createTransaction(owner);
    owner.setModelCompileNeeded();
    // The closure is pushed before the list changes, so that there is a way back if a later step
    // raises and the edit is never committed.
    edit->push(undoOn(owner, std::move(undo)), collection.undoDescription);
    pushRecord<EventDispatcher::ReorderEvent>(owner, collection.label);
    items.assign(order);
    if (collection.ordersChildren) placeChildren(owner, std::move(places));
    edit->commit();
}

/// The members come to stand after the owner's other children.
template <class T>
void reorderHelper(ModelComponent& owner, const Collection<T>& collection, const auto& order) {
    Places places;
    // With the children p1 r1 p2 and the order p2, p1, the result is r1 p2 p1.
    for (ModelComponent* member : order) places.push_back({member, kLast});
    arrange(owner, collection, std::move(places));
}

template <class T>
void reorderHelper(ModelComponent& owner, ZBContainer<T>& container, const char* label, const auto& order) {
    reorderHelper(owner, Collection<T>{container.writableItems(), label}, order);
}

/// The first entry says which list is meant.
const ModelComponent& firstOf(const boost::optional<std::vector<ModelComponent*>>& order, const ModelComponent& owner) {
    if (!order || order->empty()) {
        qelError("Velorin:AmbiguousOrInvalidReorder", bmodel::AmbiguousOrInvalidReorder(owner.getName()));
    }
    return *order->front();
}

}  // namespace

void Model::reorderComponents(boost::optional<std::vector<ModelComponent*>> order) {
    const ModelComponent& first = firstOf(order, *this);
    switch (first.getEnumType()) {
    case bcomptype::Parameter: return reorderHelper(*this, parameters_, "Parameters", *order);
    case bcomptype::Reaction: return reorderHelper(*this, reactions_, "Reactions", *order);
    case bcomptype::Rule: return reorderHelper(*this, rules_, "Rules", *order);
    case bcomptype::Event: return reorderHelper(*this, events_, "Events", *order);
    case bcomptype::Variant: return reorderHelper(*this, variants_, "Variants", *order);
    case bcomptype::RepeatDose:
    case bcomptype::ScheduleDose: return reorderHelper(*this, doses_, "Doses", *order);
    case bcomptype::Observable: return reorderHelper(*this, observables_, "Observables", *order);
    case bcomptype::Compartment: {
        // Only the model's own list changes here, and no child is moved. The order within an
        // enclosing compartment is set by Compartment::reorderComponents.
        const Collection<Compartment> all{.items = allCompartments_, .label = "Compartments", .ordersChildren = false};
        return reorderHelper(*this, all, *order);
    }
    // Species are in the lists of their compartments, so the model has no list of its own to
    // order; Compartment::reorderComponents accepts them.
    case bcomptype::Species: qelError("Velorin:ModelSpeciesReorderNotAllowed", bmodel::ModelSpeciesReorderNotAllowed());
    default: qelError("Velorin:InvalidReorderTarget", bmodel::InvalidReorderTarget(describe(*this), describe(first)));
    }
}

void Compartment::reorderComponents(boost::optional<std::vector<ModelComponent*>> order) {
    errorIfObjectNotInModel();
    const ModelComponent& first = firstOf(order, *this);
    switch (first.getEnumType()) {
    case bcomptype::Species: return reorderHelper(*this, species_, "Species", *order);
    case bcomptype::Compartment: return reorderHelper(*this, compartments_, "Compartments", *order);
    default: qelError("Velorin:InvalidReorderTarget", bmodel::InvalidReorderTarget(describe(*this), describe(first)));
    }
}

void KineticLaw::reorderParameters(boost::optional<std::vector<Parameter*>> order) {
    // There is just one list, so no first entry is needed to choose it. A missing order counts as
    // an empty one: it does nothing for a law without parameters, and otherwise fails the size
    // check in arrange.
    const auto parameters = order.value_or(std::vector<Parameter*>());
    if (parameters.empty() && getParameters().empty()) return;
    const Collection<Parameter> own{parameters_.writableItems(), "Parameters", u"Reorder kinetic law parameters"};
    reorderHelper(*this, own, parameters);
}

}  // namespace qelcos
