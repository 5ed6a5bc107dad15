/*
 * Keeps an ordered list of quantities it does not own, and edits such lists inside option objects
 * with undo. The order is held in one container of bare anchor pointers and membership in a second
 * one of AnchorPtr, so both must change together. The undoable functions find the list anew
 * through a QuantityListOf on each run instead of keeping a pointer to it, and do nothing when the
 * setting is no list at that moment.
 */
#include "settings/QuantityList.h"

#include "core/Edit.h"
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "toolbox/ZBDeepCopy.h"

namespace qelcos {
namespace {

// The mirror of removeUndoably: each one's undo step calls the other, which pushes an undo step of
// its own, and so redo needs no separate code.
void insertUndoably(ZBCOSAPI& options, QuantityListOf listOf, const QuantityComponent& quantity, std::size_t index) {
    QuantityList* list = listOf(options);
    if (!list) return;
    list->insert(index, quantity);
    // The quantity may be gone by the time undo runs, so the reference is tested before use.
    auto undo = [listOf, entry = ObjectRef(quantity)](ZBCOSAPI& live) {
        if (entry) removeUndoably(live, listOf, *entry);
    };
    pushUndo(options, undoOn(options, undo), u"Drop quantity from configuration set");
}

}  // namespace

QuantityList::QuantityList(std::span<QuantityComponent* const> quantities) {
    for (const QuantityComponent* quantity : quantities) insert(order_.size(), *quantity);
}

std::vector<QuantityComponent*> QuantityList::toVector() const {
    std::vector<QuantityComponent*> quantities;
    quantities.reserve(order_.size());
    // A freed quantity is skipped here but still fills its place in order_, so a position in the
    // result can be lower than the index that remove gives.
    for (const ObjectAnchor* anchor : order_) {
        if (ZBCOSAPI* quantity = anchor->resolve()) quantities.push_back(static_cast<QuantityComponent*>(quantity));
    }
    return quantities;
}

void QuantityList::insert(std::size_t index, const QuantityComponent& quantity) {
    anchors_.insert(quantity.getAnchor());
    order_.insert(index, quantity.getAnchor().get());
}

void QuantityList::appendIfAbsent(const QuantityComponent& quantity) {
    if (!anchors_.contains(quantity.getAnchor())) insert(order_.size(), quantity);
}

std::optional<std::size_t> QuantityList::remove(const QuantityComponent& quantity) {
    const auto& anchor = quantity.getAnchor();
    if (!anchors_.contains(anchor)) return std::nullopt;
    const std::size_t index = order_.indexOf(anchor.get());
    order_.remove(anchor.get());
    // The list may hold a quantity twice. With entries A, B, A, removing A leaves one A, so its
    // anchor must stay until the last entry goes.
    if (!order_.contains(anchor.get())) anchors_.erase(anchor);
    return index;
}

void removeUndoably(ZBCOSAPI& options, QuantityListOf listOf, const QuantityComponent& quantity) {
    QuantityList* list = listOf(options);
    const auto index = list ? list->remove(quantity) : std::nullopt;
    if (!index) return;
    // The index is that in order_ before the removal, which is what insert needs to restore the
    // place.
    auto undo = [listOf, entry = ObjectRef(quantity), index = *index](ZBCOSAPI& live) {
        if (entry) insertUndoably(live, listOf, *entry, index);
    };
    pushUndo(options, undoOn(options, undo), u"Restore quantity to configuration set");
}

void takeCopiesInTree(ZBCOSAPI& copy, QuantityListOf listOf) {
    // A model copies its reactions, and so the parameters of their laws, after its configuration sets.
    ZBDeepCopy::whenTreeCopied([&copy, listOf] {
        QuantityList* list = listOf(copy);
        if (!list) return;
        std::vector<QuantityComponent*> quantities = list->toVector();
        for (QuantityComponent*& quantity : quantities) {
            // A null counterpart means the tree did not copy this quantity, so the entry keeps
            // pointing at the source.
            if (ZBCOSAPI* counterpart = ZBDeepCopy::copyInTree(*quantity)) {
                quantity = static_cast<QuantityComponent*>(counterpart);
            }
        }
        *list = QuantityList(quantities);
    });
}

bool isInModel(const QuantityComponent& quantity, const Model& model) {
    // The walk starts at the parent and ends at the model or at null, so a quantity without a
    // parent is in no model.
    const ModelComponent* ancestor = quantity.getParent();
    while (ancestor && ancestor != &model) ancestor = ancestor->getParent();
    return ancestor != nullptr;
}

}  // namespace qelcos
