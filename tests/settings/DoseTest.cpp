/*
 * Follows doses from their properties to the numbers and indices that a simulation uses. The
 * scheduler tests need no model: a dose hands out a scheduler, which turns constants and values
 * given later into times, amounts and rates. The tests with a model cover verification, parameter
 * values, the places of components in the compiled system, and the changes that call for
 * compiling. Problems are either gathered by a collector or thrown as one error, and each kind has
 * its own helper.
 */
#include <gmock/gmock.h>

#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "settings/RepeatDose.h"
#include "settings/ScheduleDose.h"
#include "support/Session.h"
#include "toolbox/qelError.h"

namespace qelcos {
namespace {

using namespace session;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Field = Dose::Field;
using Numbers = std::vector<double>;

// The factors differ so that a mixed-up unit shows in the result.
constexpr Dose::UnitFactors kFactors{.amount = 10, .time = 60, .rate = 2};

std::vector<qel::StackedError> problemsOf(const auto& verification) {
    qel::StackedErrorCollector collector;
    // The returned flag and the collected problems must agree: true exactly when nothing was
    // reported.
    const bool valid = verification();
    EXPECT_EQ(valid, collector.errors.empty());
    return collector.errors;
}

MATCHER_P2(IsProblem, identifier, word, "") {
    return arg.identifier == identifier && testing::Value(fl::i18n::to_string(arg.text), HasSubstr(word));
}

TEST(RepeatScheduler, GivesOneDoseMoreThanItsRepeatCount) {
    // A count of 3 gives four doses, and 0 still gives one. An interval of 0 gives a single dose
    // whatever the count. A count of 0.5 gives doses at 10 and 12, and -1 gives none.
    const struct {
        double interval, repeatCount;
        Numbers times;
    } cases[] = {{2, 3, {10, 12, 14, 16}}, {2, 0, {10}}, {0, 5, {10}}, {2, 0.5, {10, 12}}, {2, -1, {}}};

    const auto scheduler = RepeatDose().getDoseScheduler({}, std::nullopt);
    for (const auto& [interval, repeatCount, times] : cases) {
        // The values start afresh for each case, so the rate is unset at first; the schedule then
        // has no rates at all, rather than zeros.
        Dose::ComponentInfo<double> values;
        values[Field::StartTime] = 10;
        values[Field::Amount] = 7;
        values[Field::Interval] = interval;
        values[Field::RepeatCount] = repeatCount;
        EXPECT_EQ(scheduler->schedule(values).times, times);
        EXPECT_EQ(scheduler->schedule(values).amounts, Numbers(times.size(), 7));
        EXPECT_THAT(scheduler->schedule(values).rates, IsEmpty());
        values[Field::Rate] = 3;
        EXPECT_EQ(scheduler->schedule(values).rates, Numbers(times.size(), 3));
    }
}

TEST(RepeatScheduler, HoldsTheNumbersInModelUnitsAndNeedsAnIndexForEachName) {
    RepeatDose dose;
    dose.setEventMode(u"continue");
    dose.setAmount(1.0);
    dose.setRate(3.0);
    dose.setInterval(0.5);
    dose.setStartTime(2.0);
    dose.setRepeatCount(4.0);
    const auto scheduler = dose.getDoseScheduler({}, kFactors);
    EXPECT_EQ(scheduler->getEventMode(), kestro::compiler::Dose::EventMode::Continue);
    // The two leading fields were not set. The rest are scaled: amount 1 * 10, rate 3 * 2,
    // interval 0.5 * 60 and start time 2 * 60. The repeat count has no unit and stays 4.
    EXPECT_THAT(scheduler->getConstants().fields, ElementsAre(std::nullopt, std::nullopt, 10, 6, 30, 120, 4));

    dose.setAmount(u"k");
    // A field given by name has no number yet, so the scheduler needs an index for it and is
    // refused without one.
    EXPECT_EQ(errorOf([&] { dose.getDoseScheduler({}, kFactors); }), "Velorin:DOSE_VERIFY_INVALID_DOSEPARAMETERNAME");
    Dose::ComponentInfo<Dose::ODEIndex> indices;
    indices[Field::Amount].emplace();
    // With an index the scheduler is made, but the amount is no constant.
    EXPECT_FALSE(dose.getDoseScheduler(indices, kFactors)->getConstants()[Field::Amount]);
}

TEST(ListScheduler, HandsOnTheListsInModelUnits) {
    ScheduleDose dose;
    dose.setTime({1, 2});
    dose.setAmount({5, 6});
    dose.setRate({0, 4});
    // Times grow by 60, amounts by 10 and rates by 2; a rate of 0 stays 0. Without factors, as in
    // the last check, the numbers pass unchanged.
    const auto [times, amounts, rates] = dose.getDoseScheduler({}, kFactors)->schedule({});
    EXPECT_THAT((std::array{times, amounts, rates}), ElementsAre(Numbers{60, 120}, Numbers{50, 60}, Numbers{0, 8}));
    EXPECT_EQ(dose.getDoseScheduler({}, std::nullopt)->schedule({}).times, (Numbers{1, 2}));
}

class DoseInModel : public testing::Test {
protected:
    void SetUp() override { dose.setTargetName(u"A"); }
    void TearDown() override { call("delete", handle); }
    static std::string uuidOf(const kxArray& object) { return native<ModelComponent>(object).getUuid().toString(); }

