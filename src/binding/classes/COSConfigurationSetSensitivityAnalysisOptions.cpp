/*
 * Exposes the sensitivity analysis options of a configuration set: the normalization and the lists
 * of inputs and outputs. Both lists have a cloner of their own for copying, and deletion goes
 * through a check on the options.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "core/QuantityComponent.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"

namespace qelcos {
namespace {

class COSConfigurationSetSensitivityAnalysisOptions final
    : public ZBCOSClassInfo<ConfigurationSetSensitivityAnalysisOptions> {
    using Options = ConfigurationSetSensitivityAnalysisOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);

        factory.addProperty("Normalization", &Options::getNormalizationType, &Options::setNormalizationType);
        factory.addProperty("Inputs", &Options::getSensitivityInputs, &Options::setSensitivityInputs, observable);
        // Cloners are registered without a property name, so each stays next to its list:
        // cloneInputs after Inputs, cloneOutputs after Outputs. A property inserted between a list
        // and its cloner would blur that pairing.
        factory.addCloner(&Options::cloneInputs);
        factory.addProperty("Outputs", &Options::getSensitivityOutputs, &Options::setSensitivityOutputs, observable);
        factory.addCloner(&Options::cloneOutputs);

        factory.addDelete(&Options::errorIfDeletingSensitivityAnalysisOptions);
        factory.addGetMethod(sealed);
        factory.addSetMethod(sealed);
    }
};

}  // namespace

ClassInfoPtr makeCOSConfigurationSetSensitivityAnalysisOptions() {
    return std::make_unique<COSConfigurationSetSensitivityAnalysisOptions>();
}

}  // namespace qelcos
