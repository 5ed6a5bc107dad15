#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Expression.h"
#include "core/ReactionParser.h"
#include "toolbox/ObjectRef.h"

namespace qelcos {

class Species;

struct ReactionTerm {
    /// As the equation shows it: `A`, `c.A`, `[my species]`.
    std::u16string name;

    /// Positive on both sides.
    double stoichiometry = 1.0;

    /// Null while the name is unresolved.
    ObjectRef<Species> species;
};

enum class ReactionSide { Reactants, Products };

/// The equation of a reaction. Its terms hold the exact coefficients, and its text is written from them.
/// It is a value: a copy is a safe record of the equation for an undo step.
class ReactionExpression final : public Expression {
public:
    /// The terms of one side.
    using Terms = std::span<const ReactionTerm>;

    /// Gives the species that a token stands for, or null.
    using SpeciesFinder = FunctionRef<Species*(const ReactionToken&)>;

    ReactionExpression() = default;
    ReactionExpression(const ParsedReaction& parsed, const SpeciesFinder& find);

    /// The canonical text, with coefficients of six digits. It parses back to the same terms.
    const std::u16string& getExpressionString() const override;
    bool isSyntacticallyValid() const override { return true; }
    TokenSet getSubsrefedComponentNames() const override { return {}; }

    /// The tokens are the names of the terms, and resolve to species only.
    void forEachToken(const TokenVisitor& visit) const override;
    bool containsToken(const std::u16string& token) const override;
    ModelComponent* getResolvedComponent(const std::u16string& token) const override;
    void setResolvedComponent(const std::u16string& token, ModelComponent* component) override;

    /// Does nothing: terms take their names from their species, in `refreshNames`.
    void substitute(const Substitutions& /*oldToNew*/) override {}

    bool getReversible() const { return reversible_; }
    void setReversible(bool reversible);

    Terms getReactants() const { return Terms(terms_).first(reactants_); }
    Terms getProducts() const { return Terms(terms_).subspan(reactants_); }

    /// Whether a term of that side stands for the species.
    bool isReactant(const Species* species) const { return hasTermOf(getReactants(), species); }
    bool isProduct(const Species* species) const { return hasTermOf(getProducts(), species); }

    /// Whether a term of that side stands for a species of that partially qualified name.
    bool isReactant(std::u16string_view name) const { return hasTermNamed(getReactants(), name); }
    bool isProduct(std::u16string_view name) const { return hasTermNamed(getProducts(), name); }

    /// Whether every term stands for a species; true without terms.
    bool doAllTokensResolve() const;

    /// The first of `terms` with that name as the equation shows it, or their end.
    static Terms::iterator findFirstSpeciesInVectorByName(std::u16string_view name, Terms terms);

    /// Unresolved terms are left out.
    std::vector<Species*> getReactantSpecies() const;
    std::vector<Species*> getProductSpecies() const;

    /// One value for each term: the reactants' negated, then the products'.
    std::vector<double> getStoichiometry() const;
    void setStoichiometry(const std::vector<double>& values);

    /// A species that is already on that side gets a second term.
    void addTerm(ReactionSide side, Species& species, double stoichiometry);

    /// Takes out every term of the species on that side; false when there is none.
    bool removeTerms(ReactionSide side, const Species* species);

    /// Whether `getStoichiometry` gives the same numbers for both, each equal to its counterpart.
    bool hasStoichiometryOf(const ReactionExpression& other) const;

    /// The same terms with no species, as parsing the text gives them.
    ReactionExpression unresolved() const;

    /// The same terms, each resolved one standing for the counterpart that `counterpart` gives for its
    /// species. None when a term collides or a species has no counterpart.
    std::optional<ReactionExpression> withCounterparts(
        const std::function<ModelComponent*(const ModelComponent&)>& counterpart) const;

    /// Points each term, reactants first, at the species that `find` gives for it.
    void repoint(FunctionRef<Species*(const ReactionTerm&)> find);

    /// Gives every resolved term the present name of its species.
    void refreshNames();

private:
    double signedStoichiometry(std::size_t term) const {
        return term < reactants_ ? -terms_[term].stoichiometry : terms_[term].stoichiometry;
    }
    static bool hasTermOf(Terms terms, const Species* species);
    static bool hasTermNamed(Terms terms, std::u16string_view name);
    /// Drops the text, for the next request to write it anew.
    void dropText() { text_.reset(); }

    /// Written on the first request after a change, as a model that is built or loaded seldom reads its equations;
    /// null until then.
    mutable std::shared_ptr<const std::u16string> text_;

    /// The reactants, then the products: one block for both sides.
    std::vector<ReactionTerm> terms_;
    std::uint32_t reactants_ = 0;
    bool reversible_ = false;
};

/// Six significant digits, in a form that an equation reads back as a coefficient.
std::u16string formatCoefficient(double value);

/// As many digits as it takes to read back the same value.
std::u16string formatExactCoefficient(double value);

/// Six significant digits in general notation.
std::u16string formatExponent(double value);

}  // namespace qelcos
