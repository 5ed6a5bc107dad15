/*
 * Exposes the runtime options of a configuration set, chiefly the list of states to log and a
 * hidden flag kept beside it. Construction is private and deletion goes through a check on the
 * options.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "binding/types/CustomValueTypes.h"
#include "settings/ConfigurationSetRuntimeOptions.h"

namespace qelcos {
namespace {

class COSConfigurationSetRuntimeOptions final : public ZBCOSClassInfo<ConfigurationSetRuntimeOptions> {
    using Options = ConfigurationSetRuntimeOptions;

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);

        factory.addProperty("StatesToLog", &Options::getStatesToLogAsVectorOfComponents, &Options::setStatesToLog,
                            observable | noAbortSet | notUndoable);
        // The call names no property, so keep it directly after StatesToLog, the property it
        // serves.
        factory.addCloner(&Options::cloneStatesToLog);
        factory.addProperty("Type", &Options::getType, transient);
        // The flag is notCopied, so a copy does not receive it through this property.
        factory.addProperty("StatesToLogSet", &Options::getStatesToLogIsSet, &Options::setStatesToLogIsSet,
                            hidden | notCopied | privateSet);

        factory.addDelete(&Options::errorIfDeletingRuntimeOptions);
        factory.addGetMethod(sealed);
        factory.addSetMethod(sealed);
    }
};

}  // namespace

ClassInfoPtr makeCOSConfigurationSetRuntimeOptions() { return std::make_unique<COSConfigurationSetRuntimeOptions>(); }

}  // namespace qelcos
