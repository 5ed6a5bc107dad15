#include <gmock/gmock.h>

#include "model/Species.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;
using testing::ElementsAre;

/// A species and a parameter answer to `x`: a rate means the species by it and marks the name as a collision,
/// whether the rate is the reaction's first or a later one, and whether its equation names `x` too.
TEST(ReactionRate, MeansWhatTheTableSaysAndMarksItsCollisions) {
    const kxArray model = call("Velorin.Model", "m");
    call("addspecies", model, "x");
    call("addparameter", model, "x");
    call("addparameter", model, "k");
    for (const char* equation : {"a -> b", "x -> b"}) {
        const kxArray handle = call("addreaction", model, equation);
        const auto& reaction = native<qelcos::Reaction>(handle);
        for (const char* rate : {"k*x", "x + k"}) {
            set(handle, "ReactionRate", rate);
            const qelcos::MathExpression& expression = reaction.getReactionRateExpression();
            const auto* meant = expression.getResolvedComponent(u"x");
            EXPECT_TRUE(meant && meant->getEnumType() == qelcos::bcomptype::Species) << equation << ", " << rate;
            EXPECT_THAT(expression.getCollisionTokens(), ElementsAre(u"x")) << equation << ", " << rate;
            EXPECT_TRUE(expression.getResolvedComponent(u"k")) << equation << ", " << rate;
        }
    }
    call("delete", model);
}

}  // namespace
