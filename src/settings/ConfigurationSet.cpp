/*
 * Keeps the settings of a simulation and the option objects that refine them, and guards how a set
 * is named, copied into a model and deleted. Negative times are refused, while doubtful units are
 * stored after a warning. Option objects enter through adopt, which links them back to this set,
 * and leave through removeOptions. The model pointer decides much of the behaviour: undo key, name
 * clashes, the equations record and deletion all depend on whether the set is in a model. The set
 * named "default" has rules of its own, since the model falls back on it.
 */
#include "settings/ConfigurationSet.h"

#include <algorithm>
#include <utility>

#include "changes/TransactionLambdaFactory.h"
#include "core/EventRecords.h"
#include "core/SymbolTable.h"
#include "host/Text.h"
#include "model/Model.h"
#include "settings/ConfigurationSetCompileOptions.h"
#include "settings/ConfigurationSetRuntimeOptions.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"
#include "settings/ConfigurationSetSolverOptions.h"
#include "settings/SettingsMessages.h"
#include "settings/UnitWarning.h"
#include "toolbox/Version.h"

namespace qelcos {

using QWUnits::Quantity;
using simobj::SolverEnum;

namespace {

// Solvers past Ode45 in the enumeration are clamped to it, so all deterministic solvers share type
// 3 and with it one options object.
std::size_t simulationTypeOf(SolverEnum solver) {
    return static_cast<std::size_t>(std::min(solver, SolverEnum::Ode45));
}

std::u16string createIndexedName(const std::u16string& name, unsigned index) {
    return name + u'_' + fl::i18n::to_ustring(std::to_string(index));
}

// Tries the plain name first and then numbered ones: with "fit" and "fit_1" taken, the answer is
// "fit_2". The loop ends when the unsigned index wraps round to 0, and only then is the error
// raised.
std::u16string findFreeName(const Model& model, const std::u16string& name) {
    if (!model.isConfigSetAttached(name)) return name;
    for (unsigned index = 1; index != 0; ++index) {
        auto candidate = createIndexedName(name, index);
        if (!model.isConfigSetAttached(candidate)) return candidate;
    }
    qelError("Velorin:bmodel:ZB_CONFIGSET_COPYOBJ_CANNOTCREATENAME",
             bmodel::ZB_CONFIGSET_COPYOBJ_CANNOTCREATENAME(name));
}

}  // namespace

ConfigurationSet::ConfigurationSet() : version_(GetVelorinVersion()) {}

// A set in a model shares the model's undo history, and its option objects reach the same key
// through this method.
const ZBCOSAPI* ConfigurationSet::getUndoKey() const { return model_ ? model_->getUndoKey() : this; }

void ConfigurationSet::setIsActive(bool active) {
    auto edit = openTransaction(*this);
    // The old flag has to be captured here, before it is overwritten below.
    edit->push(restoreValue(*this, &ConfigurationSet::setIsActive, active_), u"Set configuration set active");
    // Only activation touches the name that the model keeps; deactivating a set leaves the model
    // without a new choice.
    if (active && model_) model_->setActiveConfigSetNameHelper(getName());
    active_ = active;
    setCompileNeeded(true);
    pushPropertyChanged(*this, "Active");
    edit->setDescription(active ? u"Set property Active to true" : u"Set property Active to false");
    edit->commit();
}

void ConfigurationSet::setCurrentSolver(SolverEnum solver) {
    solver_ = solver;
    setCompileNeeded(true);
}

int ConfigurationSet::getCurrentSimulationType() const {
    // The range test has to come before the clamp, which would otherwise turn an unknown solver
    // into type 3.
    return solver_ > SolverEnum::Sundials ? -1 : static_cast<int>(simulationTypeOf(solver_));
}

void ConfigurationSet::setStartTime(double time) {
    if (time < 0) qelError("Velorin:NegativeStartTime", bmodel::NegativeStartTime());
    startTime_ = time;
    setCompileNeeded(true);
}

void ConfigurationSet::setStopTime(double time) {
    // Written as a negated comparison so that NaN is refused too; zero is accepted.
    if (!(time >= 0)) qelError("Velorin:NegativeStopTime", bmodel::NegativeStopTime());
    stopTime_ = time;
}

void ConfigurationSet::setMaximumNumberOfLogs(double count) {
    // Zero and NaN are refused, and infinity, the default, passes as no limit.
    if (!(count > 0)) qelError("Velorin:NegativeNumberOfLogs", bmodel::NegativeNumberOfLogs());
    maximumNumberOfLogs_ = count;
    setCompileNeeded(true);
}

void ConfigurationSet::setMaximumWallClock(double seconds) {
    if (!(seconds > 0)) qelError("Velorin:NegativeWallClock", bmodel::NegativeWallClock());
    maximumWallClock_ = seconds;
    setCompileNeeded(true);
}

void ConfigurationSet::setTimeUnits(std::u16string units) {
    // The check only warns, so the units are stored whatever it finds. It must run before the move
    // below empties the string.
    warnUnlessUnitsMeasure(units, {Quantity::Time}, "Velorin:ConfigSetInvalidTimeUnits",
                           bmodel::ZB_ConfigSetInvalidTimeUnits);
    timeUnits_ = std::move(units);
    setCompileNeeded(true);
}

void ConfigurationSet::setAmountUnits(std::u16string units) {
    // The automatic marker is no unit and would fail the check, so it is stored without one. Time
    // units have no such marker.
    if (units != kAutomaticUnits) {
        warnUnlessUnitsMeasure(units, {Quantity::Amount}, "Velorin:ConfigSetInvalidAmountUnits",
                               bmodel::ZB_ConfigSetInvalidAmountUnits);
    }
    amountUnits_ = std::move(units);
    setCompileNeeded(true);
}

void ConfigurationSet::setMassUnits(std::u16string units) {
    if (units != kAutomaticUnits) {
        warnUnlessUnitsMeasure(units, {Quantity::Mass}, "Velorin:ConfigSetInvalidMassUnits",
                               bmodel::ZB_ConfigSetInvalidMassUnits);
    }
    massUnits_ = std::move(units);
    setCompileNeeded(true);
}

// Each set keeps its own flag, but only the default set, while in a model, also records that the
// equations changed. Clearing the flag records nothing.
void ConfigurationSet::setCompileNeeded(bool needed) {
    compileNeeded_ = needed;
    if (needed && model_ && getName() == kDefaultConfigSetName) pushRecord<EventDispatcher::EquationsChanged>(*model_);
}

// Meant for a set that has no solver options yet: the single options are replaced, but the solver
// options are appended, so a second call would leave the first four in front.
void ConfigurationSet::addChildConfigurationSets() {
    setCompileOptions(new ConfigurationSetCompileOptions);
    setRuntimeOptions(new ConfigurationSetRuntimeOptions);
    // The position is the simulation type: 0 for SSA, 1 for explicit tau, 2 for implicit tau and 3
    // for ODE. getSolverOptions indexes by it, so the order must not change.
    setAllSolverOptions({new ConfigurationSetSSASolverOptions, new ConfigurationSetExplTauSolverOptions,
                         new ConfigurationSetImplTauSolverOptions, new ConfigurationSetODESolverOptions});
    setSensitivityAnalysisOptions(new ConfigurationSetSensitivityAnalysisOptions);
}

void ConfigurationSet::adopt(ChildConfigurationSet& options) {
    // Loading hands over whatever its bytes describe, and two sets must never share one object.
    if (options.getParent()) qelError("Velorin:InvalidObject", bmodel::InvalidObject(options.describeInMessages()));
    addChild(&options);
    options.setParent(this);
}

template <class Options>
void ConfigurationSet::replaceOptions(Options*& held, Options* options) {
    // Setting the held object again must skip adopt, which would refuse it for already having a
    // parent. Null is allowed and empties the slot.
    if (options != held) {
        if (options) adopt(*options);
        // The slot already points to the new object when the previous one is destroyed, so a
        // removeOptions call for the previous one cannot clear the new one. Since adopt runs
        // earlier still, a refused object leaves the held one in place.
        if (Options* previous = std::exchange(held, options)) previous->destroy();
    }
    setCompileNeeded(true);
}

void ConfigurationSet::setCompileOptions(ConfigurationSetCompileOptions* options) {
    replaceOptions(compileOptions_, options);
}

void ConfigurationSet::setRuntimeOptions(ConfigurationSetRuntimeOptions* options) {
    replaceOptions(runtimeOptions_, options);
}

void ConfigurationSet::setSensitivityAnalysisOptions(ConfigurationSetSensitivityAnalysisOptions* options) {
    replaceOptions(sensitivityOptions_, options);
}

ConfigurationSetSolverOptions* ConfigurationSet::getSolverOptions() const {
    const std::size_t index = simulationTypeOf(solver_);
    // The default solver, Ode15s, gives index 3 and so the ODE options. A bare set has an empty
    // list and answers null.
    return index < solverOptions_.size() ? solverOptions_[index] : nullptr;
}

std::vector<ConfigurationSetSolverOptions*> ConfigurationSet::getAllSolverOptions() const { return solverOptions_; }

// The objects must not be null, and their order must continue that of the simulation types,
// because each one's place in the list is its type.
void ConfigurationSet::setAllSolverOptions(std::vector<ConfigurationSetSolverOptions*> options) {
    for (auto* solverOptions : options) {
        adopt(*solverOptions);
        solverOptions_.push_back(solverOptions);
    }
    setCompileNeeded(true);
}

// Compares addresses, so an object that this set does not hold changes nothing. The object itself
// is not destroyed here.
void ConfigurationSet::removeOptions(const ChildConfigurationSet& options) {
    if (&options == compileOptions_) compileOptions_ = nullptr;
    if (&options == runtimeOptions_) runtimeOptions_ = nullptr;
    if (&options == sensitivityOptions_) sensitivityOptions_ = nullptr;
    std::erase(solverOptions_, &options);
}

void ConfigurationSet::removeComponent(const QuantityComponent& quantity) {
    if (runtimeOptions_) runtimeOptions_->removeStateToLog(quantity);
    if (sensitivityOptions_) sensitivityOptions_->removeComponentFromInputsOutputs(quantity);
}

void ConfigurationSet::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:InvalidConfigsetName", bmodel::InvalidConfigsetName());
    if (name == kActiveConfigSetName) {
        qelError("Velorin:ActiveReservedConfigSetName", bmodel::ActiveReservedConfigSetName());
    }
}

