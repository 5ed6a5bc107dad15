/*
 * Sets the library up when the host loads it and takes it down again at the end. The entry
 * registers the feature switches, then the package, and starts the root and its listeners only
 * outside a deployed application. The exit runs the host's clean-up before it unregisters the
 * types, so that they are still known while it runs.
 */
#include "binding/classes/LibraryEntry.h"

#include <mutex>

#include "binding/classes/Package.h"
#include "binding/types/ZBCOSSignature.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "host/Runtime.h"
#include "library/PathListeners.h"
#include "library/Root.h"
#include "toolbox/VelorinSendEvents.h"

namespace qelcos {
namespace {

void registerFeatureSwitches() {
    svRegisterFeature("KestroNonMassActionStoch", false);
    svRegisterFeature("KestroPKAccel", true);
    svRegisterFeature("KestroCodeGeneration", true);
    svRegisterFeature("KestroSensitivityWithRules", true);
    svRegisterFeature("KestroCompartmentsInSensitivityInputs", true);
    svRegisterFeature("KestroCompartmentsInSensitivityOutputs", false);
    svRegisterFeature("KestroCompartmentsInStatesToLog", true);
    svRegisterFeature("KestroLivePlotsMenu", false);
    svRegisterFeature("KestroVariantContentTables", false);
    svRegisterFeature("KestroProfileLikelihoodConfidenceIntervalLivePlot", false);
}

// The flag outlives a termination, so a second initialization in the same process skips the
// package. JXTerminate_libqwzb_model unregisters the types, however, so they are checked
// separately and registered again if missing. Should the registration throw, the flag stays unset
// and the next call tries again.
void registerVelorinPackageOnce(bool deployed) {
    static std::once_flag registered;
    std::call_once(registered, registerVelorinPackage, deployed);
    if (!ZBCOSSignature::hasRegisteredTypes()) registerDataTypes();
}

/// What a deployed application does without: the root and its listeners.
void startInteractiveSession() {
    connectPathListeners();
    Root& root = *Root::getInstance();
    root.initTempdir();
    VelorinSendEvents::Instance().disableJSEvents();
    root.enableEventListener();
}

void runHostCleanup() {
    try {
        inCallFcn("qelgate", 0, {kxCreateString("qelCleanupForShutdown")});
    } catch (...) {
        // The rest of the exit must happen whatever the host's own clean-up does.
    }
}

}  // namespace
}  // namespace qelcos

void JXInitialize_libqwzb_model() {
    qelcos::registerFeatureSwitches();
    const bool deployed = kcrInstance::GetKCR()->is_deployed_kcr();
    // In this mode the package is registered at every initialization, without the once flag.
    if (omGetKcosUsingUSM()) {
        qelcos::registerVelorinPackage(deployed);
    } else {
        qelcos::registerVelorinPackageOnce(deployed);
    }
    if (!deployed) qelcos::startInteractiveSession();
}

void JXTerminate_libqwzb_model() {
    VelorinSendEvents::Instance().disableJSEvents();
    qelcos::runHostCleanup();
    // Asked again: the host may have changed its mind since the entry.
    const bool deployed = kcrInstance::GetKCR()->is_deployed_kcr();
    qelcos::ZBCOSSignature::unregisterTypes();
    // Undoes connectPathListeners, which the entry calls only when not deployed.
    if (!deployed) qelcos::disconnectPathListeners();
}
