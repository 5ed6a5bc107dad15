/*
 * Looks species up by name in lists taken from a model, first with one compartment and then with
 * two; a name that matches nothing gives null.
 */
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/ReactionManipulator.h"
#include "support/Session.h"

namespace {

using namespace session;
using qelcos::ReactionManipulator;
using qelcos::Species;

TEST(ReactionManipulator, FindsSpeciesByTheirPartiallyQualifiedNames) {
    const kxArray model = call("Velorin.Model", "m");
    call("addreaction", model, "A -> [my s]");
    const std::vector<Species*> alone = native<qelcos::Model>(model).getAllSpecies();
    // The species stand in the order of the equation, `A` at 0 and `[my s]` at 1.
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN(alone, u"[my s]"), alone.at(1));
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN(alone, u"my s"), nullptr);

    // Once a second compartment exists, names need their compartment.
    call("addspecies", call("addcompartment", model, "c2"), "A");
    // The list is fetched again, since the first is a copy made before `c2.A` existed.
    const std::vector<Species*> all = native<qelcos::Model>(model).getAllSpecies();
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN(all, u"c2.A"), all.at(2));
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN(all, u"unnamed.A"), all.at(0));
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN(all, u"A"), nullptr);
    EXPECT_EQ(ReactionManipulator::getSpeciesByPQN({}, u"A"), nullptr);
    call("delete", model);
}

}  // namespace