void ConfigurationSet::validateName(const std::u16string& name) {
    validateNameStatic(name);
    // Keeping the same name has to pass before the next tests: "default" may be stored again as
    // "default", and an attached set would otherwise clash with itself.
    if (name == getName()) return;
    if (getName() == kDefaultConfigSetName) {
        qelError("Velorin:CannotRenameRemoveDefault", bmodel::ZB_CannotRenameRemoveDefault());
    }
    if (model_ && model_->isConfigSetAttached(name)) {
        qelError("Velorin:ConfigSetNameClash", bmodel::ZB_MODEL_CONFIG_SET_NAMECLASH(name));
    }
}

// Runs once the new name is in place, so getName gives the new name and only the old one has to be
// passed in.
void ConfigurationSet::nameStored(const std::u16string& oldName) {
    if (model_) model_->updateCSName(oldName, getName());
}

void ConfigurationSet::initializeOnCopy(Model& model) {
    // The name is chosen before the set joins the model, so it is compared with the sets already
    // there. A copy of "default" becomes "default_1".
    setNameInternal(findFreeName(model, getName()));
    // A copy into the model of its source keeps the quantities that it lists, and a copy into another drops them.
    if (runtimeOptions_) runtimeOptions_->keepOnlyWhatModelHolds(model);
    if (sensitivityOptions_) sensitivityOptions_->keepOnlyWhatModelHolds(model);
    // The copy may carry the active flag of its source, and the model must not gain a second
    // active set.
    setIsActive(false);
    model.addConfigSetObject(this);
}

