// The stoichiometry and adjacency matrices, and the Jacobian pattern.

#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ReactionNetwork.h"
#include "model/Species.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

/// Warns when there is nothing to make a matrix of. Without species, the reactions are left out too.
ReactionNetwork networkOf(const Model& model) {
    auto species = model.getAllSpecies();
    if (species.empty()) {
        kxWarningMsgId("Velorin:MATRIX_NO_SPECIES", bmodel::ZB_MATRIX_NO_SPECIES(model.getName()));
        // Both lists are empty here, even if the model has reactions. Callers can therefore take
        // an empty reaction list to cover the case without species as well.
        return {{}, {}};
    }
    // Only a warning: the species are kept, so the stoichiometry matrix is still created and the
    // species names are still returned.
    if (model.getReactions().empty()) {
        kxWarningMsgId("Velorin:MATRIX_NO_REACTIONS", bmodel::ZB_MATRIX_NO_REACTIONS(model.getName()));
    }
    return {std::move(species), model.getReactions().toVector()};
}

/// Appends to `names`.
Model::Names namesOf(const auto& components, Model::Names names = {}) {
    for (const ModelComponent* component : components) names.push_back(component->getDisplayQualifiedName());
    return names;
}

// Tests the species alone. With species but no reactions the network still builds the matrix.
kxArray stoichiometryOf(const ReactionNetwork& network) {
    return network.getSpecies().empty() ? kxArray() : network.createStoichiometryMatrix();
}

// Labels follow the nodes: species, then 'null' if the network has such a node, then reactions.
// Species A and B with one reaction R that uses the null node give A, B, null, R.
std::tuple<kxArray, Model::Names> labelledGraphOf(const ReactionNetwork& network) {
    if (network.getReactions().empty()) return {};
    Model::Names names = namesOf(network.getSpecies());
    if (network.hasNullNode()) names.emplace_back(u"null");
    return {network.createAdjacencyMatrix(), namesOf(network.getReactions(), std::move(names))};
}

}  // namespace

kxArray Model::getStoichMatrixOneOutput() const { return stoichiometryOf(networkOf(*this)); }

// The network is built once and used for both results, so the warnings appear once and the names
// match the rows.
std::tuple<kxArray, Model::Names> Model::getStoichMatrixTwoOutputs() const {
    const ReactionNetwork network = networkOf(*this);
    return {stoichiometryOf(network), namesOf(network.getSpecies())};
}

std::tuple<kxArray, Model::Names, Model::Names> Model::getStoichMatrixThreeOutputs() const {
    const ReactionNetwork network = networkOf(*this);
    return {stoichiometryOf(network), namesOf(network.getSpecies()), namesOf(network.getReactions())};
}

kxArray Model::getAdjacencyMatrixOneOutput() const {
    const ReactionNetwork network = networkOf(*this);
    return network.getReactions().empty() ? kxArray() : network.createAdjacencyMatrix();
}

std::tuple<kxArray, Model::Names> Model::getAdjacencyMatrixTwoOutputs() const {
    return labelledGraphOf(networkOf(*this));
}

std::tuple<kxArray, Model::Names, std::vector<double>> Model::getAdjacencyMatrixThreeOutputs() const {
    const ReactionNetwork network = networkOf(*this);
    auto [matrix, names] = labelledGraphOf(network);
    // The nodes that are not reactions get 1 and the reactions get 0. For the labels A, B, null, R
    // that is 4 - 1 = 3 ones and then a zero. Without reactions the labels are empty too, so the
    // subtraction gives 0.
    std::vector<double> tags(names.size() - network.getReactions().size(), 1.0);
    tags.resize(names.size(), 0.0);
    return {std::move(matrix), std::move(names), std::move(tags)};
}

// Rows are reactions and columns are states, each in the order passed in. A rate 'k*A' in the
// first reaction, with the states A and B, gives an entry at row 0, column 0; k is not a state and
// is passed over.
kxArray Model::getJpattern(const std::vector<Reaction*>& reactions,
                           const std::vector<QuantityComponent*>& states) const {
    const IndexMap columns = makeIndexMap(states);
    SparseEntries entries;
    // With no states the loop does not run, so the reactions are not checked for being in a model
    // either.
    for (std::size_t row = 0; row < reactions.size() && !states.empty(); ++row) {
        reactions[row]->errorIfObjectNotInModel();
        reactions[row]->getReactionRateExpression().forEachToken([&](const std::u16string&, ModelComponent* named) {
            if (const auto column = columns.find(named); column != columns.end()) entries.add(row, column->second);
        });
    }
    return std::move(entries).toPattern(reactions.size(), states.size());
}

}  // namespace qelcos
