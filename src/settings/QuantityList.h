#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

class Model;
class QuantityComponent;

/// The quantities that a setting lists, in order. It does not own them, and one that is freed is no longer
/// listed. Adding or removing one entry does not scan the others.
class QuantityList {
public:
    QuantityList() = default;
    explicit QuantityList(std::span<QuantityComponent* const> quantities);
    QuantityList(const QuantityList& other) : QuantityList(other.toVector()) {}
    QuantityList(QuantityList&&) = default;
    QuantityList& operator=(const QuantityList& other) { return *this = QuantityList(other); }
    QuantityList& operator=(QuantityList&&) = default;

    std::vector<QuantityComponent*> toVector() const;
    bool operator==(const QuantityList& other) const { return toVector() == other.toVector(); }

    /// An index beyond the end appends.
    void insert(std::size_t index, const QuantityComponent& quantity);
    void appendIfAbsent(const QuantityComponent& quantity);

    /// Takes out the first entry of the quantity, and answers where it stood.
    std::optional<std::size_t> remove(const QuantityComponent& quantity);

private:
    IndexedList<ObjectAnchor> order_;
    std::unordered_set<AnchorPtr> anchors_;
};

/// Finds one of the lists of an option object; null while the setting is no list.
using QuantityListOf = QuantityList* (*)(ZBCOSAPI& options);

/// Drops the quantity from that list. Undo puts it back where it stood.
void removeUndoably(ZBCOSAPI& options, QuantityListOf listOf, const QuantityComponent& quantity);

/// For the copy of an option object: once the whole tree being copied is copied, each quantity of the list that
/// the tree copied stands for its copy, and the others stay. A copy of a whole model thus lists its own quantities,
/// and a set copied on its own those of the model it came from.
void takeCopiesInTree(ZBCOSAPI& copy, QuantityListOf listOf);

/// Whether the model holds the quantity, at any depth.
bool isInModel(const QuantityComponent& quantity, const Model& model);

}  // namespace qelcos
