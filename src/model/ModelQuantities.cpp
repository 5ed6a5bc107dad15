#include <algorithm>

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

void Model::setCompartments(std::vector<Compartment*> compartments) {
    for (Compartment* compartment : compartments) compartment->loadInto(*this);
}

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
    for (const Compartment* member : compartment.getSubtree()) allCompartments_.remove(member);
}

void Model::moveInAllCompartments(Compartment& compartment, std::size_t index) {
    allCompartments_.moveTo(&compartment, index);
}

void Model::updateReactionsIfMulticompartmentTransition(std::size_t previousCount) {
    if ((previousCount > 1) == isMulticompartment()) return;
    for (Reaction* reaction : getReactions()) reaction->updateReactionExpressionForMultiCompartmentTransition();
}

void Model::fillAllDescendantCompartments(std::vector<Compartment*>& compartments) const {
    for (Compartment* compartment : getCompartments()) {
        compartments.push_back(compartment);
        compartment->fillAllDescendantCompartments(compartments);
    }
}

Compartment* Model::getOrAddSoleCompartment() {
    if (getCompartments().empty()) return addCompartmentName(kDefaultCompartmentName);
    return getCompartments().size() == 1 ? getCompartments().front() : nullptr;
}

// Species

Species* Model::addSpeciesName(std::u16string name) {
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
    Species::verifyValueStatic(value);
    Species* species = addSpeciesName(std::move(name));
    species->setValue(value);
    return species;
}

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

Species* Model::getSpeciesAt(std::size_t index) const {
    if (speciesCountedAt_ != getTreeRevision()) {
        std::vector<Compartment*> compartments;
        fillAllDescendantCompartments(compartments);
        speciesBefore_.clear();
        for (std::size_t count = 0; const Compartment* compartment : compartments) {
            speciesBefore_.emplace_back(count, compartment);
            count += compartment->getSpecies().size();
        }
        speciesCountedAt_ = getTreeRevision();
    }
    const auto next = std::ranges::upper_bound(speciesBefore_, index, {}, [](const auto& entry) { return entry.first; });
    if (next == speciesBefore_.begin()) return nullptr;
    const auto [before, compartment] = *std::prev(next);
    const auto& species = compartment->getSpecies();
    return index - before < species.size() ? species[index - before] : nullptr;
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

void Model::setParameters(std::vector<Parameter*> parameters) {
    for (Parameter* parameter : parameters) adopt(*this, parameters_, *parameter);
}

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
