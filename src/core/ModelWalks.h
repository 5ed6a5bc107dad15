// What the symbol table and the components ask of the model that holds them, which alone knows its kinds.

#pragma once

#include <vector>

namespace qelcos {

class Dose;
class ModelComponent;
class PropertyUsageMap;
class Variant;

/// The walks over the kinds of components, over the lists that hold them and over the tree. The model does them,
/// so that `core/` is told of components and never walks the tree.
class ModelWalks {
public:
    /// Whether the component is one of the model's own children.
    virtual bool holds(const ModelComponent& component) const = 0;

    /// Whether the model has any holder of names: a reaction, rule, event, observable, variant or dose. Only
    /// holders listen or wait for names, and each is in one of those lists while it does.
    virtual bool hasHolders() const = 0;

    /// While the model sends events: every use count, every holder's status and every reaction's rate, as a
    /// table that has just been rebuilt would announce them.
    virtual void announceAllNames() const = 0;

    /// Announces the deletion of the component and its descendants, children first, if anyone can hear it.
    virtual void announceDeletedTree(const ModelComponent& top) const = 0;

    /// Has the reactions, rules, events and observables that listen to `used` record their uses, kind by kind,
    /// each kind in the order of the model's list; then each of the doses, when they are given, and of the
    /// variants, once.
    virtual void recordUsers(PropertyUsageMap& usages, const ModelComponent& used, const std::vector<Dose*>* doses,
                             const std::vector<Variant*>& variants) const = 0;

protected:
    ModelWalks() = default;
    ModelWalks(const ModelWalks&) = default;
    ModelWalks& operator=(const ModelWalks&) = default;
    ~ModelWalks() = default;
};

}  // namespace qelcos
