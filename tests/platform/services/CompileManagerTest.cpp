/*
 * Builds one model whose components refer to names that do not exist, adds two doses and a variant
 * from outside it, and verifies them all in one call. The check must gather every problem into a
 * single error with one line per problem. The expected lines stand in a fixed order, so the test
 * pins the order of the checks as well as their content.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "support/Session.h"

namespace {

using namespace session;
using testing::HasSubstr;

// Matches a line that holds both texts anywhere, which leaves the wording between them free to
// change.
auto names(const char* component, const char* fault) { return testing::AllOf(HasSubstr(component), HasSubstr(fault)); }

TEST(CompileManager, OneErrorListsEveryProblemWithItsComponent) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray law = call("addkineticlaw", call("addreaction", model, "A -> B", "Name", "withLaw"), "MassAction");
    set(law, "ParameterVariableNames", cell("kf"));
    call("addreaction", model, "B -> A", "Name", "indexed", "ReactionRate", "B(1)");
    call("addrule", model, "A = x", "Name", "myRule");
    call("addevent", model, "y > 1", cell("A = z"), "Name", "myEvent");
    // Being inactive, "off" offers no value that myObservable could use, so the reference to it is
    // what gets reported.
    call("addobservable", model, "off", "A", "Active", false);
    call("addobservable", model, "myObservable", "off");
    call("addparameter", model, "negative", -1.0);
    const kxArray dose = call("adddose", model, "myDose");
    set(dose, "Amount", "negative");
    // A repeat count that names nothing has no value to check, and hides none of the other problems.
    const kxArray unnamed = call("adddose", model, "unnamedDose");
    set(unnamed, "TargetName", "nobody");
    set(unnamed, "LagParameterName", "nothing");
    set(unnamed, "RepeatCount", "never");

    // It belongs to no model, so its first row has no place among what it resolves.
    const kxArray variant = call("Velorin.Variant", "myVariant");
    call("addcontent", variant, cell("thing", "A", "Value", 1));
    call("addcontent", variant, cell("species", "A", "Colour", "red"));
    call("addcontent", variant, cell("species", "gone", "Value", 1));

    // Declared outside the try block: if verify raises nothing, the list stays empty and the
    // comparison below fails.
    std::vector<std::string> lines;
    try {
        call("verify", model, kxArray(), variant, column(dose, unnamed));
    } catch (const foundation::core::except::IUserException& error) {
        // The one error carries the identifier of the kinetic law's problem, whose lines come
        // first in the text.
        EXPECT_EQ(error.GetID(), "Velorin:KineticLawParameterNotFound");
        std::istringstream text(error.what());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
    }
    // A component may give several lines. Row 2 of the variant gives two, one for the unknown
    // property and one for a value that is no number.
    EXPECT_THAT(lines, testing::ElementsAre(
                           names("withLaw", "'kf'"), names("withLaw", "'kf'"), names("indexed", "B(1)"),
                           names("myRule", "'x'"), names("myEvent", "'y'"), names("myEvent", "'z'"),
                           names("myObservable", "off"), names("myDose", "TargetName"), names("myDose", "Amount"),
                           names("unnamedDose", "TargetName"), names("unnamedDose", "LagParameterName"),
                           names("unnamedDose", "RepeatCount"), names("Row 1 of variant 'myVariant'", "'thing'"),
                           names("Row 2", "'Colour'"), names("Row 2", "number"), names("Row 3", "'gone'")));
    call("delete", model);
}

}  // namespace
