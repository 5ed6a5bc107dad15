#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/ModelComponent.h"
#include "settings/SolverEnum.h"

namespace qelcos {

class ChildConfigurationSet;
class ConfigurationSetCompileOptions;
class ConfigurationSetRuntimeOptions;
class ConfigurationSetSensitivityAnalysisOptions;
class ConfigurationSetSolverOptions;
class QuantityComponent;

/// The name of the set that every model has, and the alias of whichever set is active.
inline constexpr const char16_t* kDefaultConfigSetName = u"default";
inline constexpr const char16_t* kActiveConfigSetName = u"active";

/// Amount or mass units that are left to the compiler.
inline constexpr const char16_t* kAutomaticUnits = u"<automatic>";

/// The settings that a model is simulated with. A set is linked to its model and has no component parent.
class ConfigurationSet final : public ModelComponent {
public:
    /// A bare set: its option getters answer null until it is given option objects.
    ConfigurationSet();

    const char* getType() const override { return "configset"; }
    bcomptype getEnumType() const override { return bcomptype::ConfigurationSet; }
    const ZBCOSAPI* getUndoKey() const override;

    /// Null outside a model, also while the set is deleted.
    Model* getParentModel() const { return model_; }
    void setParentModel(Model* model) { model_ = model; }

    bool getIsActive() const { return active_; }

    /// Undoable. It leaves the other sets alone; `Model::setActiveConfigSet` switches between them.
    void setIsActive(bool active);

    simobj::SolverEnum getCurrentSolver() const { return solver_; }
    void setCurrentSolver(simobj::SolverEnum solver);

    /// A stochastic solver's own number, 3 for every deterministic solver, and -1 for an unknown one.
    int getCurrentSimulationType() const;

    double getStartTime() const { return startTime_; }
    void setStartTime(double time);
    double getStopTime() const { return stopTime_; }
    void setStopTime(double time);
    double getMaximumNumberOfLogs() const { return maximumNumberOfLogs_; }
    void setMaximumNumberOfLogs(double count);
    double getMaximumWallClock() const { return maximumWallClock_; }
    void setMaximumWallClock(double seconds);
    double getConfigSetVersion() const { return version_; }

    /// Units that are unreadable or of another dimension are stored with a warning.
    const std::u16string& getTimeUnits() const { return timeUnits_; }
    void setTimeUnits(std::u16string units);
    const std::u16string& getAmountUnits() const { return amountUnits_; }
    void setAmountUnits(std::u16string units);
    const std::u16string& getMassUnits() const { return massUnits_; }
    void setMassUnits(std::u16string units);

    bool isCompileNeeded() const { return compileNeeded_; }
    void setCompileNeeded(bool needed);

    /// Gives the set option objects with their default values.
    void addChildConfigurationSets();

    /// Each setter adopts the object and destroys the one held before.
    ConfigurationSetCompileOptions* getCompileOptions() const { return compileOptions_; }
    void setCompileOptions(ConfigurationSetCompileOptions* options);
    ConfigurationSetRuntimeOptions* getRuntimeOptions() const { return runtimeOptions_; }
    void setRuntimeOptions(ConfigurationSetRuntimeOptions* options);
    ConfigurationSetSensitivityAnalysisOptions* getSensitivityAnalysisOptions() const { return sensitivityOptions_; }
    void setSensitivityAnalysisOptions(ConfigurationSetSensitivityAnalysisOptions* options);

    /// The options of the current solver.
    ConfigurationSetSolverOptions* getSolverOptions() const;

    /// One object for each simulation type, in their order. The setter appends.
    std::vector<ConfigurationSetSolverOptions*> getAllSolverOptions() const;
    void setAllSolverOptions(std::vector<ConfigurationSetSolverOptions*> options);

    /// Lets go of an option object that is being deleted.
    void removeOptions(const ChildConfigurationSet& options);

    /// Undoably drops a quantity that leaves the model from the states to log and the sensitivity lists.
    void removeComponent(const QuantityComponent& quantity);

    static void validateNameStatic(const std::u16string& name);

    /// Adds this copy to the model, inactive and under a free name.
    void initializeOnCopy(Model& model);

    void handleDelete() override;
    void cleanupOnRemoveFromTree() override;

protected:
    void validateName(const std::u16string& name) override;
    void nameStored(const std::u16string& oldName) override;
    void preDeleteCallbackHelper() override;

private:
    void adopt(ChildConfigurationSet& options);
    template <class Options>
    void replaceOptions(Options*& held, Options* options);

    simobj::SolverEnum solver_ = simobj::SolverEnum::Ode15s;
    double startTime_ = 0;
    double stopTime_ = 10;
    double maximumNumberOfLogs_ = std::numeric_limits<double>::infinity();
    double maximumWallClock_ = std::numeric_limits<double>::infinity();
    std::u16string timeUnits_ = u"second";
    std::u16string amountUnits_ = kAutomaticUnits;
    std::u16string massUnits_ = kAutomaticUnits;
    bool active_ = false;
    double version_;
    Model* model_ = nullptr;
    bool compileNeeded_ = true;

    // The child list owns the option objects.
    ConfigurationSetCompileOptions* compileOptions_ = nullptr;
    ConfigurationSetRuntimeOptions* runtimeOptions_ = nullptr;
    ConfigurationSetSensitivityAnalysisOptions* sensitivityOptions_ = nullptr;
    std::vector<ConfigurationSetSolverOptions*> solverOptions_;
};

}  // namespace qelcos