void ConfigurationSet::preDeleteCallbackHelper() {
    // Outside a model the default set may be deleted like any other.
    if (model_ && getName() == kDefaultConfigSetName) {
        qelError("Velorin:CannotDeleteDefaultConfigSet", bmodel::CannotDeleteDefaultConfigSet());
    }
}

void ConfigurationSet::handleDelete() {
    if (!model_) return ModelComponent::handleDelete();
    Model& model = *model_;
    auto edit = openTransaction(model);

    // Switching first has undo switch back last, when this set is in the model again.
    ConfigurationSet* fallback = model.getConfigSetByName(kDefaultConfigSetName);
    // Only deleting the active set needs a switch, so other sets go without a warning. The default
    // set cannot replace itself.
    if (fallback && fallback != this && model.getActiveConfigSet() == this) {
        kxWarningMsgId("Velorin:ActiveCSNowDefault", bmodel::ZB_ActiveCSNowDefault(getName()));
        model.setActiveConfigSet(*fallback);
    }
    // The callback holds the model by reference because model_ is cleared below, long before an
    // undo might need to add the set again.
    deleteUndoably(
        *this, model.getConfigSetContainer(), [&model](ConfigurationSet& set) { model.addConfigSetObject(&set); },
        u"Restore deleted configset");
    model_ = nullptr;
    edit->commit();
}

void ConfigurationSet::cleanupOnRemoveFromTree() {
    if (const auto& table = getSymbolTable()) table->removeComponent(*this);
}

}  // namespace qelcos
