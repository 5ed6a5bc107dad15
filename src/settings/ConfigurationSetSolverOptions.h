/*
 * Arranges the solver settings in a hierarchy: a common base, a stochastic branch with a random
 * state and a log decimation, and a single class for the deterministic solvers. Callers can learn
 * the solver from a virtual getter without knowing the concrete class. Setters defined inline
 * store their value unchecked, while those defined in the source file check it first.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "settings/ChildConfigurationSet.h"
#include "settings/SolverEnum.h"

/// The settings of each solver family. A setter that refuses a value raises and changes nothing.
namespace qelcos {

class ConfigurationSetSolverOptions : public ChildConfigurationSet {
public:
    // Each concrete class answers with a fixed value, so the solver type follows from the object's
    // class and is not a setting of its own.
    virtual simobj::SolverEnum getSolverType() const = 0;
    const char* getOptionsType() const { return "solveroptions"; }
    void errorIfDeletingSolverOptions();
};

class ConfigurationSetStochasticSolverOptions : public ConfigurationSetSolverOptions {
public:
    /// Empty, or one whole number.
    const std::vector<double>& getRandState() const { return randomState_; }
    // Accepts a number that is whole within rounding error and keeps it rounded; an empty vector
    // clears the state.
    void setRandState(std::vector<double> state);
    double getLogDecimation() const { return logDecimation_; }
    // Must be a whole number of at least 1, within rounding error.
    void setLogDecimation(double decimation);

private:
    std::vector<double> randomState_;
    double logDecimation_ = 1;
};

class ConfigurationSetSSASolverOptions final : public ConfigurationSetStochasticSolverOptions {
public:
    const char* getType() const override { return "ssasolver"; }
    simobj::SolverEnum getSolverType() const override { return simobj::SolverEnum::Ssa; }
};

class ConfigurationSetExplTauSolverOptions final : public ConfigurationSetStochasticSolverOptions {
public:
    const char* getType() const override { return "etlsolver"; }
    simobj::SolverEnum getSolverType() const override { return simobj::SolverEnum::ExplicitTau; }

    double getErrorTol() const { return errorTolerance_; }
    // Must lie strictly between 0 and 1; NaN is refused.
    void setErrorTol(double tolerance);

private:
    double errorTolerance_ = 0.03;
};

class ConfigurationSetImplTauSolverOptions final : public ConfigurationSetStochasticSolverOptions {
public:
    const char* getType() const override { return "itlsolver"; }
    simobj::SolverEnum getSolverType() const override { return simobj::SolverEnum::ImplicitTau; }

    double getAbsoluteTolerance() const { return absoluteTolerance_; }
    // Must be positive and finite, but unlike the error tolerance it may exceed 1.
    void setAbsoluteTolerance(double tolerance);
    double getErrorTol() const { return errorTolerance_; }
    void setErrorTol(double tolerance);
    // The count is held as an int32 and handed out as a double, which represents each int32
    // exactly.
    double getMaxIterations() const { return maxIterations_; }
    // Accepts a whole number from 1 up to the largest int32, and rounds away a small error before
    // converting.
    void setMaxIterations(double count);

private:
    double absoluteTolerance_ = 1e-6;
    double errorTolerance_ = 0.03;
    std::int32_t maxIterations_ = 25;
};

/// One object serves all the deterministic solvers.
class ConfigurationSetODESolverOptions final : public ConfigurationSetSolverOptions {
public:
    const char* getType() const override { return "odesolver"; }
    // The answer is Ode15s whichever deterministic solver is in use, so it cannot tell those
    // solvers apart.
    simobj::SolverEnum getSolverType() const override { return simobj::SolverEnum::Ode15s; }

    double getRelTol() const { return relativeTolerance_; }
    // Must lie strictly between 0 and 1, so the default of 0.001 would pass.
    void setRelTol(double tolerance);
    double getAbsTol() const { return absoluteTolerance_; }
    void setAbsTol(double tolerance);
    bool getAbsTolScaling() const { return absoluteToleranceScaling_; }
    void setAbsTolScaling(bool on) { store(absoluteToleranceScaling_, on); }
    std::int32_t getNormControl() const { return normControl_; }
    // Takes any int32, as do the setters for refine, stats and BDF; no range is enforced here.
    void setNormControl(std::int32_t value) { store(normControl_, value); }
    std::int32_t getRefine() const { return refine_; }
    void setRefine(std::int32_t value) { store(refine_, value); }
    std::int32_t getStats() const { return stats_; }
    void setStats(std::int32_t value) { store(stats_, value); }
    double getInitialStep() const { return initialStep_; }
    // Not checked, so the negative default can be set again through this setter.
    void setInitialStep(double step) { store(initialStep_, step); }
    std::int32_t getBDF() const { return bdf_; }
    void setBDF(std::int32_t value) { store(bdf_, value); }
    std::int32_t getMaxOrder() const { return maxOrder_; }
    // Accepts 1 to 5 and raises for anything else, 0 and 6 included.
    void setMaxOrder(std::int32_t order);
    bool getComputeSensitivities() const { return computeSensitivities_; }
    void setComputeSensitivities(bool on) { store(computeSensitivities_, on); }
    bool getLogSolverAndOutputTimes() const { return logSolverAndOutputTimes_; }
    void setLogSolverAndOutputTimes(bool on) { store(logSolverAndOutputTimes_, on); }

    /// These two are empty or hold one value.
    const std::vector<double>& getAbsTolStepSize() const { return absoluteToleranceStepSize_; }
    // The one value must be positive and finite.
    void setAbsTolStepSize(std::vector<double> step);
    const std::vector<double>& getMaxStep() const { return maxStep_; }
    // The one value must be positive, and may be infinite.
    void setMaxStep(std::vector<double> step);

    /// Strictly increasing. The compiled model does not depend on them.
    const std::vector<double>& getOutputTimes() const { return outputTimes_; }
    // The times must also be finite and must not start below 0. An empty list is accepted.
    void setOutputTimes(std::vector<double> times);

private:
    double relativeTolerance_ = 1e-3;
    double absoluteTolerance_ = 1e-6;
    bool absoluteToleranceScaling_ = true;
    std::int32_t normControl_ = 0;
    // This default and that of the initial step are negative; initializers do not pass through the
    // setters.
    std::int32_t refine_ = -1;
    std::int32_t stats_ = 0;
    double initialStep_ = -1;
    std::vector<double> absoluteToleranceStepSize_;
    std::vector<double> maxStep_;
    std::int32_t bdf_ = 0;
    // Starts at the highest order that the setter accepts.
    std::int32_t maxOrder_ = 5;
    std::vector<double> outputTimes_;
    bool computeSensitivities_ = false;
    bool logSolverAndOutputTimes_ = false;
};

}  // namespace qelcos