    // The handle comes first because the members below are initialised from it in this order.
    const kxArray handle = call("Velorin.Model", "m");
    const kxArray species = call("addspecies", handle, "A");
    const kxArray k = call("addparameter", handle, "k");
    Model& model = native<Model>(handle);
    RepeatDose& dose = native<RepeatDose>(call("adddose", handle, "d"));
};

TEST_F(DoseInModel, VerificationReportsEveryProblem) {
    EXPECT_THAT(problemsOf([&] { return dose.verify(model); }), IsEmpty());

    // `nowhere` and `n` do not exist, and `A` is a species where a parameter is needed. `k` is a
    // parameter, so the amount adds no problem. The target is reported first.
    dose.setTargetName(u"nowhere");
    dose.setRepeatCount(u"n");
    dose.setLagParameterName(u"A");
    dose.setAmount(u"k");
    EXPECT_THAT(problemsOf([&] { return dose.verify(model); }),
                ElementsAre(IsProblem("Velorin:DOSE_VERIFY_INVALID_TARGETNAME", "'d'"),
                            IsProblem("Velorin:DOSE_VERIFY_INVALID_DOSEPARAMETERNAME", "LagParameterName"),
                            IsProblem("Velorin:DOSE_VERIFY_INVALID_DOSEPARAMETERNAME", "RepeatCount")));

    // The schedule is not part of the model and is merely verified against it. It has two times
    // but no amounts and one rate, so both lists are reported.
    ScheduleDose schedule;
    schedule.setTargetName(u"A");
    schedule.setTime({1, 2});
    schedule.setRate({0});
    set(species, "Constant", true);
    EXPECT_THAT(problemsOf([&] { return schedule.verify(model); }),
                ElementsAre(IsProblem("Velorin:DOSE_VERIFY_INVALID_TARGETNAME_CONSTANT", "constant"),
                            IsProblem("Velorin:DOSE_SCHEDULE_SIZE_MISMATCH_AMOUNT", "Amount"),
                            IsProblem("Velorin:DOSE_SCHEDULE_SIZE_MISMATCH_RATE", "Rate")));
}

TEST_F(DoseInModel, ChecksTheValuesOfItsParameters) {
    dose.setDurationParameterName(u"k");
    const auto problemsWith = [&](double duration) {
        // Values and identifiers pair up by position: `k` is second, so `duration` becomes its
        // value.
        const Numbers values{1, duration};
        return problemsOf([&] {
            return dose.verifyParameterValues({nullptr, {}}, {values.data(), {"other", uuidOf(k)}},
                                              dose.getComponentUUIDs(model));
        });
    };
    EXPECT_THAT(problemsWith(2), IsEmpty());
    EXPECT_THAT(problemsWith(-2), ElementsAre(IsProblem("Velorin:InvalidDoseParameterValue", "Duration")));
    // A rate together with a duration is refused, even though a duration of 2 was fine on its own.
    dose.setRate(1.0);
    EXPECT_THAT(problemsWith(2), ElementsAre(IsProblem("Velorin:DOSE_VERIFY_INVALID_RATE", "rate")));
}

TEST_F(DoseInModel, LocatesItsComponentsInTheCompiledSystem) {
    dose.setInterval(u"k");
    // The species is second among the states, giving index 1, and `k` is third among the
    // parameters, giving 2. The flag tells the two lists apart.
    const auto locate = [&] { return dose.getComponentIndices(model, {"x", uuidOf(species)}, {"y", "z", uuidOf(k)}); };
    EXPECT_EQ(locate().target, (Dose::ODEIndex{true, 1}));
    EXPECT_EQ(locate()[Field::Interval], (Dose::ODEIndex{false, 2}));
    EXPECT_FALSE(locate()[Field::Lag]);
    dose.setTargetName(u"nowhere");
    EXPECT_EQ(errorOf(locate), "Velorin:DOSE_VERIFY_INVALID_TARGETNAME");
}

TEST_F(DoseInModel, NeedsCompilingOnlyWhenItsShapeChanges) {
    const auto marksCompile = [&](const char* property, const auto& newValue) {
        // Just the mark is cleared; the property values carry over, so the order of the checks
        // matters.
        dose.setCompileNotNeeded(&model);
        set(toKxArray(&dose), property, newValue);
        return dose.isCompileNeeded(&model);
    };
    EXPECT_FALSE(marksCompile("Active", true));
    // Compiled for one model does not mean compiled for none.
    EXPECT_TRUE(dose.isCompileNeeded(nullptr));
    // A new number needs no compiling, but a change between number and name does, in either
    // direction.
    EXPECT_FALSE(marksCompile("Amount", 3));
    EXPECT_TRUE(marksCompile("Amount", "k"));
    EXPECT_TRUE(marksCompile("Amount", 3));
    EXPECT_TRUE(marksCompile("Rate", 1));
    EXPECT_FALSE(marksCompile("Rate", 0));
    EXPECT_TRUE(marksCompile("RateUnits", "mole/hour"));
    // The first rate needed compiling. Going to 0 and back to 1 does not.
    EXPECT_FALSE(marksCompile("Rate", 1));
}

}  // namespace
}  // namespace qelcos
