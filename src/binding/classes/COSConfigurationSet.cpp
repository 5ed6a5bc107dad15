/*
 * Binds a ConfigurationSet to its script-side properties, with hooks for copying and deletion.
 * Simple settings such as the stop time and the units go straight to a getter and setter pair,
 * while the compile, runtime, sensitivity and solver options are objects of their own, held in
 * properties flagged containsObjects or read through a getter. The constructor is private, so
 * scripts get a set from elsewhere, for example from a model's addconfigset.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Model.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetCompileOptions.h"
#include "settings/ConfigurationSetRuntimeOptions.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"
#include "settings/ConfigurationSetSolverOptions.h"

namespace qelcos {
namespace {

class COSConfigurationSet final : public ZBCOSClassInfo<ConfigurationSet> {
    using Set = ConfigurationSet;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);

        // A setter is registered even though the property is privateSet: the flag limits who may
        // write, and does not make the value fixed.
        factory.addProperty("Active", &Set::getIsActive, &Set::setIsActive, privateSet | observable | notUndoable);
        factory.addProperty("CompileOptions", &Set::getCompileOptions, &Set::setCompileOptions,
                            containsObjects | privateSet);
        factory.addProperty("Name", &Set::getName, &Set::setName, observable);
        factory.addProperty("Notes", &Set::getNotes, &Set::setNotes);
        factory.addProperty("RuntimeOptions", &Set::getRuntimeOptions, &Set::setRuntimeOptions,
                            containsObjects | privateSet);
        factory.addProperty("SensitivityAnalysisOptions", &Set::getSensitivityAnalysisOptions,
                            &Set::setSensitivityAnalysisOptions, containsObjects | privateSet);
        // This has a getter and no setter, and is transient. AllSolverOptions below is the solver
        // property that can be written back, so a change to what is stored belongs there.
        factory.addProperty("SolverOptions", &Set::getSolverOptions, transient);
        factory.addProperty("SolverType", &Set::getCurrentSolver, &Set::setCurrentSolver, observable);
        factory.addProperty("StopTime", &Set::getStopTime, &Set::setStopTime, observable);
        factory.addProperty("MaximumNumberOfLogs", &Set::getMaximumNumberOfLogs, &Set::setMaximumNumberOfLogs,
                            observable);
        factory.addProperty("MaximumWallClock", &Set::getMaximumWallClock, &Set::setMaximumWallClock, observable);
        factory.addProperty("TimeUnits", &Set::getTimeUnits, &Set::setTimeUnits, observable);
        factory.addProperty("AmountUnits", &Set::getAmountUnits, &Set::setAmountUnits);
        factory.addProperty("MassUnits", &Set::getMassUnits, &Set::setMassUnits);
        factory.addProperty("Type", &Set::getType, transient);
        factory.addProperty("CompileNeeded", &Set::isCompileNeeded, hidden | transient);
        factory.addProperty("AllSolverOptions", &Set::getAllSolverOptions, &Set::setAllSolverOptions,
                            containsObjects | privateSet | hidden);
        factory.addProperty("StartTime", &Set::getStartTime, hidden);
        factory.addProperty("Version", &Set::getConfigSetVersion, hidden);
        // SerializableName shares its accessors with Name, so both reach the same value and a
        // rename through either shows in the other.
        factory.addProperty("SerializableName", &Set::getName, &Set::setName, hidden);

        factory.addCopyObj(&Set::initializeOnCopy);
        factory.addDelete(&Set::preDeleteCallback);
    }
};

}  // namespace

ClassInfoPtr makeCOSConfigurationSet() { return std::make_unique<COSConfigurationSet>(); }

}  // namespace qelcos
