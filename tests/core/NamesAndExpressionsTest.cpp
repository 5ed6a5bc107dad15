/*
 * Checks how names and formulas are read and rewritten, and how a model's symbol table and
 * listener lists keep up while components are added, renamed and deleted. The early tests work on
 * objects made on the spot, with a component bound by hand where a name needs a meaning. Those
 * that build a model do so through call, compare the native objects behind the handles, and delete
 * the model at the end. Table tests keep one reference to the table across the edits, so each
 * check sees what the edits themselves left there.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/AssignmentExpression.h"
#include "core/ComponentType.h"
#include "core/DefaultNames.h"
#include "core/DisplayName.h"
#include "core/SymbolTable.h"
#include "core/SymbolTableListener.h"
#include "host/Text.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "support/Session.h"

namespace qelcos {
namespace {

using fl::i18n::to_string;
using Tokens = Expression::TokenSet;

Tokens tokensOf(const Expression& expression, bool includeHostFunctions = true) {
    Tokens tokens;
    expression.fillSetWithTokens(tokens, includeHostFunctions);
    return tokens;
}

TEST(DisplayName, GivesEveryReadingOfAText) {
    // The expected parts are the two names around the dot, then the text as a single name, all
    // without brackets. A bare c.s can be read both ways and fills all three. Brackets around
    // either half settle it as a pair, and a second bare dot, as in a.b.c, leaves just the single
    // name. Misplaced brackets or an empty text leave all three empty.
    const std::pair<std::u16string, ParsedDisplayName> cases[] = {
        {u"k 1", {u"", u"", u"k 1"}},
        {u"[k1]", {u"", u"", u"k1"}},
        {u"c.s", {u"c", u"s", u"c.s"}},
        {u"[my c].[s 1]", {u"my c", u"s 1", u""}},
        {u"[a.b].c", {u"a.b", u"c", u""}},
        {u"c.[s.1]", {u"c", u"s.1", u""}},
        {u"µ.[\U0001F9EA]", {u"µ", u"\U0001F9EA", u""}},
        {u"a.b.c", {u"", u"", u"a.b.c"}},
        {u".s", {u"", u"", u".s"}},
        {u"c.", {u"", u"", u"c."}},
        {u"a[b]", {}},
        {u"[a]b", {}},
        {u"[]", {}},
        {u"[a", {}},
        {u"", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseDisplayName(text), expected) << to_string(text);
}

TEST(ComponentType, ConvertsOnlyTheKindsThatHaveAWord) {
    EXPECT_EQ(getCompEnumTypeFromString(u"observable"), bcomptype::Observable);
    for (const auto* text : {u"Species", u"configset", u"specie", u""}) {
        EXPECT_EQ(getCompEnumTypeFromString(text), bcomptype::Unknown);
    }
    EXPECT_STREQ(getCompStringTypeFromEnum(bcomptype::Compartment), "compartment");
    EXPECT_EQ(getCompStringTypeFromEnum(bcomptype::RepeatDose), nullptr);
}

TEST(MathExpression, KeepsItsTextAndFindsItsTokens) {
    // stored is the text as kept: outer blanks go, inner ones and brackets stay. The tokens are in
    // canonical form, so [k2] and k2 count once, [c].[s] becomes c.s, and [s 1] keeps the brackets
    // that its blank needs. A text that does not parse is kept but yields no tokens.
    const struct {
        std::u16string text, stored;
        bool valid;
        Tokens tokens;
    } cases[] = {
        {u" k1*[s 1] + [k2]/k2 ", u"k1*[s 1] + [k2]/k2", true, {u"k1", u"[s 1]", u"k2"}},
        {u"[c].[s]*exp(-time)", u"[c].[s]*exp(-time)", true, {u"c.s", u"exp", u"time"}},
        {u"[b]*[a]+[b]*[c d]*[e]", u"[b]*[a]+[b]*[c d]*[e]", true, {u"a", u"b", u"[c d]", u"e"}},
        {u"k1 +* s", u"k1 +* s", false, {}},
        {u"[k", u"[k", false, {}},
        {u"  ", u"", false, {}},
    };
    for (const auto& [text, stored, valid, tokens] : cases) {
        SCOPED_TRACE(to_string(text));
        const MathExpression expression(text);
        EXPECT_EQ(expression.getExpressionString(), stored);
        EXPECT_EQ(expression.isSyntacticallyValid(), valid);
        EXPECT_EQ(tokensOf(expression), tokens);
    }
}

TEST(MathExpression, TellsComponentsFromFunctionsAndUnknownNames) {
    Parameter parameter;
    MathExpression expression(u"sin(1)*exp(time)*x(2)*y");
    expression.setResolvedComponent(u"[sin]", &parameter);

    Tokens unresolved;
    expression.fillUnresolvedTokens(unresolved);
    // exp and time have a meaning without any component, and sin has one bound, which leaves x and
    // y. Writing x like a call does not make it a function.
    EXPECT_EQ(unresolved, (Tokens{u"x", u"y"}));
    EXPECT_EQ(tokensOf(expression, false), (Tokens{u"sin", u"time", u"x", u"y"}));
    EXPECT_EQ(expression.getSubsrefedComponentNames(), Tokens{u"sin"});
}

TEST(MathExpression, SubstituteLeavesATextThatDoesNotParse) {
    MathExpression expression(u"k*s");
    expression.reset(u"k +* s");
    // k was a token of the text before the reset. A plain search would turn the new text into k2
    // +* s, but it does not parse, so it has to stay as it is.
    expression.substitute({{u"k", u"k2"}});
    EXPECT_EQ(expression.getExpressionString(), u"k +* s");
}

TEST(AssignmentExpression, SubstituteForgetsResolutionsAndCollisions) {
    Parameter parameter;
    AssignmentExpression assignment(u" k=[k]+ c.[s]*kk ");
    assignment.setResolvedComponent(u"kk", &parameter);
    assignment.addCollisionToken(u"k");

    // The keys are canonical tokens: k also replaces [k], and c.s also replaces c.[s]. Whole
    // tokens are matched, so kk keeps its name.
    assignment.substitute({{u"k", u"[my k]"}, {u"c.s", u"d.s"}});
    EXPECT_EQ(assignment.getExpressionString(), u"[my k] = [my k]+ d.s*kk");
    // kk was not replaced, yet its binding is gone as well, so names have to be resolved again
    // after a substitution.
    EXPECT_FALSE(assignment.isComponentUsed(&parameter));
    EXPECT_THAT(assignment.getCollisionTokens(), testing::IsEmpty());
}

TEST(AssignmentExpression, JudgesItsLeftSide) {
    using enum AssignmentExpression::LhsStatus;
    Parameter constant;
    // strict is the verdict with constants refused, allowingConstants the one with them accepted.
    // For 2*k = 1 the first still reports Constant, and the form of the left side shows in the
    // second. A lone k has an acceptable left side although the whole is no valid assignment, so
    // neither check stands in for the other.
    const struct {
        std::u16string text;
        bool valid;
        AssignmentExpression::LhsStatus strict, allowingConstants;
    } cases[] = {
        {u"k = 1", true, Constant, Valid}, {u"2*k = 1", false, Constant, Invalid}, {u"x = k", true, Invalid, Invalid},
        {u"= k", false, Invalid, Invalid}, {u"k", false, Constant, Valid},
    };
    for (const auto& [text, valid, strict, allowingConstants] : cases) {
        SCOPED_TRACE(to_string(text));
        AssignmentExpression assignment(text);
        assignment.setResolvedComponent(u"k", &constant);
        EXPECT_EQ(assignment.isSyntacticallyValid(), valid);
        EXPECT_EQ(assignment.validateLHSAssignmentVariable(false), strict);
        EXPECT_EQ(assignment.validateLHSAssignmentVariable(true), allowingConstants);
    }
}

TEST(SymbolTable, FindsNoClashForAParameterOfALawWithoutAReaction) {
    // A law without a reaction gives the check no scope to compare k against, so it has to return
    // quietly rather than follow the absent parent.
    const SymbolTable table(nullptr, nullptr);
    const KineticLaw law;
    EXPECT_NO_THROW(table.errorIfDuplicateName(u"k", bcomptype::Parameter, &law));
}

TEST(SymbolTable, FilesEveryKindUnderTheKeyThatItsComponentWrites) {
    using session::call;
    const kxArray model = call("Velorin.Model", "m");
    const kxArray compartment = call("addcompartment", model, "my cell");
    const kxArray reaction = call("addreaction", model, "[my cell].[free drug] -> null", "Name", "r 1");
    // Every name holds a blank, so a key filed with other bracketing than the component writes
    // would be missed. k 3 sits in a reaction's law and k 4 in the model, which covers both homes
    // of a parameter.
    const std::vector<kxArray> filed{compartment,
                                     call("addspecies", compartment, "free drug 2"),
                                     reaction,
                                     call("addparameter", call("addkineticlaw", reaction, "Unknown"), "k 3"),
                                     call("addparameter", model, "k 4"),
                                     call("addobservable", model, "o 5", "1"),
                                     call("addvariant", model, "v 6"),
                                     call("adddose", model, "d 7", "schedule"),
                                     call("addconfigset", model, "c 8")};
    const SymbolTable& table = *session::native<Model>(model).getSymbolTable();
    // The namespace is worked out from the component, and the address is compared, so an equal key
    // of some other component does not pass.
    const auto expectFiled = [&](const ModelComponent& component) {
        const auto id = SymbolTable::getNamespaceIdForComponent(component);
        EXPECT_EQ(table.findByQualifiedKey(component.getQualifiedKey(), id), &component)
            << to_string(component.getQualifiedKey());
    };
    for (const kxArray& handle : filed) expectFiled(session::native<ModelComponent>(handle));

    // A species' key begins with its compartment's, which a rename of the compartment changes, and an equation
    // finds the species that it names under the new one rather than adding another.
    const auto& species = session::native<Compartment>(compartment).getSpecies();
    for (const char* name : {"cell", "the cell"}) {
        call("set", compartment, "Name", name);
        const std::string quoted =
            std::string(name).find(' ') == std::string::npos ? name : "[" + std::string(name) + "]";
        const std::size_t before = species.size();
        // The left side names a species that is there and the right side one that is not, so the
        // count grows by one: from 2 to 3 for cell, then to 4 for the cell. Growth by two would
        // mean that free drug was not found under the new compartment name.
        call("addreaction", model, quoted + ".[free drug] -> " + quoted + ".[bound " + name + "]");
        EXPECT_EQ(species.size(), before + 1) << name;
        for (const Species* one : species) expectFiled(*one);
    }
    call("delete", model);
}

TEST(SymbolTable, FindsEveryKeyThatStaysWhateverTheOrderOfDeletions) {
    using session::call;
    // Enough names to fill three slots in four of the table, so that their probe runs are long and overlap.
    constexpr int kNames = 190;
    const kxArray model = call("Velorin.Model", "m");
    std::vector<kxArray> parameters;
    for (int i = 0; i < kNames; ++i) parameters.push_back(call("addparameter", model, "k" + std::to_string(i)));
    const SymbolTable& table = *session::native<Model>(model).getSymbolTable();
    const auto found = [&](int i) {
        return table.findByQualifiedKey(u"k" + fl::i18n::to_ustring(std::to_string(i)),
                                        SymbolTable::NamespaceId::ModelParameters);
    };
    std::vector<bool> alive(kNames, true);
    // Every third name, then the next of each three, then the rest.
    for (const int offset : {2, 1, 0}) {
        for (int i = offset; i < kNames; i += 3) {
            call("delete", parameters[i]);
            alive[i] = false;
        }
        // All names are looked up after each round, not just the deleted ones: a removal that cuts
        // a probe run short would hide a name that is still there.
        for (int i = 0; i < kNames; ++i) EXPECT_EQ(found(i) != nullptr, alive[i]) << "k" << i << ", " << offset;
    }
    call("delete", model);
}

TEST(SymbolTable, FindsSpeciesByTheirPlainNameAfterTheEarliestNamesakeLeaves) {
    using session::call;
    // Names too long to be kept within a string, so that a key left over from a species that has gone reads wrong.
    constexpr int kNames = 100;
    const kxArray model = call("Velorin.Model", "m");
    std::vector<std::vector<kxArray>> species(3);
    for (const char* name : {"a", "b", "c"}) {
        const kxArray compartment = call("addcompartment", model, name);
        for (int i = 0; i < kNames; ++i)
            species[*name - 'a'].push_back(call("addspecies", compartment, "species" + std::to_string(i)));
    }
    const SymbolTable& table = *session::native<Model>(model).getSymbolTable();
    // The name has no compartment here. The result tells no match, where found is false, from
    // several matches, where found is true but component is null.
    const auto match = [&](int i) { return table.findSpecies(u"species" + fl::i18n::to_ustring(std::to_string(i))); };
    // The earliest of each name leaves first, then every other name goes altogether.
    for (const kxArray& earliest : species[0]) call("delete", earliest);
    // Odd numbers lose their last two species here, while even ones keep one in b and one in c.
    for (int i = 1; i < kNames; i += 2) {
        call("delete", species[1][i]);
        call("delete", species[2][i]);
    }
    for (int i = 0; i < kNames; ++i) {
        const auto [found, component] = match(i);
        EXPECT_EQ(found, i % 2 == 0) << "species" << i;
        EXPECT_EQ(component, nullptr) << "species" << i;
    }
    // Now each even name has a single owner, in c, so the lookup has to give that species instead
    // of null.
    for (int i = 0; i < kNames; i += 2) call("delete", species[1][i]);
    for (int i = 0; i < kNames; ++i) {
        const ModelComponent* left = i % 2 == 0 ? &session::native<ModelComponent>(species[2][i]) : nullptr;
        EXPECT_EQ(match(i).component, left) << "species" << i;
    }
    call("delete", model);
}

TEST(SymbolTable, FindsEachSpeciesByItsKeyWhicheverOfItsNamesakesCameFirst) {
    using session::call;
    const kxArray model = call("Velorin.Model", "m");
    const kxArray a = call("addcompartment", model, "a");
    const kxArray b = call("addcompartment", model, "b");
    // Each compartment has the first species of one name, and the second of the other.
    std::map<std::string, kxArray> species;
    for (const std::string key : {"b.t", "a.s", "b.s", "a.t"}) {
        species[key] = call("addspecies", key[0] == 'a' ? a : b, key.substr(2));
    }
    const SymbolTable& table = *session::native<Model>(model).getSymbolTable();
    // Looks up a fixed list of keys and returns those found, in the order that the dump has to
    // show too. Bare names, a bare compartment and an unknown species should miss, as should c's
    // keys until a compartment takes that name.
    const auto keys = [&] {
        std::vector<std::string> found;
        for (const char* key : {"a.s", "a.t", "b.s", "b.t", "c.s", "c.t", "s", "a", "a.", "a.u"}) {
            const ModelComponent* component =
                table.findByQualifiedKey(fl::i18n::to_ustring(key), SymbolTable::NamespaceId::Species);
            if (!component) continue;
            EXPECT_EQ(to_string(component->getQualifiedKey()), key);
            found.emplace_back(key);
        }
        // The dump lists each species once, under its key.
        std::vector<std::string> dumped;
        // Held in a variable, since the rows looped over belong to the sections, which have to
        // outlive the loop.
        const auto sections = table.dump();
        for (const auto& row : sections.front().rows) {
            if (std::string_view(row.type) == "pqn") dumped.push_back(to_string(std::u16string(row.symbol)));
        }
        EXPECT_EQ(dumped, found);
        return found;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(), (Keys{"a.s", "a.t", "b.s", "b.t"}));
    EXPECT_ANY_THROW(call("addspecies", a, "s"));
    EXPECT_ANY_THROW(call("addspecies", b, "t"));

    // Once the earliest of a name leaves, its namesake stays found, and a newcomer of the name follows it.
    call("delete", species["b.t"]);
    call("delete", species["a.s"]);
    EXPECT_EQ(keys(), (Keys{"a.t", "b.s"}));
    EXPECT_EQ(table.findSpecies(u"t").component, &session::native<ModelComponent>(species["a.t"]));
    // The newcomers stand behind b.s and a.t, so the first of each name is now in the other
    // compartment than at the start.
    call("addspecies", a, "s");
    call("addspecies", b, "t");
    EXPECT_EQ(keys(), (Keys{"a.s", "a.t", "b.s", "b.t"}));

    // A renamed compartment's species take its new name, whichever were first of theirs.
    call("set", b, "Name", "c");
    EXPECT_EQ(keys(), (Keys{"a.s", "a.t", "c.s", "c.t"}));
    // The name b is free for this since the former b has become c; the other order would make the
    // two compartments clash.
    call("set", a, "Name", "b");
    EXPECT_EQ(keys(), (Keys{"b.s", "b.t", "c.s", "c.t"}));
    call("delete", model);
}

// Rates that name two constants put their reactions in two long lists of listeners. A reaction keeps its place in
// the list that took it first, and the other list files it itself. F's list is long before any rate names E, so its
// early users keep their places there and E files them; the two lists' places differ, since E has fewer users.
TEST(ComponentListeners, StayInTheOrderTheyCameInTwoLongListsAtOnce) {
    using session::call;
    constexpr int kReactions = 180;
    constexpr int kFirstToNameE = 60;
    const kxArray model = call("Velorin.Model", "m");
    const kxArray e = call("addparameter", model, "E");
    const kxArray f = call("addparameter", model, "F");
    std::vector<kxArray> reactions;
    std::vector<int> listeningToE;
    std::vector<int> listeningToF;
    // For 0 this gives F*S0, for 60 E*F*S60 and for 61 F*E*S61, so from 60 on each constant is the
    // first one named in half of the rates.
    const auto rate = [](int i) {
        return (i < kFirstToNameE ? "F*S" : i % 2 == 0 ? "E*F*S" : "F*E*S") + std::to_string(i);
    };
    for (int i = 0; i < kReactions; ++i) {
        const std::string n = std::to_string(i);
        reactions.push_back(call("addreaction", model, "S" + n + " -> P" + n, "ReactionRate", rate(i)));
        if (i >= kFirstToNameE) listeningToE.push_back(i);
        listeningToF.push_back(i);
    }
    // Compares the listeners' holders by address and in sequence, so one out of place fails just
    // as a missing one does. The expected reactions must still exist, as their handles are
    // followed.
    const auto expectListeners = [&](const kxArray& constant, const std::vector<int>& expected, const char* step) {
        std::vector<const ModelComponent*> holders;
        for (const SymbolTableListener* listener : session::native<ModelComponent>(constant).getListeners())
            holders.push_back(&listener->getHolder());
        std::vector<const ModelComponent*> reactionsExpected;
        for (const int i : expected) reactionsExpected.push_back(&session::native<ModelComponent>(reactions[i]));
        EXPECT_EQ(holders, reactionsExpected) << step;
    };
    expectListeners(e, listeningToE, "added");
    expectListeners(f, listeningToF, "added");

    // Every third reaction goes; some others leave E, and join it again at the end.
    for (int i = 0; i < kReactions; i += 3) call("delete", reactions[i]);
    // The expected lists shrink by the same rule as the deletions: E's from 120 to 80, F's from
    // 180 to 120.
    std::erase_if(listeningToE, [](int i) { return i % 3 == 0; });
    std::erase_if(listeningToF, [](int i) { return i % 3 == 0; });
    // Multiples of 3 are passed over because those reactions are gone. The first to leave are 61,
    // 71 and 76.
    const auto leaving = [](int i) { return i >= kFirstToNameE && i % 5 == 1 && i % 3 != 0; };
    for (int i = 0; i < kReactions; ++i) {
        // F stays in the new rate, so these reactions keep their places in F's list while they
        // leave E's; the later checks of F count on it.
        if (leaving(i)) call("set", reactions[i], "ReactionRate", "F*S" + std::to_string(i));
    }
    std::erase_if(listeningToE, leaving);
    expectListeners(e, listeningToE, "left");
    for (int i = 0; i < kReactions; ++i) {
        if (!leaving(i)) continue;
        call("set", reactions[i], "ReactionRate", rate(i));
        listeningToE.push_back(i);
    }
    expectListeners(e, listeningToE, "joined again");
    expectListeners(f, listeningToF, "joined again");

    // The users of a renamed constant leave it and join it again in their order.
    call("rename", e, "E2");
    call("rename", f, "F2");
    expectListeners(e, listeningToE, "renamed");
    expectListeners(f, listeningToF, "renamed");

    // Those that joined again are found in both lists as they go.
    const auto going = [&](int i) { return leaving(i) || (i % 4 == 1 && i % 3 != 0); };
    for (int i = 0; i < kReactions; ++i) {
        if (going(i)) call("delete", reactions[i]);
    }
    std::erase_if(listeningToE, going);
    std::erase_if(listeningToF, going);
    expectListeners(e, listeningToE, "deleted");
    expectListeners(f, listeningToF, "deleted");
    call("delete", model);
}

/// Default names taken one after another, counting the candidates that are tried.
struct DefaultNaming {
    DefaultNames names;
    Tokens taken;
    int tries = 0;

    std::string take() {
        const std::u16string name = names.next([&](const std::u16string& candidate) {
            ++tries;
            return taken.contains(candidate);
        });
        taken.insert(name);
        names.noteTaken(name);
        return to_string(name);
    }
};

TEST(DefaultNames, StartsAgainWithoutTryingTakenNamesAgain) {
    DefaultNaming naming;
    // Added without telling names, so it comes to light by being tried and turned down.
    naming.taken.insert(u"Reaction_2");
    for (const char* expected : {"Reaction_1", "Reaction_3", "Reaction_4"}) EXPECT_EQ(naming.take(), expected);

    naming.taken.erase(u"Reaction_3");
    naming.names.noteFreed(u"Reaction_3");
    EXPECT_EQ(naming.take(), "Reaction_5");

    naming.names.restart();
    naming.tries = 0;
    for (const char* expected : {"Reaction_3", "Reaction_6"}) EXPECT_EQ(naming.take(), expected);
    // One try for each name: restart brought back the freed 3, while 1, 2, 4 and 5 were not asked
    // about again, not even 2, which was found taken by a try.
    EXPECT_EQ(naming.tries, 2);
}

TEST(DefaultNames, OffersAgainTheNamesOfAdditionsThatFailed) {
    DefaultNaming naming;
    const auto offerOnly = [&] {
        return to_string(naming.names.next([&](const std::u16string& name) { return naming.taken.contains(name); }));
    };
    for (const char* expected : {"Reaction_1", "Reaction_2"}) EXPECT_EQ(offerOnly(), expected);
    EXPECT_EQ(naming.take(), "Reaction_3");
    // 2 is reported as freed and 1 is not. After the restart both are offered again, so a name
    // that was offered but not noted as taken is not lost.
    naming.names.noteFreed(u"Reaction_2");

    naming.names.restart();
    for (const char* expected : {"Reaction_1", "Reaction_2", "Reaction_4"}) EXPECT_EQ(naming.take(), expected);
}

TEST(DefaultNames, ReadsANumberOnlyFromANameOfTheDefaultForm) {
    // Each would read as the taken 3 if it were misread, and would then be tried again.
    for (const std::u16string odd : {u"Reaction_03", u"Reaction_3x", u"Reaction_+3", u"reaction_3", u"Reaction_\u0663",
                                     u"Reaction_18446744073709551619", u"Reaction_"}) {
        DefaultNaming naming;
        for (int i = 0; i < 4; ++i) naming.take();
        // The long number is 2 to the power of 64 plus 3, which wraps to 3 in 64 bits, and the
        // escaped character is a digit three of another script.
        naming.names.noteFreed(odd);
        naming.names.restart();
        naming.tries = 0;
        EXPECT_EQ(naming.take(), "Reaction_5") << to_string(odd);
        // If 3 had been read, it would be tried first and turned down, and the name would still be
        // Reaction_5; the number of tries is what gives it away.
        EXPECT_EQ(naming.tries, 1) << to_string(odd);
    }
}

}  // namespace
}  // namespace qelcos
