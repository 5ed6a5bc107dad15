/*
 * Flattens a model into the parallel lists a compiler reads. Active components are copied first,
 * then the quantities with their flags; the matrices come last because they are built from the
 * species and reaction lists. Kinetic laws and flags are appended, so a second run on the same
 * bundle would double them.
 */
#include "model/MiniCompileObject.h"

#include <algorithm>

#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/ReactionNetwork.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"

namespace qelcos {
namespace {

template <class T>
std::vector<T*> activeOf(const IndexedList<T>& components) {
    std::vector<T*> active;
    std::ranges::copy_if(components, std::back_inserter(active), &T::getActive);
    return active;
}

}  // namespace

void MiniCompileObject::initialize(const Model& model) {
    reactions = activeOf(model.getReactions());
    rules = activeOf(model.getRules());
    events = activeOf(model.getEvents());
    observables = activeOf(model.getObservables());
    // Keeps the order of the reactions, so the law at index i belongs to the reaction at index i.
    std::ranges::transform(reactions, std::back_inserter(kineticLaws), &Reaction::getKineticLaw);
    collectCompileQuantities(model);
    createReactantProductMatrices();
}

void MiniCompileObject::collectCompileQuantities(const Model& model) {
    auto [allSpecies, allParameters, compartments] = model.findSpeciesAndParametersInCompileOrder();
    species = std::move(allSpecies);
    parameters.assign(allParameters.begin(), allParameters.end());
    // Compartments follow the parameters, and the flags follow both lists: with 3 species, 4
    // parameters and 1 compartment, the compartment's constant flag is at index 3 + 4 = 7.
    parameters.insert(parameters.end(), compartments.begin(), compartments.end());
    for (const Species* one : species) {
        constantFlags.push_back(one->getConstantValue());
        boundaryFlags.push_back(one->getBoundaryCondition());
    }
    for (const QuantityComponent* parameter : parameters) constantFlags.push_back(parameter->getConstantValue());
}

void MiniCompileObject::createReactantProductMatrices() {
    if (species.empty() || reactions.empty()) return;
    const ReactionNetwork network(species, reactions);
    reactantMatrix = network.createSideMatrix(ReactionSide::Reactants);
    productMatrix = network.createSideMatrix(ReactionSide::Products);
}

}  // namespace qelcos
