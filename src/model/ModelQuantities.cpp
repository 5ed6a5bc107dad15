// Adding compartments, species and parameters, and the lists that hold them.

#include <algorithm>
#include <utility>

#include "model/Compartment.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Parameter.h"
#include "model/Placement.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"

namespace qelcos {

namespace {

constexpr const char16_t* kDefaultCompartmentName = u"unnamed";

using SpeciesCounts = std::vector<std::pair<std::size_t, const Compartment*>>;

/// Lists the compartments in the order of the tree, each with the number of species before it, until that passes
/// `limit`.
void countSpecies(const IndexedList<Compartment>& topLevel, std::size_t limit, SpeciesCounts& counts) {
    // The running total is also the index of the next compartment's first species. With sizes 2,
    // 0, 3 and 1 and a limit of 4, the entries start at 0, 2 and 2; the total is then 5, so the
    // fourth compartment is not listed.
    std::size_t count = 0;
    const auto list = [&](const Compartment& compartment) {
        if (count > limit) return false;
        counts.emplace_back(count, &compartment);
        count += compartment.getSpecies().size();
        return true;
    };
    for (const Compartment* compartment : topLevel) {
        if (!list(*compartment) || !compartment->visitBelow(list)) return;
    }
}

/// Null beyond the last compartment listed.
Species* findSpeciesAt(const SpeciesCounts& counts, std::size_t index) {
    // Takes the last compartment that starts at or before `index`, which steps over empty ones.
    // With starts 0, 2 and 2 and sizes 2, 0 and 3, index 3 leads to the third compartment and its
    // species 3 - 2 = 1. Index 5 gives 3, which is past its end, so the result is null.
    const auto next = std::ranges::upper_bound(counts, index, {}, &SpeciesCounts::value_type::first);
    if (next == counts.begin()) return nullptr;
    const auto [before, compartment] = *std::prev(next);
    const auto& species = compartment->getSpecies();
    return index - before < species.size() ? species[index - before] : nullptr;
}

}  // namespace

// Compartments

Compartment* Model::addCompartmentHelper(Compartment* compartment) {
    compartment->attachTo(*this, u"Delete compartment");
    return compartment;
}

Compartment* Model::addCompartmentName(std::u16string name) {
    return addCompartmentHelper(makeNamed<Compartment>(std::move(name), *this).release());
}

Compartment* Model::addCompartmentNameValue(std::u16string name, double value) {
    return addCompartmentHelper(makeQuantity<Compartment>(std::move(name), value, *this).release());
}

// Loading goes through loadInto, whereas addCompartmentHelper goes through attachTo with a text
// for undo.
void Model::setCompartments(std::vector<Compartment*> compartments) {
    for (Compartment* compartment : compartments) compartment->loadInto(*this);
}

// Brings the flat list into the given order without adding or dropping members. From a, b, c the
// order c, a, c gives c, a, b: the second c already lies before `placed` and is skipped, and so is
// a compartment that is not in the list. Members not named end up after the named ones.
void Model::setAllCompartments(std::vector<Compartment*> compartments) {
    std::size_t placed = 0;
    for (Compartment* compartment : compartments) {
        const std::size_t index = allCompartments_.indexOf(compartment);
        if (index >= placed && index < allCompartments_.size()) allCompartments_.moveTo(compartment, placed++);
    }
}

void Model::appendToAllCompartments(Compartment& compartment) {
    for (Compartment* member : compartment.getSubtree()) allCompartments_.push_back(member);
}

void Model::removeFromAllCompartments(Compartment& compartment) {
    // Each compartment of a subtree that leaves the tree comes here after the top one has taken them all out.
    if (!allCompartments_.contains(&compartment)) return;
    // Relies on the subtree still being linked below the compartment, so this must run before its
    // children are detached.
    for (const Compartment* member : compartment.getSubtree()) allCompartments_.remove(member);
}

void Model::moveInAllCompartments(Compartment& compartment, std::size_t index) {
    allCompartments_.moveTo(&compartment, index);
}

// Call it after the number of compartments has changed, with the number from before. Going from 1
// to 2 or from 2 to 1 updates the reactions; going from 2 to 3 does not, as the model had several
// compartments already.
void Model::updateReactionsIfMulticompartmentTransition(std::size_t previousCount) {
    if ((previousCount > 1) == isMulticompartment()) return;
    for (Reaction* reaction : getReactions()) reaction->updateReactionExpressionForMultiCompartmentTransition();
}

// Appends each compartment ahead of those below it and leaves what is already in the list.
void Model::fillAllDescendantCompartments(std::vector<Compartment*>& compartments) const {
    for (Compartment* compartment : getCompartments()) {
        compartments.push_back(compartment);
        compartment->fillAllDescendantCompartments(compartments);
    }
}

// Only top-level compartments count, so one that holds others is still the sole one. With none, a
// compartment is added; with two or more the result is null, which addSpeciesName turns into an
// error.
Compartment* Model::getOrAddSoleCompartment() {
    if (getCompartments().empty()) return addCompartmentName(kDefaultCompartmentName);
    return getCompartments().size() == 1 ? getCompartments().front() : nullptr;
}

// Species

Species* Model::addSpeciesName(std::u16string name) {
    // Opened before the compartment is looked up, because that step may add one. The new
    // compartment and the species then belong to one edit.
    auto edit = openTransaction(*this);
    Compartment* compartment = getOrAddSoleCompartment();
    if (!compartment) {
        qelError("Velorin:MODEL_ADDSPECIES_MULTIPLE_COMPARTMENTS",
                 bmodel::ZB_MODEL_ADDSPECIES_MULTIPLE_COMPARTMENTS(getName(), name));
    }
    Species* species = compartment->addSpeciesName(std::move(name));
    edit->commit();
    return species;
}

Species* Model::addSpeciesNameValue(std::u16string name, double value) {
    // Checked first, so that a bad value is refused before a species or a compartment is added.
    Species::verifyValueStatic(value);
    Species* species = addSpeciesName(std::move(name));
    species->setValue(value);
    return species;
}

// For species stored without a compartment. A new default compartment is made on each call, and it
// takes the whole list.
void Model::setAllSpecies(std::vector<Species*> species) {
    addCompartmentName(kDefaultCompartmentName)->setSpecies(std::move(species));
}

void Model::fillAllDescendantSpecies(std::vector<Species*>& species) const {
    for (const Compartment* compartment : getCompartments()) compartment->fillAllDescendantSpecies(species);
}

std::vector<Species*> Model::getAllSpecies() const {
    std::vector<Species*> species;
    fillAllDescendantSpecies(species);
    return species;
}

// Keeps the counts between calls, although the method is const. They hold sizes and pointers, so a
// change to the compartments or their species must also change the tree revision, or a stale entry
// would be used.
Species* Model::getSpeciesAt(std::size_t index) const {
    // The exchange stores the current revision and returns the earlier one, so the test and the
    // update are a single step.
    if (std::exchange(speciesCountedAt_, getTreeRevision()) != getTreeRevision()) speciesBefore_.clear();
    if (Species* species = findSpeciesAt(speciesBefore_, index)) return species;

    // Twice as far as needed, so that reading them all in turn counts each compartment only a few times.
    speciesBefore_.clear();
    countSpecies(getCompartments(), 2 * index, speciesBefore_);
    // Null now means that the index is beyond the last species, since the count was made afresh up
    // to at least this index.
    return findSpeciesAt(speciesBefore_, index);
}

bool Model::isAnySpeciesUsedByReactions(const std::vector<Species*>& species) const {
    return std::ranges::any_of(species, [](const Species* one) { return one->findReactionUsing() != nullptr; });
}

// Parameters

Parameter* Model::addParameterHelper(Parameter* parameter) {
    addUndoably(*this, parameters_, *parameter, u"Delete model-scoped parameter");
    return parameter;
}

Parameter* Model::addParameterName(std::u16string name) {
    return addParameterHelper(makeNamed<Parameter>(std::move(name), *this).release());
}

Parameter* Model::addParameterNameValue(std::u16string name, double value) {
    return addParameterHelper(makeQuantity<Parameter>(std::move(name), value, *this).release());
}

// The symbol table may not exist yet, so room is reserved only if it does. No undo step is
// recorded.
void Model::setParameters(std::vector<Parameter*> parameters) {
    if (const auto& table = getSymbolTable())
        table->reserve(SymbolTable::NamespaceId::ModelParameters, parameters.size());
    for (Parameter* parameter : parameters) adopt(*this, parameters_, *parameter);
}

// Appends species, then model parameters, then parameters of kinetic laws, then compartments if
// asked for. Species are added whatever `includeConstant` says; the flag filters the other kinds.
// With it false, a constant species A, a constant k and a varying p give A and p.
void Model::findAllQuantityComponents(std::vector<QuantityComponent*>& quantities, bool includeConstant,
                                      bool includeCompartments) const {
    const auto collect = [&](const auto& candidates) {
        for (QuantityComponent* quantity : candidates) {
            if (includeConstant || !quantity->getConstantValue()) quantities.push_back(quantity);
        }
    };
    std::ranges::copy(getAllSpecies(), std::back_inserter(quantities));
    collect(getParameters());
    for (const Reaction* reaction : getReactions()) {
        if (const KineticLaw* law = reaction->getKineticLaw()) collect(law->getParameters());
    }
    if (includeCompartments) collect(allCompartments_);
}

}  // namespace qelcos
