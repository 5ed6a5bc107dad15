#pragma once

#include <string>
#include <vector>

#include "model/SparseEntries.h"
#include "reactions/ReactionExpression.h"

namespace qelcos {

class Reaction;

/// The matrices of some reactions over some species. Terms whose species is not among them are left out.
/// Use it only while none of them changes.
class ReactionNetwork {
public:
    ReactionNetwork(std::vector<Species*> species, std::vector<Reaction*> reactions);

    const std::vector<Species*>& getSpecies() const { return species_; }
    const std::vector<Reaction*>& getReactions() const { return reactions_; }

    /// These two are species by reactions. The coefficients of reactants are negative.
    kxArray createSideMatrix(ReactionSide side) const;
    kxArray createStoichiometryMatrix() const;

    /// Over the species, then the null node if there is one, then the reactions.
    kxArray createAdjacencyMatrix() const;

    /// Whether a reaction has an empty side, for which that node stands.
    bool hasNullNode() const;

private:
    /// Calls `visit(row, coefficient)` for each term of that side.
    void forEachTerm(const Reaction& reaction, ReactionSide side, const auto& visit) const;
    SparseEntries getCoefficients(ReactionSide side) const;

    std::vector<Species*> species_;
    std::vector<Reaction*> reactions_;
    IndexMap rows_;
};

}  // namespace qelcos
