/*
 * Keeps the tree of compartments and species in step with the model's flat list of compartments
 * and its symbol table. Two links must not be confused: the owner tells where a compartment sits
 * in the tree, while the parent is the model at whatever depth. An interactive add goes through
 * attachTo, which wraps loadInto in an edit and records how to undo it; loading calls loadInto
 * alone. Deleting takes the same links apart again and records a step that puts the subtree back
 * through attachTo.
 */
#include "model/Compartment.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "core/Checks.h"
#include "core/PropertyUsageMap.h"
#include "core/SymbolNamespace.h"
#include "host/Text.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Placement.h"
#include "model/Species.h"
#include "reactions/Reaction.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

namespace {

/// Raises unless the units are empty, or those of a length, an area or a volume.
std::uint64_t spatialDimensionsOf(const std::u16string& units) {
    // Empty units count as a volume, which agrees with the initial value of the dimension field.
    if (units.empty()) return 3;
    switch (QWUnits::UnitManager::Instance().getQuantityIdxFromCompositionString(units)) {
    case QWUnits::Quantity::Length: return 1;
    case QWUnits::Quantity::Area: return 2;
    case QWUnits::Quantity::Volume: return 3;
    default:
        qelError("Velorin:COMPARTMENT_INVALID_CAPACITY_UNITS", bmodel::ZB_COMPARTMENT_INVALID_CAPACITY_UNITS(units));
    }
}

/// The key of a look-up by name, kept from one look-up to the next so that it seldom needs a new block. The library
/// is used from one thread, and keeps no state of a thread's own.
std::u16string& lookUpKey() {
    // Each call hands out the same string, so a caller must clear it first and be done with it
    // before another look-up begins.
    static std::u16string kept;
    return kept;
}

}  // namespace

// The two lists of children are still whole here, since members are destroyed only after this body
// has run.
Compartment::~Compartment() { destroyChildren(); }

// Checks

void Compartment::validateNameStatic(const std::u16string& name) {
    if (!canStandInEquation(name)) {
        qelError("Velorin:INVALIDNAME_RESERVED", bmodel::ZB_INVALIDNAME_RESERVED("compartment", name));
    }
}

void Compartment::verifyValueStatic(double value) {
    // The test for a finite value is needed for NaN: each ordered comparison with it is false, so
    // "value <= 0" alone would let it through. Zero is refused as well.
    if (!std::isfinite(value) || value <= 0) {
        qelError("Velorin:COMPARTMENT_INVALID_CAPACITY", bmodel::ZB_COMPARTMENT_INVALIDCAPACITY(value));
    }
}

void Compartment::verifyUnitsStatic(const std::u16string& units) { spatialDimensionsOf(units); }

std::vector<bool> Compartment::isValidUnits(std::vector<std::u16string> units) {
    return eachPasses(units, verifyUnitsStatic);
}

void Compartment::setUnits(std::u16string units) {
    // Trimming comes before the check, so units made of blanks alone become empty and give three
    // dimensions.
    STDStringHelpers::trimWhitespace(units);
    // The assignment happens only if the units are accepted. Refused units leave the dimension at
    // its former value, while their text is still stored below.
    warnIfRefused([&] { spatialDimensions_ = spatialDimensionsOf(units); });
    setUnitsInternal(std::move(units));
}

// The tree

std::u16string Compartment::getScope() const { return owner_ ? owner_->getName() : std::u16string(); }

// Null stands both for an owner that is the model and for no owner at all; code that must tell
// them apart reads the field itself.
Compartment* Compartment::getOwner() const { return dynamic_cast<Compartment*>(owner_); }

void Compartment::setOwnerField(ModelComponent* owner) {
    owner_ = owner;
    setModelCompileNeeded();
}

ZBContainer<Compartment>& Compartment::getOwnerContainer() const {
    Compartment* enclosing = getOwner();
    // An owner that is no compartment is taken to be a model without a check, so setOwnerField
    // must be given nothing else.
    return enclosing ? enclosing->compartments_ : static_cast<Model*>(owner_)->getCompartmentContainer();
}

bool Compartment::isOwnerObjADescendant(const Compartment* other) const {
    while (other && other != this) other = other->getOwner();
    // The walk upwards stops at this compartment or runs out at null above the top level. A null
    // argument therefore gives false, and the compartment itself gives true.
    return other == this;
}

std::size_t Compartment::getNumDescendantCompartments() const {
    std::size_t count = 0;
    visitBelow([&](const Compartment&) {
        ++count;
        return true;
    });
    return count;
}

void Compartment::fillAllDescendantCompartments(std::vector<Compartment*>& compartments) const {
    visitBelow([&](Compartment& below) {
        compartments.push_back(&below);
        return true;
    });
}

void Compartment::fillAllDescendantSpecies(std::vector<Species*>& species) const {
    const auto fill = [&](const Compartment& compartment) {
        std::ranges::copy(compartment.getSpecies(), std::back_inserter(species));
        return true;
    };
    // visitBelow leaves out the compartment it starts from, so its own species are added first by
    // hand.
    fill(*this);
    visitBelow(fill);
}

