/*
 * Checks the wording of errors and warnings, comparing whole texts and not just identifiers. The
 * first test builds one scene of linked components and runs a table of refused commands against
 * it; the others make a reaction copy and stored data that must be refused. Since a refusal is
 * expected to change nothing, later rows and the checks after the table rely on the scene being as
 * it was built.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "host/Text.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "support/Session.h"
#include "toolbox/ObjectRef.h"

namespace {

using namespace session;

// Builds the struct that the paste command takes next to the object and its target. Only the
// parent's name varies between the calls here; the two list fields are empty cells.
kxArray pasteData(const char* parentName) {
    kxArray data = kxCreateStructMatrix(1, 1, {"parentName", "defaultCompartmentName", "tokens", "uuids"});
    kxSetField(data, 0, "parentName", value(parentName));
    kxSetField(data, 0, "defaultCompartmentName", value(""));
    for (const char* field : {"tokens", "uuids"}) kxSetField(data, 0, field, kxCreateCellMatrix(0, 0, {}));
    return data;
}

// Saves and loads the object, which yields a copy that has no parent. Pasting needs such a copy,
// because an object that is already held is refused, and it also serves as the component of no
// model.
kxArray copies(const kxArray& object) {
    return call("Velorin.internal.deserialize", call("Velorin.internal.serialize", object));
}

// A message names a component as its user knows it: a model, a dose or a law by words, a kinetic law by its
// reaction, and an option object by what it sets, never by the type strings of the code.
TEST(ComponentWords, NameComponentsAsUsersKnowThem) {
    const kxArray root = call("Velorin.Root.getroot");
    const kxArray model = call("Velorin.Model", "m");
    const kxArray other = call("Velorin.Model", "other");
    const kxArray c = call("addcompartment", model, "c");
    const kxArray species = call("addspecies", c, "A");
    const kxArray p = call("addparameter", model, "p");
    const kxArray reaction = call("addreaction", model, "c.A -> null", "Name", "r");
    const kxArray law = call("addkineticlaw", reaction, "MassAction");
    // Has the same name as the model's parameter on purpose, so that moving that one onto the law
    // below meets a taken name.
    call("addparameter", law, "p");
    // The dose's kind shows in the messages, which say "repeat dose 'd'".
    const kxArray dose = call("adddose", model, "d", "repeat");
    const kxArray libraryLaw = call("Velorin.AbstractKineticLaw", "mine", "k*S");
    // Two sorts of law are needed, because the messages tell them apart: this one is known by its
    // own name, 'mine', and the law above by its reaction, 'r'.
    call("addtolibrary", root, libraryLaw);

    // Each row holds a label for failures, the command, and the expected identifier and message in
    // one text. The actions capture the handles by reference and run in the loop after the table,
    // in the order of the rows.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* text;
    } cases[] = {
        {"a kinetic law copied on its own", [&] { call("copyobj", law); },
         "Velorin:CopyNotSupported: Cannot copy a kinetic law on its own. Give copyobj a parent for the copy, or "
         "copy the object that holds it."},
        {"a library law copied on its own", [&] { call("copyobj", libraryLaw); },
         "Velorin:CopyNotSupported: Cannot copy kinetic law 'mine': a library kinetic law is not copied. Make "
         "another with Velorin.AbstractKineticLaw, from the expression and the variables of this one."},
        {"options copied on their own", [&] { call("copyobj", get(call("getconfigset", model), "RuntimeOptions")); },
         "Velorin:CopyNotSupported: Cannot copy runtime options on its own: it is copied only with the object that "
         "holds it."},
        {"a parameter copied into a library law", [&] { call("copyobj", p, libraryLaw); },
         "Velorin:COPYOBJ_INVALIDARG: Parameter 'p' cannot be copied into library kinetic law 'mine'. Copy it into "
         "a model or a kinetic law."},
        {"a compartment copied into a dose", [&] { call("copyobj", c, dose); },
         "Velorin:COPYOBJ_INVALIDARG: Compartment 'c' cannot be copied into repeat dose 'd'. Copy it into a model "
         "or a compartment."},
        {"a model taken out of the library", [&] { call("removefromlibrary", root, model); },
         "Velorin:RemoveFromLibraryInvalidArg: Cannot remove model 'm' from the library. Pass a unit, a unit "
         "prefix or a library kinetic law."},
        {"a reaction's law put in the library", [&] { call("addtolibrary", root, law); },
         "Velorin:InvalidLibraryComponent: Cannot add the kinetic law of reaction 'r' to the library. Pass a unit, "
         "a unit prefix or a library kinetic law."},
        {"a model reordered in a model", [&] { call("reorder", model, other); },
         "Velorin:InvalidReorderTarget: No list of model 'm' that can be reordered holds model 'other'. Pass the "
         "components of one of its lists."},
        {"a dose reordered in a compartment", [&] { call("reorder", c, dose); },
         "Velorin:InvalidReorderTarget: No list of compartment 'c' that can be reordered holds repeat dose 'd'. "
         "Pass the components of one of its lists."},
        {"a held law pasted", [&] { call("Velorin.internal.paste", law, model, pasteData("")); },
         "Velorin:InvalidObject: Cannot paste the kinetic law of reaction 'r': it already has a parent or is "
         "listed twice. Paste a fresh copy of it."},
        {"a paste whose parameter a rule's call would read",
         [&] {
             // The rule calls the function exp, and a parameter of that name in the same model
             // would take the name over. The row makes its own target model, so the rule does not
             // affect the other rows.
             const kxArray target = call("Velorin.Model", "t");
             call("addrule", target, "x = exp(2)");
             call("Velorin.internal.paste", copies(call("addparameter", other, "exp")), target, pasteData(""));
         },
         "Velorin:CopyHidesFunction: Pasting parameter 'exp' into model 't' would make rule 'x = exp(2)' read its "
         "calls of the function 'exp' as parameter 'exp', which would answer to that name there, so nothing was "
         "pasted. Give parameter 'exp' another name, or change rule 'x = exp(2)' so that it no longer calls 'exp'."},
        {"a species pasted onto a dose", [&] { call("Velorin.internal.paste", copies(species), dose, pasteData("c")); },
         "Velorin:InvalidObject: Species 'A' cannot be pasted onto repeat dose 'd'. Paste it onto a model or a "
         "compartment."},
        {"a second law", [&] { call("addkineticlaw", reaction, "MassAction"); },
         "Velorin:KineticLawAlreadyExists: There is a kinetic law on reaction 'r' already. Delete it first, or "
         "change its KineticLawName."},
        {"a move to another model", [&] { call("move", p, other); },
         "Velorin:CannotMoveComponentBetweenModels: Cannot move parameter 'p' to another model. Use copyobj "
         "instead."},
        {"a move onto a taken name", [&] { call("move", p, law); },
         "Velorin:NamingConflictOnMove: The name 'p' is taken at the destination. Rename parameter 'p' first, or "
         "move it with the option 'force'."},
        {"a component of no model", [&] { call("findUsages", copies(p)); },
         "Velorin:InvalidObject: Cannot use parameter 'p' here. Pass a component that belongs to a model."},
    };
    // The label is printed with a mismatch, since the loop gives no other hint of which row
    // failed.
    for (const auto& mistake : cases) EXPECT_EQ(errorTextOf(mistake.action), mistake.text) << mistake.what;

    // Deleting a species in use gives a warning and leaves the species in place. The next check
    // depends on that: the compartment is kept because it still holds species 'A', which reaction
    // 'r' uses.
    EXPECT_THAT(warningTextsOf([&] { call("delete", species); }),
                testing::ElementsAre("Velorin:DELETE_SPECIES_BEING_USED: Species 'A' is used by reaction 'r'. "
                                     "Remove it from the reaction first."));
    EXPECT_THAT(warningTextsOf([&] { call("delete", c); }),
                testing::ElementsAre("Velorin:ZB_DELETE_COMPARTMENT_SPECIES_BEING_USED: Compartment 'c' was not "
                                     "deleted: its species 'A' is used by reaction 'r'. Remove it from the reaction "
                                     "first."));
}

// A refused copy of a reaction names the reaction, not the kind of the code.
TEST(ComponentWords, NameARefusedCopyByItsReaction) {
    const kxArray model = call("Velorin.Model", "m");
    call("addcompartment", model, "cell");
    // The rate uses both the species and the compartment by name, and the compartment's name is
    // the one that clashes.
    const kxArray reaction = call("addreaction", model, "cell.A -> null", "Name", "r", "ReactionRate", "A*cell");
    const kxArray away = call("Velorin.Model", "away");
    // In this model 'cell' is a species, inside compartment 'x'. The copied rate 'A*cell' would
    // read it in place of the compartment, so the copy must be refused as a whole.
    call("addspecies", call("addcompartment", away, "x"), "cell");
    EXPECT_EQ(errorTextOf([&] { call("copyobj", reaction, away); }),
              "Velorin:CopiedRateNameHidden: Nothing was copied: the rate of reaction 'r' names compartment 'cell', "
              "but in model 'away' a species of that name would answer to it. Rename the compartment or the species "
              "first.");
}

// Bytes that give two compartments one name in one place, or put one in two places, are refused by naming it.
TEST(ComponentWords, NameWhatStoredDataGetsWrong) {
    const kxArray handle = call("Velorin.Model", "m");
    call("addcompartment", handle, "c");
    call("addcompartment", handle, "d");
    // Renames the second compartment, 'd', directly on the native object, so that the model holds
    // two compartments called 'c' when it is saved.
    native<qelcos::Model>(handle).getCompartments()[1]->setNameInternal(u"c");
    const kxArray bytes = call("Velorin.internal.serialize", handle);
    EXPECT_EQ(errorTextOf([&] { call("Velorin.internal.deserialize", bytes); }),
              "Velorin:InvalidObject: The stored data gives compartment 'c' the name of another in the same place. "
              "Copy or save it again.");

    const qelcos::BoundPtr<qelcos::Compartment> outer(std::make_unique<qelcos::Compartment>());
    const qelcos::BoundPtr<qelcos::Compartment> inner(std::make_unique<qelcos::Compartment>());
    outer->setNameInternal(u"outer");
    // Outer now holds inner, so giving outer to inner would close a circle. The message names the
    // compartment being placed, 'outer', not the one that was to receive it.
    outer->setCompartments({inner.get()});
    EXPECT_EQ(errorTextOf([&] { inner->setCompartments({outer.get()}); }),
              "Velorin:InvalidObject: The stored data puts compartment 'outer' in two places or inside itself. Copy "
              "or save it again.");
}

}  // namespace
