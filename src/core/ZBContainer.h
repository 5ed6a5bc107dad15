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
    /// An entry keeps its place in the item's slot. The slot of an item in another list, or in one gone
    /// before its items, leads to no entry of the item here, since the list checks the entry that it finds.
    static PlaceKeeper::Place earliestPlace(const void* /*list*/, const void* item) {
        return static_cast<const T*>(item)->containerSlot();
    }
    /// The list holds its items as writable objects; the keeper only passes them on as read-only.
    static bool movePlace(const void* /*list*/, const void* item, PlaceKeeper::Place /*from*/, PlaceKeeper::Place to) {
        const_cast<T*>(static_cast<const T*>(item))->containerSlot_ = to;
        return true;
    }
    PlaceKeeper placeKeeper() const { return {&earliestPlace, &movePlace, &items_}; }

    IndexedList<T> items_;
    ZBCOSAPI& owner_;
};

}  // namespace qelcos