void Compartment::getNamesInTree(std::vector<std::u16string>& names) const {
    visitBelow([&](const Compartment& below) {
        names.push_back(below.getName());
        return true;
    });
}

std::vector<Compartment*> Compartment::getSubtree() {
    std::vector<Compartment*> subtree{this};
    fillAllDescendantCompartments(subtree);
    return subtree;
}

void Compartment::errorIfInconsistentOnLoad() {
    // Only the top of a tree checks it, once for all below: else a deep tree would cost the square of its depth.
    if (getParent() || owner_) return;
    const std::vector<Compartment*> subtree = getSubtree();
    // Compartment names are compared across the whole tree, but species names only within one
    // compartment: a species A in each of two compartments is accepted.
    errorIfNameRepeated(std::vector<const ModelComponent*>(subtree.begin(), subtree.end()));
    for (const Compartment* compartment : subtree) {
        const auto& species = compartment->getSpecies();
        errorIfNameRepeated(std::vector<const ModelComponent*>(species.begin(), species.end()));
    }
}

bool Compartment::isCompartmentNameInUse(const std::u16string& name) const {
    return std::ranges::any_of(getCompartments(), [&](const Compartment* child) { return child->getName() == name; });
}

Species* Compartment::getNamedSpecies(const std::u16string& name) const {
    const std::u16string_view wanted = trimmedView(name);
    // Within a model the species is found by its qualified key in the symbol table, without a walk
    // through the list. Outside one there may be no table, so the list below is searched.
    if (getParent() && getModel()) {
        // Built in place, as a species of that name would write its key. No key ends in a dot.
        if (wanted.empty()) return nullptr;
        std::u16string& key = lookUpKey();
        const SymbolEntry* above = SymbolNamespace::levelsAbove(*this);
        key.clear();
        if (above) key.append(above->key).push_back(u'.');
        if (kxIsValidIdentifier(wanted)) {
            key.append(wanted);
        } else {
            // Names that are no identifiers are bracketed in keys. If the key above is "cell", the
            // name A gives "cell.A" and the name "x y" gives "cell.[x y]".
            key.append(1, u'[').append(wanted).append(1, u']');
        }
        // With no entry above, the key holds just the name so far and is completed in place.
        if (!above) fillPartiallyQualifiedName(key);
        return static_cast<Species*>(getSymbolTable()->findByQualifiedKey(key, SymbolTable::NamespaceId::Species));
    }
    const auto found = std::ranges::find(getSpecies(), wanted, &Species::getName);
    return found == getSpecies().end() ? nullptr : *found;
}

void Compartment::addTypeSpecificComponentReferences(PropertyUsageMap& usages) const {
    for (const Species* species : getSpecies()) usages.add(*species, u"Parent", getName());
    for (const Compartment* child : getCompartments()) usages.add(*child, u"Owner", getName());
}

// Adding

Compartment* Compartment::addCompartment(Compartment* compartment) {
    compartment->attachTo(*this, u"Delete compartment");
    return compartment;
}

Compartment* Compartment::addCompartmentName(std::u16string name) {
    return addCompartment(makeNamed<Compartment>(std::move(name), *this).release());
}

Compartment* Compartment::addCompartmentNameValue(std::u16string name, double value) {
    return addCompartment(makeQuantity<Compartment>(std::move(name), value, *this).release());
}

Species* Compartment::addSpeciesHelper(Species* species) {
    addUndoably(*this, species_, *species, u"Delete species");
    return species;
}

Species* Compartment::addSpeciesHelper(std::unique_ptr<Species> species) { return addSpeciesHelper(species.release()); }

Species* Compartment::addSpeciesName(std::u16string name) {
    return addSpeciesHelper(makeNamed<Species>(std::move(name), *this));
}

Species* Compartment::addFreeSpeciesName(std::u16string name) {
    // An equation implies its species in the edit that adds or changes the reaction, which was opened just
    // before on the same model, so a level of their own would only join it: they go straight into it.
    Species* species = makeNamed<Species>(std::move(name), *this, NameLookup::FoundFree).release();
    addInOpenEdit(*this, species_, *species, u"Delete species");
    return species;
}

Species* Compartment::addSpeciesNameValue(std::u16string name, double value) {
    return addSpeciesHelper(makeQuantity<Species>(std::move(name), value, *this));
}

void Compartment::setCompartments(std::vector<Compartment*> compartments) {
    for (Compartment* child : compartments) {
        // Refuses a child that is this compartment or encloses it. Linking it would close a loop,
        // and the walks up and down the tree would never end.
        errorUnlessFree(*child, !child->isOwnerObjADescendant(this));
        child->loadInto(*this);
    }
}

void Compartment::setSpecies(std::vector<Species*> species) {
    for (Species* one : species) adopt(*this, species_, *one);
}

