/*
 * Exposes the compile options of a configuration set as a script class with a private constructor.
 * Reads and writes go directly to the accessors of ConfigurationSetCompileOptions, and deletion
 * passes through a check there.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "settings/ConfigurationSetCompileOptions.h"

namespace qelcos {
namespace {

class COSConfigurationSetCompileOptions final : public ZBCOSClassInfo<ConfigurationSetCompileOptions> {
    using Options = ConfigurationSetCompileOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);

        factory.addProperty("DefaultSpeciesDimension", &Options::getDefaultSpeciesDimension,
                            &Options::setDefaultSpeciesDimension, observable);
        // This property and UnitConversion are notUndoable as well as observable, whereas
        // DefaultSpeciesDimension is observable alone; keep the difference when editing the flags.
        factory.addProperty("DimensionalAnalysis", &Options::getDimensionalAnalysis, &Options::setDimensionalAnalysis,
                            observable | notUndoable);
        factory.addProperty("Type", &Options::getType, transient);
        factory.addProperty("UnitConversion", &Options::getUnitConversion, &Options::setUnitConversion,
                            observable | notUndoable);

        // The hook gives the options object the chance to refuse a delete by raising an error.
        factory.addDelete(&Options::errorIfDeletingCompileOptions);
    }
};

}  // namespace

ClassInfoPtr makeCOSConfigurationSetCompileOptions() { return std::make_unique<COSConfigurationSetCompileOptions>(); }

}  // namespace qelcos
