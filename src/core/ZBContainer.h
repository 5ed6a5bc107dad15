#pragma once

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

/// The children of one kind, in the order the user sees. Every entry is also in the owner's host child
/// list, which is what keeps it alive.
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
        items_.push_back(item);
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
        items_.moveTo(item, position.item);
        owner_.moveChild(item, position.child);
    }

private:
    IndexedList<T> items_;
    ZBCOSAPI& owner_;
};

}  // namespace qelcos