void Compartment::loadInto(ModelComponent& owner) {
    errorUnlessFree(*this, !owner_);
    // The owner must be stored before the next line, because getOwnerContainer finds the list
    // through it.
    setOwnerField(&owner);
    getOwnerContainer().append(this);
    Model* model = owner.getModel();
    // Under an owner outside a model only the tree is linked. The rest follows when the top of
    // that tree is loaded into a model, since the steps below cover a whole subtree.
    if (!model) return;

    // The reactions take their qualified names before a species of this subtree can make a plain one ambiguous.
    const std::size_t previousCount = model->getTotalNumCompartments();
    model->appendToAllCompartments(*this);
    model->updateReactionsIfMulticompartmentTransition(previousCount);
    connectCompartmentToSymbolTable(model->getSymbolTable());
}

void Compartment::attachTo(ModelComponent& owner, std::u16string_view undoDescription) {
    auto edit = openTransaction(owner);
    // This is given the table and the arriving name before the subtree is linked; the warning is
    // asked for only once it is in.
    const CallersOfArrivals callers(owner.getSymbolTable().get(), getName());
    loadInto(owner);
    callers.warnOfHiddenCalls();
    edit->push(TransactionLambdaFactory::getDeleteLambda(*this), undoDescription);
    setModelCompileNeeded();
    edit->commit();
}

void Compartment::connectCompartmentToSymbolTable(const std::shared_ptr<SymbolTable>& table) {
    const auto connect = [&](ModelComponent& component) {
        // The table is set on a component before it is registered, and the record of its arrival
        // comes last, when it can already be looked up.
        component.setSymbolTable(table);
        table->addComponentBeforeHolders(component);
        pushRecord<TransactionFramework::ObjectAdded>(component);
    };
    const auto subtree = getSubtree();
    std::size_t species = 0;
    // Species are counted beforehand so that the table can make room once for the whole subtree.
    for (const Compartment* compartment : subtree) species += compartment->getSpecies().size();
    table->reserve(SymbolTable::NamespaceId::Compartments, subtree.size());
    table->reserve(SymbolTable::NamespaceId::Species, species);
    for (Compartment* compartment : subtree) {
        // Every compartment gets the model as its parent, however deep it lies. The subtree lists
        // an enclosing compartment before those inside it, and each is registered before its
        // species, whose keys begin with the compartment's.
        compartment->setParent(table->getModel());
        connect(*compartment);
        for (Species* species : compartment->getSpecies()) connect(*species);
    }
}

// Deleting

bool Compartment::isOkToDestroy() {
    // Outside a model no reaction or expression of a model can depend on it, so nothing stands in
    // the way.
    if (!getParent()) return true;
    if (!getCompartments().empty()) {
        kxWarningMsgId("Velorin:ZB_DELETE_COMPARTMENT", bmodel::ZB_DELETE_COMPARTMENT_WITH_COMPARTMENTS(getName()));
        return false;
    }
    for (const Species* species : getSpecies()) {
        if (const Reaction* reaction = species->findReactionUsing()) {
            kxWarningMsgId(
                "Velorin:ZB_DELETE_COMPARTMENT_SPECIES_BEING_USED",
                bmodel::ZB_DELETE_COMPARTMENT_SPECIES_BEING_USED(getName(), species->getName(), describe(*reaction)));
            return false;
        }
    }
    return !getSymbolTable() || getSymbolTable()->deleteKeepsCalls(*this);
}

void Compartment::handleDelete() {
    Model* model = getModel();
    if (!owner_ || !model) {
        // With no model there is no undo step to record, but an owner must still drop it from its
        // list, or it would keep a pointer to a deleted child.
        if (owner_) getOwnerContainer().writableItems().remove(this);
        return QuantityComponent::handleDelete();
    }

    // Entries that go back in ascending order do not shift the ones before them.
    std::map<std::size_t, ObjectRef<Compartment>> positions;
    // Positions are read before the deletion empties them. Take the list a, cell, b, nucleus, with
    // nucleus inside cell: the map holds 1 and 3. Restoring appends both, giving a, b, cell,
    // nucleus; moving cell to 1 and then nucleus to 3 gives the former order.
    for (Compartment* member : getSubtree()) positions.emplace(model->getAllCompartments().indexOf(member), member);
    // The owner is captured here, so the restoring step does not depend on the field, which is
    // cleared below.
    auto addBack = [owner = ObjectRef(*owner_), positions = std::move(positions)](Compartment& restored) {
        restored.attachTo(*owner, u"Handle compartment delete");
        for (const auto& [index, member] : positions) restored.getModel()->moveInAllCompartments(*member, index);
    };

    auto edit = openTransaction(*model);
    const std::size_t previousCount = model->getTotalNumCompartments();
    deleteUndoably(*this, getOwnerContainer(), std::move(addBack), u"Restore deleted compartment");
    // Cleared only after the removal, which needed the owner to find the list.
    owner_ = nullptr;
    model->updateReactionsIfMulticompartmentTransition(previousCount);
    edit->commit();
}

void Compartment::cleanupOnRemoveFromTree() {
    // The model's list is cleaned first, while the compartment can still tell its model.
    if (Model* model = getModel()) model->removeFromAllCompartments(*this);
    withdrawFromModel(*this);
}

}  // namespace qelcos
