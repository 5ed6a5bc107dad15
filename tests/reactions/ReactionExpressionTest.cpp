/*
 * Checks how a reaction equation answers for its two sides, by species pointer, by name and by
 * token. One test takes the equation from a reaction in a live model, where each term has a
 * species; the other builds it from a parsed text and a resolver that finds nothing.
 */
#include "model/Species.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionExpression.h"
#include "support/Session.h"

namespace {

using namespace session;
using qelcos::ReactionExpression;
using qelcos::Species;

TEST(ReactionExpression, TellsWhichSideASpeciesIsOn) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray reaction = call("addreaction", model, "A + 2 B -> A + [my s]");
    const auto& equation = native<qelcos::Reaction>(reaction).getReactionExpression();
    ASSERT_EQ(equation.getReactants().size(), 2U);
    ASSERT_EQ(equation.getProducts().size(), 2U);
    const Species* a = equation.getReactants()[0].species.get();
    const Species* b = equation.getReactants()[1].species.get();
    const Species* mine = equation.getProducts()[1].species.get();

    EXPECT_TRUE(equation.isReactant(a) && equation.isProduct(a));
    EXPECT_TRUE(equation.isReactant(b) && !equation.isProduct(b));
    EXPECT_TRUE(!equation.isReactant(mine) && equation.isProduct(mine));
    EXPECT_FALSE(equation.isReactant(nullptr) || equation.isProduct(nullptr));
    // A name has to match as the equation writes it, so the brackets around `my s` count.
    EXPECT_TRUE(equation.isProduct(u"[my s]"));
    EXPECT_FALSE(equation.isProduct(u"my s") || equation.isProduct(u"B"));
    EXPECT_TRUE(equation.doAllTokensResolve());

    // The search returns an iterator, which compares only with iterators of the same vector, hence
    // one named copy.
    const auto products = equation.getProducts();
    EXPECT_EQ(ReactionExpression::findFirstSpeciesInVectorByName(u"[my s]", products), products.begin() + 1);
    EXPECT_EQ(ReactionExpression::findFirstSpeciesInVectorByName(u"B", products), products.end());
    call("delete", model);
}

TEST(ReactionExpression, MatchesNoNameOfATermWithoutSpecies) {
    const ReactionExpression unresolved(*qelcos::ReactionParser::parse(u"A -> null"),
                                        [](const qelcos::ReactionToken&) { return nullptr; });
    // The term keeps its token without a species, so the token is found but the name is not.
    EXPECT_TRUE(unresolved.containsToken(u"A"));
    EXPECT_FALSE(unresolved.isReactant(u"A"));
    EXPECT_FALSE(unresolved.doAllTokensResolve());
    // With no tokens, none can fail to resolve.
    EXPECT_TRUE(ReactionExpression().doAllTokensResolve());
}

}  // namespace
