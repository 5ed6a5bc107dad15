/*
 * Holds the choice of states to log, which is "all", a list of names or a list of quantities.
 * Names are kept only while the options belong to no set; inside a model, setStatesToLog turns
 * them into quantities and filters out what cannot be logged. Undo goes through
 * setStatesToLogInternal, which stores a value as it is.
 */
#include "settings/ConfigurationSetRuntimeOptions.h"

#include <utility>

#include "core/Edit.h"
#include "core/QuantityComponent.h"
#include "core/SymbolTable.h"
#include "host/Runtime.h"
#include "model/Model.h"
#include "settings/SettingsMessages.h"

namespace qelcos {
namespace {

void warnOutOfContext(const char* type, const std::u16string& name) {
    kxWarningMsgId("Velorin:OutOfContextStateToLog", bmodel::ZB_OutOfContextStateToLog(type, name));
}

// Two names for one quantity give one entry, and an unknown name costs a warning but does not stop
// the rest: "A", "A", "zz" gives a list of A alone and one warning.
QuantityList resolveNames(const StatesToLog::Names& names, const SymbolTable& table) {
    QuantityList states;
    for (const auto& name : names) {
        // Without a listener the table answers with quantities only.
        const ModelComponent* state = table.resolveSymbol(name, nullptr);
        if (!state) state = table.findReactionParameterByPQN(name);
        if (state) {
            states.appendIfAbsent(static_cast<const QuantityComponent&>(*state));
        } else {
            warnOutOfContext("component", name);
        }
    }
    return states;
}

/// A quantity of another model is named after that model, since this one may well have a namesake.
void warnNotLoggable(const QuantityComponent& quantity, const Model& model) {
    const Model* owner = quantity.getModel();
    // This also covers a quantity of this very model, such as a compartment while compartments are
    // not allowed.
    if (!owner || owner == &model) return warnOutOfContext(quantity.getType(), quantity.getName());
    kxWarningMsgId("Velorin:OutOfContextStateToLog",
                   bmodel::ZB_QuantityOfOtherModel(quantity.getType(), quantity.getName(), owner->getName(),
                                                   model.getName(), "StatesToLog"));
}

// Keeps the order of the list. A compartment needs both to be in the model and to have the feature
// turned on.
QuantityList keepLoggable(const QuantityList& quantities, const Model& model) {
    const bool compartmentsAllowed = svIsFeatureEnabled(kCompartmentsInStatesToLogFeature);
    QuantityList states;
    for (const QuantityComponent* quantity : quantities.toVector()) {
        if (isInModel(*quantity, model) && (compartmentsAllowed || quantity->getEnumType() != bcomptype::Compartment)) {
            states.appendIfAbsent(*quantity);
        } else {
            warnNotLoggable(*quantity, model);
        }
    }
    return states;
}

}  // namespace

const StatesToLog& ConfigurationSetRuntimeOptions::getStatesToLog() const {
    // Names and "all" have no component list and survive without a model. The emptied list stays a
    // list and does not become "all".
    if (!getModel() && states_.getComponents()) states_ = StatesToLog(QuantityList());
    return states_;
}

StatesToLog ConfigurationSetRuntimeOptions::getStatesToLogAsVectorOfComponents() const {
    if (!states_.isAll()) return getStatesToLog();
    // The parent must be tested before the model, since getModel is also null without a parent.
    // Detached options give an empty list, whereas a set without a model still answers "all".
    if (!getParent()) return StatesToLog(QuantityList());
    if (!getModel()) return {};
    std::vector<QuantityComponent*> states;
    getModel()->findAllQuantityComponents(states, /*includeConstant=*/false,
                                          svIsFeatureEnabled(kCompartmentsInStatesToLogFeature));
    return StatesToLog(QuantityList(states));
}

void ConfigurationSetRuntimeOptions::setStatesToLog(StatesToLog states) {
    // Without a set there is nothing to resolve names against, so they are stored as names.
    if (states.isAll() || !getParent()) return setStatesToLogInternal(std::move(states));
    const Model* model = getModel();
    if (!model) qelError("Velorin:InvalidObject", bmodel::InvalidObject(u"a configuration set without a model"));
    const auto* names = states.getNames();
    setStatesToLogInternal(StatesToLog(names ? resolveNames(*names, *model->getSymbolTable())
                                             : keepLoggable(*states.getComponents(), *model)));
}

void ConfigurationSetRuntimeOptions::setStatesToLogInternal(StatesToLog states) {
    auto edit = openTransaction(*this);
    edit->push(restoreValue(*this, &ConfigurationSetRuntimeOptions::setStatesToLogInternal,
                            std::exchange(states_, std::move(states))),
               u"Setting StatesToLog");
    pushPropertyChanged(*this, "StatesToLog");
    setCompileNeeded(true);
    edit->setDescription(u"Set states to log");
    edit->commit();
}

void ConfigurationSetRuntimeOptions::setStatesToLogIsSet(bool isSet) {
    // False goes back to "all". True in a set that has no model also leaves "all", because there
    // are no quantities to list.
    store(states_, isSet ? getStatesToLogAsVectorOfComponents() : StatesToLog());
}

// Null for "all" and for names. The list is looked up on each call because states_ may have been
// replaced in the meantime.
QuantityList* ConfigurationSetRuntimeOptions::listOf(ZBCOSAPI& options) {
    return static_cast<ConfigurationSetRuntimeOptions&>(options).states_.getComponents();
}

void ConfigurationSetRuntimeOptions::removeStateToLog(const QuantityComponent& quantity) {
    removeUndoably(*this, listOf, quantity);
}

void ConfigurationSetRuntimeOptions::cloneStatesToLog(const ConfigurationSetRuntimeOptions& source,
                                                      ConfigurationSetRuntimeOptions& copy) {
    // Assigned directly, since setStatesToLog would filter the list against the model of the copy,
    // or fail in a set without one.
    copy.states_ = source.states_;
    takeCopiesInTree(copy, listOf);
}

void ConfigurationSetRuntimeOptions::keepOnlyWhatModelHolds(const Model& model) {
    // The model is passed in because the copy has not joined it yet. The filtered list is complete
    // before states_, which the pointer looks into, is replaced.
    if (const QuantityList* states = states_.getComponents()) states_ = StatesToLog(keepLoggable(*states, model));
}

void ConfigurationSetRuntimeOptions::errorIfDeletingRuntimeOptions() {
    qelError("Velorin:RuntimeOptionsCannotDelete", bmodel::ZB_RuntimeOptionsCannotDelete());
}

}  // namespace qelcos
