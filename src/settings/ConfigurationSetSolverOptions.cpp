/*
 * Checks each solver setting before it is kept. The setters share a few small predicates and
 * tolerance checks, which raise on a bad value before any field is touched. Optional numbers
 * travel as vectors that are empty or hold one element, and whole numbers arrive as doubles and
 * are compared within a rounding tolerance.
 */
#include "settings/ConfigurationSetSolverOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "host/Text.h"
#include "settings/SettingsMessages.h"

namespace qelcos {
namespace {

constexpr std::int32_t kHighestOrder = 5;

bool isWhole(double value) { return utEqualWithinEps(value, std::round(value)); }
// The value is rounded before the comparison with 1, so one that falls short of 1 by a mere
// rounding error still counts.
bool isCount(double value) { return isWhole(value) && std::round(value) >= 1; }
// Infinity passes here but not in the finite variant below; NaN fails both, since comparing it
// with 0 is false.
bool isPositive(double value) { return value > 0; }
bool isFinitePositive(double value) { return value > 0 && std::isfinite(value); }

// An empty vector stands for no value. Two elements are refused even if each would pass alone.
bool isEmptyOrOne(const std::vector<double>& values, bool (*accepts)(double)) {
    return values.empty() || (values.size() == 1 && accepts(values.front()));
}

double checkedFraction(double tolerance, const char* property, const char* identifier) {
    // The condition is written as a negated range so that NaN, for which both comparisons are
    // false, is refused too. Both ends are excluded: 0.03 passes, 0 and 1 do not.
    if (!(tolerance > 0 && tolerance < 1)) qelError(identifier, bmodel::ZB_InvalidTolerance(property, "less than 1"));
    return tolerance;
}

double checkedErrorTolerance(double tolerance) {
    return checkedFraction(tolerance, "ErrorTolerance", "Velorin:ZB_InvalidErrorTolerance");
}

double checkedAbsoluteTolerance(double tolerance) {
    if (!isFinitePositive(tolerance)) {
        qelError("Velorin:ZB_InvalidAbsoluteTolerance", bmodel::ZB_InvalidTolerance("AbsoluteTolerance", "finite"));
    }
    return tolerance;
}

}  // namespace

void ConfigurationSetSolverOptions::errorIfDeletingSolverOptions() {
    qelError("Velorin:SolverOptionsCannotDelete", bmodel::ZB_SolverOptionsCannotDelete());
}

void ConfigurationSetStochasticSolverOptions::setRandState(std::vector<double> state) {
    if (!isEmptyOrOne(state, isWhole)) {
        qelError("Velorin:ZB_RandomStateIntegerValue", bmodel::ZB_RandomStateIntegerValue());
    }
    if (state.empty()) return randomState_.clear();
    // Rounding removes the error that isWhole tolerated, so a state just short of 42 is stored as
    // exactly 42.
    store(randomState_, {std::round(state.front())});
}

void ConfigurationSetStochasticSolverOptions::setLogDecimation(double decimation) {
    if (!isCount(decimation)) qelError("Velorin:ZeroOrNegativeLogDecimation", bmodel::ZeroOrNegativeLogDecimation());
    store(logDecimation_, decimation);
}

void ConfigurationSetExplTauSolverOptions::setErrorTol(double tolerance) {
    store(errorTolerance_, checkedErrorTolerance(tolerance));
}

void ConfigurationSetImplTauSolverOptions::setAbsoluteTolerance(double tolerance) {
    store(absoluteTolerance_, checkedAbsoluteTolerance(tolerance));
}

void ConfigurationSetImplTauSolverOptions::setErrorTol(double tolerance) {
    store(errorTolerance_, checkedErrorTolerance(tolerance));
}

void ConfigurationSetImplTauSolverOptions::setMaxIterations(double count) {
    // The upper bound must be tested before the cast, because converting a double that does not
    // fit an int32 is undefined. 2147483647 is still accepted and 2147483648 is refused.
    if (!isCount(count) || std::round(count) > std::numeric_limits<std::int32_t>::max()) {
        qelError("Velorin:ZB_InvalidMaxIterations", bmodel::ZB_InvalidMaxIterations());
    }
    store(maxIterations_, static_cast<std::int32_t>(std::round(count)));
}

void ConfigurationSetODESolverOptions::setRelTol(double tolerance) {
    store(relativeTolerance_, checkedFraction(tolerance, "RelativeTolerance", "Velorin:ZB_InvalidRelativeTolerance"));
}

void ConfigurationSetODESolverOptions::setAbsTol(double tolerance) {
    store(absoluteTolerance_, checkedAbsoluteTolerance(tolerance));
}

void ConfigurationSetODESolverOptions::setMaxOrder(std::int32_t order) {
    if (order < 1 || order > kHighestOrder) qelError("Velorin:MaxOrderBadValue", bmodel::MaxOrderBadValue());
    store(maxOrder_, order);
}

void ConfigurationSetODESolverOptions::setAbsTolStepSize(std::vector<double> step) {
    if (!isEmptyOrOne(step, isFinitePositive)) {
        qelError("Velorin:ConfigSet:BadAbsTolStepSize", bmodel::BadAbsTolStepSize());
    }
    store(absoluteToleranceStepSize_, std::move(step));
}

void ConfigurationSetODESolverOptions::setMaxStep(std::vector<double> step) {
    // An infinite step is accepted here, unlike the tolerance step size above; zero and negative
    // steps are refused.
    if (!isEmptyOrOne(step, isPositive)) qelError("Velorin:InvalidMaxStep", bmodel::ZB_InvalidMaxStep());
    store(maxStep_, std::move(step));
}

void ConfigurationSetODESolverOptions::setOutputTimes(std::vector<double> times) {
    // Infinities and NaN are refused first, under their own identifier, so the order test below
    // compares only finite numbers.
    if (!std::ranges::all_of(times, [](double time) { return std::isfinite(time); })) {
        qelError("Velorin:ConfigSetBadOutputTimesFormat", bmodel::CONFIGSET_BAD_OUTPUT_TIMES_FORMAT());
    }
    // Searches for a neighbouring pair whose left time is not less than its right one. In 0, 1, 1
    // the last two match and the list is refused; 0, 1, 2 has no such pair. An empty list or a
    // single time passes.
    const bool increasing = std::ranges::adjacent_find(times, std::greater_equal<>()) == times.end();
    // Only the first time needs the sign test, as the later ones are greater.
    if (!increasing || (!times.empty() && times.front() < 0)) {
        qelError("Velorin:ConfigSetBadOutputTimesValues", bmodel::CONFIGSET_BAD_OUTPUT_TIMES());
    }
    outputTimes_ = std::move(times);
}

}  // namespace qelcos
