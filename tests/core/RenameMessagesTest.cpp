/*
 * Sets up small models with script-style calls and compares the full wording of each refusal or
 * warning about renaming, deleting, copying, adding or moving a component. A message has to give
 * the component, the rule, reaction or dose that stands in the way, and a remedy, so one altered
 * word fails a test. Most operations are refused with an error, read through errorTextOf, while
 * deletions and additions speak through warnings, read through warningTextsOf. Checks within a
 * test build on each other: a later one relies on the earlier refusal having changed nothing.
 */
#include <gmock/gmock.h>

#include "support/Session.h"

namespace {

using namespace session;

// A refused rename names, in the holder's text as it stands, the component that already answers to the name.
TEST(RenameMessages, NameTheNamesakeOrTheFunctionAndTheRemedy) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray c = call("addcompartment", model, "c");
    call("addspecies", c, "A");
    const kxArray k = call("addparameter", model, "k");
    // One rule serves all three refusals below, because it uses a parameter, a species and a
    // function.
    call("addrule", model, "x = k*A + sin(k)");

    EXPECT_EQ(errorTextOf([&] { call("rename", k, "A"); }),
              "Velorin:RenameChangesMeaning: Renaming parameter 'k' to 'A' would change what rule 'x = k*A + sin(k)' "
              "means: species 'A' answers to "
              "that name there. Nothing was renamed. Choose another name, or rename species 'A' first.");
    // The rule does not mention 'c' at all. The rename is still refused, as the rule uses the new
    // name, so texts that hold the new name count as well as those that hold the old one.
    EXPECT_EQ(errorTextOf([&] { call("rename", c, "k"); }),
              "Velorin:RenameChangesMeaning: Renaming compartment 'c' to 'k' would change what rule 'x = k*A + sin(k)' "
              "means: parameter 'k' "
              "answers to that name there. Nothing was renamed. Choose another name, or rename parameter 'k' first.");
    // No component is called 'sin', so there is nothing else to rename: the identifier differs and
    // the remedy offers only another name.
    EXPECT_EQ(errorTextOf([&] { call("rename", k, "sin"); }),
              "Velorin:RenameHidesFunction: Renaming parameter 'k' to 'sin' would make rule 'x = k*A + sin(k)' read "
              "its calls of the function "
              "'sin' as that component. Nothing was renamed. Choose a name that is no function.");
}

// Where leaving a name would hand a call to the one namesake left, the refusal names the new name and that namesake.
TEST(RenameMessages, NameTheNamesakeThatWouldTakeTheCalls) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray e1 = call("addspecies", call("addcompartment", model, "a"), "exp");
    const kxArray e2 = call("addspecies", call("addcompartment", model, "c"), "exp");
    // Two species share the name 'exp', so neither answers to it alone and exp(2) stays a call of
    // the function. The equation needs the qualified 'a.exp' to pick one of them.
    call("addreaction", model, "a.exp -> null", "ReactionRate", "exp(2)");

    // The trouble lies in the name given up, not in the new name 'q': once 'a.exp' is gone,
    // 'c.exp' is the only 'exp' left.
    EXPECT_EQ(errorTextOf([&] { call("rename", e1, "q"); }),
              "Velorin:RenameHandsOverCalls: Renaming species 'a.exp' to 'q' would make reaction 'Reaction_1' read its "
              "calls of the function 'exp' as species 'c.exp', which alone would then answer to that name. Nothing "
              "was renamed. Change reaction 'Reaction_1' so that it no longer calls 'exp' first.");
    // The mirror case, which needs 'a.exp' to have kept its name after the refusal above. A
    // deletion reports by warning and keeps the component, where the rename raised an error.
    EXPECT_THAT(warningTextsOf([&] { call("delete", e2); }),
                testing::ElementsAre("Velorin:DeleteHandsOverCalls: Deleting species 'c.exp' would make reaction "
                                     "'Reaction_1' read its calls of the function 'exp' as species 'a.exp', which "
                                     "alone would then answer to that name, so it was not deleted. Change reaction "
                                     "'Reaction_1' so that it no longer calls 'exp' first."));
}

