/*
 * Gives rules, events and observables both sound and broken expressions and compares the
 * identifiers of the reported problems with an expected list, order and repeats included. The
 * problems are not thrown: they gather in a collector that is alive while the check runs. The
 * fixture's model holds a species `A` and a parameter `k`, so another name resolves only if the
 * test adds it.
 */
#include <gmock/gmock.h>

#include "core/QuantityComponent.h"
#include "reactions/Event.h"
#include "reactions/Observable.h"
#include "reactions/Rule.h"
#include "support/Session.h"
#include "toolbox/qelError.h"

namespace {

using namespace session;
using qelcos::Observable;
using Problems = std::vector<std::string>;

/// The identifiers, without their product name, of what `verify` reports.
Problems problemsOf(const auto& verify) {
    // The collector has to exist before `verify` runs, or the problems would not reach it.
    qel::StackedErrorCollector collector;
    verify();
    Problems problems;
    // `Velorin:RuleBadLHSToken` becomes `RuleBadLHSToken`. An identifier without a colon stays
    // whole, because `npos + 1` wraps to 0.
    for (const auto& error : collector.errors)
        problems.push_back(error.identifier.substr(error.identifier.find(':') + 1));
    return problems;
}

class Verification : public testing::Test {
protected:
    ~Verification() override { call("delete", model); }

    // Members are initialised in the order of their declaration, so the model has to come before
    // what is added to it.
    const kxArray model = call("Velorin.Model", "m");
    const kxArray species = call("addspecies", model, "A");
    const kxArray constant = call("addparameter", model, "k");
};

TEST_F(Verification, Rules) {
    // Every unresolved name counts, so `x + y` gives the same problem twice. A target is judged
    // apart: in `x = A(2) + y`, `x` gives `RuleBadLHSToken` and `y` alone gives
    // `RuleObjectDoesNotResolve`.
    const std::tuple<const char*, const char*, Problems> cases[] = {
        {"A - exp(k)*time", "algebraic", {}},
        {"A = k", "algebraic", {"AlgebraicRuleCannotParse"}},
        {"exp(1)", "algebraic", {"AlgebraicRuleCannotParse"}},
        {"A(1) + x + y", "algebraic", {"AlgebraicRuleSubsref", "RuleObjectDoesNotResolve", "RuleObjectDoesNotResolve"}},
        {"k = A", "initialAssignment", {}},
        {"k = A", "rate", {"RuleConstantLHSToken"}},
        {"A + 1", "rate", {"InvalidAssignmentSyntax"}},
        {"x = A(2) + y",
         "repeatedAssignment",
         {"AssignmentRuleSubsref", "RuleObjectDoesNotResolve", "RuleBadLHSToken"}},
    };
    for (const auto& [text, type, expected] : cases) {
        const auto& rule = native<qelcos::Rule>(call("addrule", model, text, type));
        EXPECT_EQ(problemsOf([&] { rule.verifyRuleSyntax(); }), expected) << type << ": " << text;
    }
}

TEST_F(Verification, Events) {
    // The trigger is checked first, so its problems lead each list. In the last case the trigger
    // is sound, and the four problems come from `k`, `A(1)`, `x` and `y` in the functions.
    const std::tuple<const char*, kxArray, Problems> cases[] = {
        {"time > k", cell("A = k"), {}},
        {"A >", cell(), {"EventTriggerCannotParse", "NoEventFcns"}},
        {"A(1) > x", cell("A"), {"EventTriggerSubsref", "EventObjectDoesNotResolve", "InvalidEventFcnSyntax"}},
        {"A > 1",
         cell("k = 1", "x = A(1) + y"),
         {"EventFcnConstantLHSToken", "EventFcnSubsref", "EventFcnBadLHSToken", "EventObjectDoesNotResolve"}},
    };
    for (const auto& [trigger, functions, expected] : cases) {
        const auto& event = native<qelcos::Event>(call("addevent", model, trigger, functions));
        const auto verify = [&] {
            event.verifyTrigger();
            event.verifyTransitionFunction();
        };
        EXPECT_EQ(problemsOf(verify), expected) << trigger;
    }
}

TEST_F(Verification, Observables) {
    const auto& active = native<Observable>(call("addobservable", model, "active", "A"));
    call("addobservable", model, "inactive", "A");
    auto& self = native<Observable>(call("addobservable", model, "self", "A"));
    // Positions count from 0. `inactive` is left out of them on purpose, and `k` is in neither
    // list, which is what the last case below reports.
    const Observable::Positions states{{&native<qelcos::QuantityComponent>(species), 3}};
    const Observable::Positions observables{{&active, 0}};

    const std::pair<const char16_t*, Problems> cases[] = {
        {u"", {"EmptyObservable"}},
        {u"A +", {"CannotParseObservable"}},
        {u"x + self", {"ObservableObjectDoesNotResolve", "ObservableReferencesSelf"}},
        {u"k + inactive", {"ObservableReferencesInactiveObservable", "ObservableUnloggedComponent"}},
    };
    for (const auto& [text, expected] : cases) {
        self.setExpressionString(text);
        EXPECT_EQ(problemsOf([&] { EXPECT_FALSE(self.verifyExpression(states, observables).functionHandle); }),
                  expected);
    }

    // A state may be indexed here, unlike in a rule. Positions 3 and 0 turn into the cell indices
    // 4 and 1 of the function's text.
    self.setExpressionString(u"2*A(1) + [active]*A");
    const auto result = self.verifyExpression(states, observables);
    ASSERT_TRUE(result.valid);
    EXPECT_EQ(result.referencedObservables, std::set<std::uint64_t>{0});
    EXPECT_EQ(call("func2str", *result.functionHandle),
              value("@(time,STATES_,OBSERVABLES_) 2*STATES_{4}(1) + OBSERVABLES_{1}*STATES_{4}"));

    // The expression itself uses `STATES_`, so the argument gains an underscore to stay distinct.
    // The handle is made without verification, and the unresolved name stays in it as text.
    self.setExpressionString(u"A + STATES_");
    EXPECT_EQ(call("func2str", self.createFunctionHandle(states, observables)),
              value("@(time,STATES__,OBSERVABLES_) STATES__{4} + STATES_"));
}

TEST_F(Verification, ObservablesInACircle) {
    // A circle that leads into a second one, a chain into the first, and one that names itself.
    const std::pair<const char*, const char*> expressions[] = {
        {"a", "b + A"}, {"b", "2*a + c"}, {"c", "d"}, {"d", "e"}, {"e", "c*self"}, {"into", "a"}, {"self", "self"}};
    std::vector<Observable*> observables;
    for (const auto& [name, text] : expressions) {
        observables.push_back(&native<Observable>(call("addobservable", model, name, text)));
    }
    qel::StackedErrorCollector collector;
    // `a` and `b` name each other, and `c`, `d` and `e` form a ring. The link from `b` to `c` does
    // not join the two, as nothing leads back. `into` is in no circle, and `self`, which names
    // just itself, is not reported here.
    Observable::reportCycles(observables);
    std::vector<std::pair<std::string, std::string>> problems;
    for (const auto& error : collector.errors) problems.emplace_back(error.identifier, fl::i18n::to_string(error.text));
    EXPECT_THAT(
        problems,
        testing::ElementsAre(
            testing::Pair("Velorin:ObservableReferencesSelf", testing::StartsWith("Observables a, b refer")),
            testing::Pair("Velorin:ObservableReferencesSelf", testing::StartsWith("Observables c, d, e refer"))));
}

}  // namespace
