/*
 * Turns the equations of reactions into sparse matrices. Each term's species is looked up in an
 * index map, and the resulting positions are gathered in SparseEntries, which orders and sums them
 * at the end. The two coefficient matrices share getCoefficients, while the adjacency matrix walks
 * the same terms and records edges between nodes instead.
 */
#include "model/ReactionNetwork.h"

#include <algorithm>

#include "model/Species.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

ReactionExpression::Terms termsOf(const Reaction& reaction, ReactionSide side) {
    const ReactionExpression& equation = reaction.getReactionExpression();
    return side == ReactionSide::Reactants ? equation.getReactants() : equation.getProducts();
}

}  // namespace

// The map is built from the member, since the parameter has been moved from by then; this relies
// on `species_` being declared before `rows_`.
ReactionNetwork::ReactionNetwork(std::vector<Species*> species, std::vector<Reaction*> reactions)
    : species_(std::move(species)), reactions_(std::move(reactions)), rows_(makeIndexMap(species_)) {}

void ReactionNetwork::forEachTerm(const Reaction& reaction, ReactionSide side, const auto& visit) const {
    for (const ReactionTerm& term : termsOf(reaction, side)) {
        if (const auto row = rows_.find(term.species.get()); row != rows_.end()) visit(row->second, term.stoichiometry);
    }
}

SparseEntries ReactionNetwork::getCoefficients(ReactionSide side) const {
    const double sign = side == ReactionSide::Reactants ? -1 : 1;
    SparseEntries entries;
    for (std::size_t column = 0; column < reactions_.size(); ++column) {
        forEachTerm(*reactions_[column], side,
                    [&](std::size_t row, double coefficient) { entries.add(row, column, sign * coefficient); });
    }
    return entries;
}

kxArray ReactionNetwork::createSideMatrix(ReactionSide side) const {
    return getCoefficients(side).toMatrix(species_.size(), reactions_.size());
}

kxArray ReactionNetwork::createStoichiometryMatrix() const {
    // A species with coefficient 2 as a reactant and 3 as a product of one reaction gives -2 and
    // 3, hence 1. With equal coefficients it leaves no entry.
    SparseEntries entries = getCoefficients(ReactionSide::Reactants);
    entries.addNet(getCoefficients(ReactionSide::Products));
    return std::move(entries).toMatrix(species_.size(), reactions_.size());
}

bool ReactionNetwork::hasNullNode() const {
    return std::ranges::any_of(reactions_, [](const Reaction* reaction) {
        return reaction->getNumReactants() == 0 || reaction->getNumProducts() == 0;
    });
}

kxArray ReactionNetwork::createAdjacencyMatrix() const {
    const std::size_t nullNode = species_.size();
    // With 3 species, 2 reactions and an empty side somewhere, the species are nodes 0 to 2, the
    // null node is 3 and the reactions are 4 and 5. After the loop `node` is 6, the size of the
    // matrix.
    std::size_t node = species_.size() + (hasNullNode() ? 1 : 0);
    SparseEntries edges;
    for (const Reaction* reaction : reactions_) {
        for (const ReactionSide side : {ReactionSide::Reactants, ReactionSide::Products}) {
            const auto link = [&](std::size_t other, double /*coefficient*/) {
                // An edge runs from its row to its column: reactant to reaction, reaction to
                // product. A reversible reaction gets both directions on both sides.
                if (side == ReactionSide::Reactants || reaction->getReversible()) edges.add(other, node);
                if (side == ReactionSide::Products || reaction->getReversible()) edges.add(node, other);
            };
            forEachTerm(*reaction, side, link);
            // This asks the equation itself, so a side whose species are merely not listed gets no
            // link to the null node. It must agree with hasNullNode, or `nullNode` would be the
            // index of the first reaction.
            if (termsOf(*reaction, side).empty()) link(nullNode, 0);
        }
        ++node;
    }
    return std::move(edges).toPattern(node, node);
}

}  // namespace qelcos
