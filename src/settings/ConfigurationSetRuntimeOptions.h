#pragma once

#include "settings/ChildConfigurationSet.h"
#include "settings/StatesToLog.h"

namespace qelcos {

/// Says which states of the model a simulation records.
class ConfigurationSetRuntimeOptions final : public ChildConfigurationSet {
public:
    const char* getType() const override { return "runtimeoptions"; }

    /// Reading a list of quantities while there is no model empties it.
    const StatesToLog& getStatesToLog() const;

    /// The same, with "all" spelt out as the model's species and its other quantities that are not constant.
    StatesToLog getStatesToLogAsVectorOfComponents() const;

    /// One undo step. In a model, names are resolved, repeats are dropped, and so, with a warning, is
    /// whatever the model does not hold.
    void setStatesToLog(StatesToLog states);

    /// False for "all". Writing true fixes the list as it now stands.
    bool getStatesToLogIsSet() const { return !states_.isAll(); }
    void setStatesToLogIsSet(bool isSet);

    void removeStateToLog(const QuantityComponent& quantity);

    /// The copying path of StatesToLog, which takes "all" as it is and a list of quantities as it stands.
    static void cloneStatesToLog(const ConfigurationSetRuntimeOptions& source, ConfigurationSetRuntimeOptions& copy);

    /// For a copy that joins the model: drops, with a warning, what the model does not hold. Records nothing.
    void keepOnlyWhatModelHolds(const Model& model);

    void errorIfDeletingRuntimeOptions();

private:
    void setStatesToLogInternal(StatesToLog states);
    static QuantityList* listOf(ZBCOSAPI& options);

    mutable StatesToLog states_;
};

}  // namespace qelcos
