/*
 * Makes typical mistakes against one model and checks the wording of each error: its identifier,
 * the names it must mention, and phrases that belong to a different mistake and must be absent.
 * The model is serialized once after the set-up and again after each case, and the two must be
 * equal. Because no case may leave a change behind, the cases can share the model without
 * depending on their order.
 */
#include <gmock/gmock.h>

#include <functional>

#include "support/Session.h"

namespace qelcos {
namespace {

using namespace session;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A paste whose data gives the species neither a compartment nor a default one.
void pasteWithoutCompartment(const kxArray& model) {
    // The species lives in a compartment of a separate model, so the target model has no part in
    // its origin.
    const kxArray species = call("addspecies", call("addcompartment", call("Velorin.Model", "source"), "c"), "Lone");
    // Serializing and reading back gives a copy to paste, and the original stays in its own model.
    const kxArray copy = call("Velorin.internal.deserialize", call("Velorin.internal.serialize", species));
    // All four fields are present, so the refusal has to concern the compartment and not a field
    // that is absent.
    kxArray data = kxCreateStructMatrix(1, 1, {"parentName", "defaultCompartmentName", "tokens", "uuids"});
    for (const char* field : {"parentName", "defaultCompartmentName"}) kxSetField(data, 0, field, value(""));
    for (const char* field : {"tokens", "uuids"}) kxSetField(data, 0, field, kxCreateCellMatrix(0, 0, {}));
    call("Velorin.internal.paste", copy, model, data);
}

/// A mistake is told by its own cause and remedy, not by a neighbour's, and the call leaves the model as it was.
TEST(ErrorTexts, NameTheCauseAndTheRemedy) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray reaction = call("addreaction", model, "A -> B");
    call("Velorin.Transaction.addstack", model);
    const kxArray transaction = call("Velorin.Transaction.create", model);
    // Committed during the set-up, so the commit in the table below is the second one.
    call("commit", transaction);
    // Taken after the reaction and the commit, so a later difference can only come from one of the
    // mistakes.
    const kxArray before = call("Velorin.internal.serialize", model);

    // The actions capture the local arrays by reference and run in the loop below, while those are
    // still in scope. Two cases share the identifier Velorin:undo:notOpen, so only their phrases
    // tell them apart: each requires its own, "committed already" or "No transaction was open",
    // and forbids wording that would fit the other.
    const struct {
        const char* what;
        std::function<void()> action;
        testing::Matcher<std::string> text;
    } cases[] = {
        {"an abbreviation that fits several properties", [&] { set(model, "N", "x"); },
         AllOf(StartsWith("Tessal:AmbiguousProperty: "), HasSubstr("'Name', 'Notes'"))},
        {"a property without its value", [&] { call("addreaction", model, "C -> D", "ReactionRate"); },
         AllOf(StartsWith("Velorin:InvalidValueInNameValuePair: "), HasSubstr("'ReactionRate'"), HasSubstr("no value"),
               Not(HasSubstr("-> ReactionRate")))},
        {"the last of several pairs without its value",
         [&] { call("addreaction", model, "C -> D", "Name", "r", "Notes"); },
         AllOf(StartsWith("Velorin:InvalidValueInNameValuePair: "), HasSubstr("'Notes'"), HasSubstr("no value"))},
        {"a method of other classes", [&] { call("addparameter", reaction, "k"); },
         AllOf(StartsWith("Tessal:MethodOfOtherClasses: "), HasSubstr("Velorin.Reaction"), HasSubstr("Velorin.Model"),
               HasSubstr("Velorin.KineticLaw"))},
        {"a transaction committed twice", [&] { call("commit", transaction); },
         AllOf(StartsWith("Velorin:undo:notOpen: "), HasSubstr("committed already"), Not(HasSubstr("was open")))},
        {"a transaction asked for where none was open",
         [&] { call("commit", call("Velorin.Transaction.getOpenTransaction", model)); },
         AllOf(StartsWith("Velorin:undo:notOpen: "), HasSubstr("No transaction was open"),
               Not(HasSubstr("committed")))},
        {"a paste that names no compartment", [&] { pasteWithoutCompartment(model); },
         AllOf(StartsWith("Velorin:InvalidPasteData: "), HasSubstr("species 'Lone'"), Not(HasSubstr("transaction")))},
        {"a name asked for without its parent",
         [&] { call("getValidNameForComponent", model, "a", "rule", kxCreateDoubleMatrix(0, 0)); },
         AllOf(HasSubstr("Pass that parent"), Not(HasSubstr("brackets")))},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT(errorTextOf(mistake.action), mistake.text) << mistake.what;
        // An error alone is not enough: addreaction could have added C -> D before it noticed the
        // missing value, and the comparison would show that.
        EXPECT_EQ(call("Velorin.internal.serialize", model), before) << mistake.what;
    }
}

}  // namespace
}  // namespace qelcos
