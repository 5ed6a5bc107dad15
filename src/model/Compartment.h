#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/QuantityComponent.h"
#include "core/ZBContainer.h"

namespace qelcos {

class Species;

/// A region whose value is its capacity. It holds species and other compartments.
///
/// However deeply it is nested, its parent is the model, and its name is unique there. Only its owner
/// tells where it sits.
class Compartment final : public QuantityComponent {
public:
    ~Compartment() override;

    const char* getType() const override { return "compartment"; }
    bcomptype getEnumType() const override { return bcomptype::Compartment; }

    static void validateNameStatic(const std::u16string& name);
    static void verifyValueStatic(double value);
    static void verifyUnitsStatic(const std::u16string& units);
    static std::vector<bool> isValidUnits(std::vector<std::u16string> units);
    void verifyValue(double value) const override { verifyValueStatic(value); }
    void verifyUnits(const std::u16string& units) const override { verifyUnitsStatic(units); }

    /// Units that are no length, area or volume are stored with a warning.
    void setUnits(std::u16string units) override;
    std::uint64_t getSpatialDimensions() const { return spatialDimensions_; }

    /// The name of the enclosing compartment, or of the model.
    std::u16string getScope() const override;

    // The tree

    /// The enclosing compartment; null at the top level.
    Compartment* getOwner() const;

    /// Stores the model or the enclosing compartment, and relinks nothing.
    void setOwnerField(ModelComponent* owner);

    const IndexedList<Compartment>& getCompartments() const { return compartments_.items(); }
    const IndexedList<Species>& getSpecies() const { return species_.items(); }
    ZBContainer<Compartment>& getCompartmentContainer() { return compartments_; }
    ZBContainer<Species>& getSpeciesContainer() { return species_; }

    /// Whether `other` is this compartment or lies anywhere inside it.
    bool isOwnerObjADescendant(const Compartment* other) const;
    std::size_t getNumDescendantCompartments() const;

    /// These append in the order of the tree: each compartment before those inside it. This compartment
    /// itself is left out; its species are not.
    void fillAllDescendantCompartments(std::vector<Compartment*>& compartments) const;
    void fillAllDescendantSpecies(std::vector<Species*>& species) const;
    void getNamesInTree(std::vector<std::u16string>& names) const;

    /// This compartment, then those below it in the same order.
    std::vector<Compartment*> getSubtree();

    /// Stored data is not trusted: at the top of a tree outside a model, whose own check covers it, this raises
    /// for two compartments of the tree, or two species of a compartment, with one name.
    void errorIfInconsistentOnLoad();

    /// Calls `visit` with each compartment below this one in the same order, until it answers false; gives
    /// whether it never did. The tree must not change meanwhile. It keeps a list of what is left to visit,
    /// since compartments can nest deeper than the stack reaches.
    template <class Visit>
    bool visitBelow(const Visit& visit) const;

    /// These two look at direct children only. A species' name is trimmed first; null when there is none.
    bool isCompartmentNameInUse(const std::u16string& name) const;
    Species* getNamedSpecies(const std::u16string& name) const;

    // Adding. A form that takes a component passes its ownership to the tree and tests no name.

    Compartment* addCompartment(Compartment* compartment);
    Compartment* addCompartmentName(std::u16string name);
    Compartment* addCompartmentNameValue(std::u16string name, double value);

    Species* addSpeciesHelper(Species* species);
    Species* addSpeciesHelper(std::unique_ptr<Species> species);
    Species* addSpeciesName(std::u16string name);
    /// The same for a name that `getNamedSpecies` has just found free here, within an edit of the model that the
    /// caller holds open.
    Species* addFreeSpeciesName(std::u16string name);
    Species* addSpeciesNameValue(std::u16string name, double value);

    /// For loading and copying: they append, and record nothing.
    void setCompartments(std::vector<Compartment*> compartments);
    void setSpecies(std::vector<Species*> species);

    /// Puts this free compartment, with all that is inside it, last in a model or a compartment. The first
    /// records no undo step; the second is an edit, and needs an owner that is in a model.
    void loadInto(ModelComponent& owner);
    void attachTo(ModelComponent& owner, std::u16string_view undoDescription);

    /// Registers and announces this compartment and all that is inside it.
    void connectCompartmentToSymbolTable(const std::shared_ptr<SymbolTable>& table);

    /// Raises when the name of this compartment, or of anything inside it, is taken in the table's model.
    void errorIfDuplicateNameInSymbolTable(const std::shared_ptr<SymbolTable>& table);

    /// `order` is all its species, or all the compartments directly inside it, in their new order.
    void reorderComponents(boost::optional<std::vector<ModelComponent*>> order);

    // Moving within the model. No name and no expression changes.

    /// Null means the top level.
    void setOwner(Compartment* owner);
    Compartment* moveToCompartment(Compartment& target);
    Compartment* moveToModel(Model& model);

    // Placing a copy, with all that is inside it. The option is "strict" or "force".

    void initializeOnCopy(ModelComponent& target);
    void initializeOnCopyWithOption(ModelComponent& target, std::u16string option);
    void initializeOnCopyToModel(Model& model, const std::u16string& option);
    void initializeOnCopyToCompartment(Compartment& target, const std::u16string& option);

    // Deleting

    /// Warns and answers false while it holds a compartment, or a species that a reaction uses.
    bool isOkToDestroy() override;
    void handleDelete() override;
    bool freesChildrenFirst() const override { return true; }
    void cleanupOnRemoveFromTree() override;

private:
    void validateName(const std::u16string& name) override { validateNameStatic(name); }
    void addTypeSpecificComponentReferences(PropertyUsageMap& usages) const override;

    /// The list that holds this compartment, which must have an owner.
    ZBContainer<Compartment>& getOwnerContainer() const;

    ModelComponent* owner_ = nullptr;
    ZBContainer<Compartment> compartments_{*this};
    ZBContainer<Species> species_{*this};
    std::uint64_t spatialDimensions_ = 3;
};

template <class Visit>
bool Compartment::visitBelow(const Visit& visit) const {
    std::vector<std::pair<const IndexedList<Compartment>*, std::size_t>> levels{{&getCompartments(), 0}};
    while (!levels.empty()) {
        auto& [list, next] = levels.back();
        if (next == list->size()) {
            levels.pop_back();
            continue;
        }
        Compartment* child = (*list)[next++];
        if (!visit(*child)) return false;
        if (!child->getCompartments().empty()) levels.emplace_back(&child->getCompartments(), 0);
    }
    return true;
}

}  // namespace qelcos
