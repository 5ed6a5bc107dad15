/*
 * Describes the family of solver options classes to the host, in an inheritance tree that mirrors
 * the superclasses registered here. The general class is the root; the stochastic options and the
 * ODE options derive from it, and the SSA, explicit tau and implicit tau options derive from the
 * stochastic ones. A property is registered at the highest level where it applies, and the levels
 * below receive it by inheritance. Each class has its own maker function at the end.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "settings/ConfigurationSetSolverOptions.h"

namespace qelcos {
namespace {

// Root of the tree. It carries what the solver options have in common: the Type property and the
// delete check.
class COSConfigurationSetSolverOptions final : public ZBCOSClassInfo<ConfigurationSetSolverOptions> {
    using Options = ConfigurationSetSolverOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);
        factory.addProperty("Type", &Options::getOptionsType, transient);
        // The delete check is registered at the root, and the derived classes in this file add
        // none of their own. One that needs different behaviour on deletion would have to register
        // its own hook.
        factory.addDelete(&Options::errorIfDeletingSolverOptions);
    }
};

// Middle level for the stochastic solvers. A property added here turns up in the SSA, explicit tau
// and implicit tau options together, but not in the ODE options.
class COSConfigurationSetStochasticSolverOptions final
    : public ZBCOSClassInfo<ConfigurationSetStochasticSolverOptions> {
    using Options = ConfigurationSetStochasticSolverOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ConfigurationSetSolverOptions>();
        factory.addConstructor(privateAccess);
        factory.addProperty("LogDecimation", &Options::getLogDecimation, &Options::setLogDecimation, observable);
        factory.addProperty("RandomState", &Options::getRandState, &Options::setRandState, observable);
    }
};

// Adds nothing to the stochastic options; it exists so that SSA options have a distinct host
// class, which for example lets the display code choose a printer for them.
class COSConfigurationSetSSASolverOptions final : public ZBCOSClassInfo<ConfigurationSetSSASolverOptions> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ConfigurationSetStochasticSolverOptions>();
        factory.addConstructor(privateAccess);
    }
};

class COSConfigurationSetExplTauSolverOptions final : public ZBCOSClassInfo<ConfigurationSetExplTauSolverOptions> {
    using Options = ConfigurationSetExplTauSolverOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ConfigurationSetStochasticSolverOptions>();
        factory.addConstructor(privateAccess);
        // ErrorTolerance is registered separately for the two tau classes. Moving it up to the
        // stochastic class would also give it to the SSA options.
        factory.addProperty("ErrorTolerance", &Options::getErrorTol, &Options::setErrorTol, observable);
    }
};

class COSConfigurationSetImplTauSolverOptions final : public ZBCOSClassInfo<ConfigurationSetImplTauSolverOptions> {
    using Options = ConfigurationSetImplTauSolverOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ConfigurationSetStochasticSolverOptions>();
        factory.addConstructor(privateAccess);
        // The ODE options have a property of the same name, but bound to getAbsTol and setAbsTol
        // of another class; the two are unrelated, because their common superclass does not
        // declare it.
        factory.addProperty("AbsoluteTolerance", &Options::getAbsoluteTolerance, &Options::setAbsoluteTolerance,
                            observable);
        factory.addProperty("ErrorTolerance", &Options::getErrorTol, &Options::setErrorTol, observable);
        factory.addProperty("MaxIterations", &Options::getMaxIterations, &Options::setMaxIterations, observable);
    }
};

// Derives from the root and not from the stochastic options, so LogDecimation and RandomState do
// not exist here.
class COSConfigurationSetODESolverOptions final : public ZBCOSClassInfo<ConfigurationSetODESolverOptions> {
    using Options = ConfigurationSetODESolverOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ConfigurationSetSolverOptions>();
        factory.addConstructor(privateAccess);
        factory.addProperty("AbsoluteTolerance", &Options::getAbsTol, &Options::setAbsTol, observable);
        factory.addProperty("AbsoluteToleranceScaling", &Options::getAbsTolScaling, &Options::setAbsTolScaling,
                            observable);
        factory.addProperty("MaxStep", &Options::getMaxStep, &Options::setMaxStep, observable);
        factory.addProperty("OutputTimes", &Options::getOutputTimes, &Options::setOutputTimes, observable);
        factory.addProperty("RelativeTolerance", &Options::getRelTol, &Options::setRelTol, observable);
        // Unlike the visible properties around it, this one is not observable, so listeners cannot
        // rely on being told when it changes.
        factory.addProperty("SensitivityAnalysis", &Options::getComputeSensitivities,
                            &Options::setComputeSensitivities);
        factory.addProperty("AbsoluteToleranceStepSize", &Options::getAbsTolStepSize, &Options::setAbsTolStepSize,
                            observable);
        // From here on the properties are hidden: scripts that know the names can still use them,
        // but they are left out of ordinary listings.
        factory.addProperty("NormControl", &Options::getNormControl, &Options::setNormControl, hidden);
        factory.addProperty("Refine", &Options::getRefine, &Options::setRefine, hidden);
        factory.addProperty("Stats", &Options::getStats, &Options::setStats, hidden);
        factory.addProperty("InitialStep", &Options::getInitialStep, &Options::setInitialStep, hidden);
        factory.addProperty("BDF", &Options::getBDF, &Options::setBDF, hidden);
        factory.addProperty("MaxOrder", &Options::getMaxOrder, &Options::setMaxOrder, hidden);
        // The one ODE property marked transient, so its value is not saved with the options.
        factory.addProperty("LogSolverAndOutputTimes", &Options::getLogSolverAndOutputTimes,
                            &Options::setLogSolverAndOutputTimes, hidden | transient);
    }
};

}  // namespace

ClassInfoPtr makeCOSConfigurationSetSolverOptions() { return std::make_unique<COSConfigurationSetSolverOptions>(); }

ClassInfoPtr makeCOSConfigurationSetStochasticSolverOptions() {
    return std::make_unique<COSConfigurationSetStochasticSolverOptions>();
}

ClassInfoPtr makeCOSConfigurationSetSSASolverOptions() {
    return std::make_unique<COSConfigurationSetSSASolverOptions>();
}

ClassInfoPtr makeCOSConfigurationSetExplTauSolverOptions() {
    return std::make_unique<COSConfigurationSetExplTauSolverOptions>();
}

ClassInfoPtr makeCOSConfigurationSetImplTauSolverOptions() {
    return std::make_unique<COSConfigurationSetImplTauSolverOptions>();
}

ClassInfoPtr makeCOSConfigurationSetODESolverOptions() {
    return std::make_unique<COSConfigurationSetODESolverOptions>();
}

}  // namespace qelcos