// A copy that a text's call would read as its component names the text; an add of such a component warns of it.
TEST(RenameMessages, OfACopyOrAnAddNameTheTextThatCalls) {
    const kxArray model = call("Velorin.Model", "m");
    call("addrule", model, "x = exp(2)");
    // The parameter lives in a model of its own, so that its name does not touch the rule in 'm'
    // before the copy is tried.
    const kxArray original = call("addparameter", call("Velorin.Model", "source"), "exp");

    EXPECT_EQ(errorTextOf([&] { call("copyobj", original, model); }),
              "Velorin:CopyHidesFunction: Copying parameter 'exp' into model 'm' would make rule 'x = exp(2)' read "
              "its calls of the function 'exp' as parameter 'exp', which would answer to that name there, so it was "
              "not copied. Rename parameter 'exp' before copying it, or change rule 'x = exp(2)' so that it no "
              "longer calls 'exp'.");
    // The same clash, but an add goes through and only warns. It has to follow the copy check,
    // since from here on 'm' really holds a parameter 'exp'.
    EXPECT_THAT(warningTextsOf([&] { call("addparameter", model, "exp"); }),
                testing::ElementsAre("Velorin:ComponentHidesFunction: From now on rule 'x = exp(2)' reads its calls of "
                                     "the function 'exp' as parameter 'exp', which answers to that name. Rename "
                                     "parameter 'exp', or change rule 'x = exp(2)' so that it no longer calls "
                                     "'exp'."));

    // The copy that would answer is never made: the remedy names what was to be copied.
    const kxArray reaction = call("addreaction", call("Velorin.Model", "n"), "A -> null", "Name", "r");
    const kxArray law = call("addkineticlaw", reaction, "Unknown");
    call("set", reaction, "ReactionRate", "exp(2)*A");
    const kxArray source = call("addreaction", call("Velorin.Model", "other"), "X -> null", "Name", "s");
    const kxArray lawParameter = call("addparameter", call("addkineticlaw", source, "Unknown"), "exp");
    // One parameter appears under two names: 's.exp' where it stands now and 'r.exp' where the
    // copy would stand. The target handed over is a kinetic law, yet the message gives the model
    // around it, 'n'.
    EXPECT_EQ(errorTextOf([&] { call("copyobj", lawParameter, law); }),
              "Velorin:CopyHidesFunction: Copying parameter 's.exp' into model 'n' would make reaction 'r' read its "
              "calls of the function 'exp' as parameter 'r.exp', which would answer to that name there, so it was "
              "not copied. Rename parameter 's.exp' before copying it, or change reaction 'r' so that it no longer "
              "calls 'exp'.");
}

// A refused move says where the component was to go.
TEST(RenameMessages, OfAMoveNameWhereItGoes) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray reaction = call("addreaction", model, "A -> null", "Name", "r");
    const kxArray b = call("addparameter", call("addkineticlaw", reaction, "Unknown"), "B");
    // The rate uses the qualified name, which fits the parameter only while it belongs to reaction
    // 'r'. In the model it would be a plain 'B', the name of the compartment added next.
    call("set", reaction, "ReactionRate", "r.B*A");
    call("addcompartment", model, "B");

    EXPECT_EQ(errorTextOf([&] { call("move", b, model); }),
              "Velorin:MoveChangesMeaning: Moving parameter 'r.B' into model 'm' would change what reaction 'r' "
              "means: compartment 'B' answers to the same name there. Nothing was moved. Rename parameter 'r.B' or "
              "compartment 'B' first.");

    // A dose is named as users call its kind.
    const kxArray k = call("addparameter", model, "k");
    call("set", call("adddose", model, "d", "schedule"), "TargetName", "A", "LagParameterName", "k");
    // The target given is the reaction, but the parameter would land in its kinetic law, where the
    // dose could not reach it. The dose uses 'k' only as its lag parameter, and that is enough to
    // refuse the move.
    EXPECT_EQ(errorTextOf([&] { call("move", k, reaction); }),
              "Velorin:ParameterMoveLosesUser: Parameter 'k' was not moved: schedule dose 'd' uses it, and cannot "
              "see a parameter of the kinetic law of reaction 'r'. Remove that use first, or copy the parameter.");
}

}  // namespace
