#pragma once

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

/// The children of one kind, in the order the user sees. Every entry is also in the owner's host child
/// list, which is what keeps it alive. An item is in one container at a time, and there once.
template <class T>
class ZBContainer {
public:
    /// Where an entry stands in this list and among all the owner's children.
    struct Position {
        std::size_t item;
        std::size_t child;
    };

    explicit ZBContainer(ZBCOSAPI& owner) : owner_(owner) {}

    ZBCOSAPI& getOwner() const { return owner_; }
    const IndexedList<T>& items() const { return items_; }

    /// For a caller that reorders the owner's host children itself.
    IndexedList<T>& writableItems() { return items_; }

    void append(T* item) {
        const PlaceKeeper keeper = placeKeeper();
        items_.push_back(item, &keeper);
        owner_.addChild(item);
    }

    /// False when it is absent. An entry that nothing else holds is freed.
    bool remove(T* item) {
        if (!items_.remove(item)) return false;
        owner_.removeChild(item);
        return true;
    }

    Position positionOf(const T* item) const { return {items_.indexOf(item), owner_.getChildren().indexOf(item)}; }

    /// Indices beyond the end mean the end.
    void moveTo(T* item, Position position) {
        const PlaceKeeper keeper = placeKeeper();
        items_.moveTo(item, position.item, &keeper);
        owner_.moveChild(item, position.child);
    }

private:
    /// An entry keeps its place in the item's slot, which names the list so that no other list reads it.
    static PlaceKeeper::Place earliestPlace(const void* list, const void* item) {
        const ZBCOSAPI::ContainerSlot& slot = static_cast<const T*>(item)->containerSlot();
        return slot.list == list ? slot.place : PlaceKeeper::kNoPlace;
    }
    static void movePlace(const void* list, const void* item, PlaceKeeper::Place from, PlaceKeeper::Place to) {
        ZBCOSAPI::ContainerSlot& slot = static_cast<const T*>(item)->containerSlot();
        // A slot that names a list gone before its items is stale, and a new entry takes it over.
        if (from == PlaceKeeper::kNoPlace || (slot.list == list && slot.place == from)) {
            slot = {to == PlaceKeeper::kNoPlace ? nullptr : list, to};
        }
    }
    PlaceKeeper placeKeeper() const { return {&earliestPlace, &movePlace, &items_}; }

    IndexedList<T> items_;
    ZBCOSAPI& owner_;
};

}  // namespace qelcos
