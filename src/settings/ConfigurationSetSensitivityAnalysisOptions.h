#pragma once

#include <boost/optional.hpp>
#include <cstdint>
#include <optional>
#include <vector>

#include "settings/ChildConfigurationSet.h"
#include "settings/QuantityList.h"

namespace configset_ns {
enum class Normalization : std::uint32_t { None, Half, Full };
}

namespace qelcos {

/// The inputs and outputs of a sensitivity analysis. Two features, read when the object is made, say whether
/// each list may hold compartments.
class ConfigurationSetSensitivityAnalysisOptions final : public ChildConfigurationSet {
public:
    /// No list at all is not the same as an empty one.
    using OptionalQuantities = boost::optional<std::vector<QuantityComponent*>>;

    ConfigurationSetSensitivityAnalysisOptions();

    const char* getType() const override { return "sensitivityanalysisoptions"; }

    configset_ns::Normalization getNormalizationType() const { return normalization_; }
    void setNormalizationType(configset_ns::Normalization normalization) { store(normalization_, normalization); }

    /// In a model the setters drop repeats and, with a warning, whatever the model does not hold. Reading a
    /// list while there is no model discards it.
    OptionalQuantities getSensitivityInputs() const { return read(inputs_); }
    void setSensitivityInputs(OptionalQuantities quantities);
    OptionalQuantities getSensitivityOutputs() const { return read(outputs_); }
    void setSensitivityOutputs(OptionalQuantities quantities);

    void removeComponentFromInputsOutputs(const QuantityComponent& quantity);

    /// The copying paths of the lists, which take them as they stand.
    static void cloneInputs(const ConfigurationSetSensitivityAnalysisOptions& source,
                            ConfigurationSetSensitivityAnalysisOptions& copy);
    static void cloneOutputs(const ConfigurationSetSensitivityAnalysisOptions& source,
                             ConfigurationSetSensitivityAnalysisOptions& copy);

    /// For a copy that joins the model: drops, with a warning, what the model does not hold. Records nothing.
    void keepOnlyWhatModelHolds(const Model& model);
    void errorIfDeletingSensitivityAnalysisOptions();

private:
    using List = std::optional<QuantityList>;

    OptionalQuantities read(List& list) const;
    List validateAndFilterComponentList(const OptionalQuantities& quantities, bool compartmentsAllowed,
                                        const char* label) const;
    template <List ConfigurationSetSensitivityAnalysisOptions::*member>
    static QuantityList* listOf(ZBCOSAPI& options);

    configset_ns::Normalization normalization_ = configset_ns::Normalization::None;
    mutable List inputs_;
    mutable List outputs_;
    bool compartmentsInInputs_;
    bool compartmentsInOutputs_;
};

}  // namespace qelcos
