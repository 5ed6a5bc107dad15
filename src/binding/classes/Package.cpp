/*
 * Registers the package "Velorin" with the host in a fixed sequence: type words and conversions
 * first, then the classes, then the package functions. The classes come from two tables of maker
 * functions, and a class without a row in either is never added here. The data types have a
 * function of their own, so that they can be registered again without adding the classes a second
 * time.
 */
#include "binding/classes/Package.h"

#include "binding/classes/ClassDefinitions.h"
#include "binding/methods/ZBCOSFactory.h"
#include "binding/types/CustomValueTypes.h"
#include "binding/types/EnumerationTypes.h"
#include "binding/types/VariantContentTypes.h"
#include "changes/Paste.h"
#include "changes/WebEvents.h"
#include "host/COSClass.h"
#include "host/Clipboard.h"
#include "model/Model.h"
#include "reactions/Rule.h"
#include "toolbox/Serialization.h"

namespace qelcos {
namespace {

using ClassMaker = ClassInfoPtr (*)();

constexpr ClassMaker kClassesOfEveryRuntime[] = {
    makeCOSObject,
    makeCOSPlaceholder,
    makeCOSModelComponent,
    makeCOSQuantityComponent,
    // The configuration set and its options.
    makeCOSConfigurationSet,
    makeCOSConfigurationSetCompileOptions,
    makeCOSConfigurationSetRuntimeOptions,
    makeCOSConfigurationSetSolverOptions,
    makeCOSConfigurationSetStochasticSolverOptions,
    makeCOSConfigurationSetSSASolverOptions,
    makeCOSConfigurationSetExplTauSolverOptions,
    makeCOSConfigurationSetImplTauSolverOptions,
    makeCOSConfigurationSetODESolverOptions,
    makeCOSConfigurationSetSensitivityAnalysisOptions,

    // Doses and variants.
    makeCOSDose,
    makeCOSRepeatDose,
    makeCOSScheduleDose,
    makeCOSVariant,
};

// Left out when `deployed` is true. A class that deployed applications must be able to use belongs
// in the table above instead.
constexpr ClassMaker kInteractiveClasses[] = {
    // The root.
    makeCOSRoot,

    // The model and its quantities.
    makeCOSModel,
    makeCOSParameter,
    makeCOSSpecies,
    makeCOSCompartment,

    // Components with expressions, and kinetic laws.
    makeCOSExpressionBasedComponent,
    makeCOSEvent,
    makeCOSRule,
    makeCOSAbstractKineticLaw,
    makeCOSKineticLaw,
    makeCOSReaction,
    makeCOSObservable,

    // Libraries and units.
    makeCOSLibrary,
    makeCOSUnitWrapper,
    makeCOSUnitPrefixWrapper,

    // Undo.
    makeCOSTransactionWrapper,
};

/// One `ZBCOSFactory::addFunction` for each.
void registerPackageFunctions() {
    // Expressions.
    ZBCOSFactory::addFunction("Velorin.internal.parseExpression", &Rule::parseExpressionString);

    // Copy and paste.
    ZBCOSFactory::addFunction("Velorin.internal.serialize", &kxSerialize);
    ZBCOSFactory::addFunction("Velorin.internal.deserialize", &kxDeserialize);
    ZBCOSFactory::addFunction("Velorin.internal.setClipboardData", &pf::clipboard::setClipboardData);
    ZBCOSFactory::addFunction("Velorin.internal.getClipboardData", &pf::clipboard::getClipboardData);
    ZBCOSFactory::addFunction("Velorin.internal.paste", &paste);
    // The host finds a function by this string alone, which need not match the native name, as
    // here. Renaming the native function is harmless; changing the string breaks the scripts that
    // call it.
    ZBCOSFactory::addFunction("Velorin.internal.sortAndFilterCreatedObjectsForUI", &EventDispatcher::sortAddedObjects);
}

}  // namespace

void registerDataTypes() {
    registerVariantContentTypes();
    registerCustomValueTypes();
    ZBCOSSignature::registerTypes();
}

void registerVelorinPackage(bool deployed) {
    // A class info adds its own host class to this map when it is constructed. `CModelBase` is
    // added directly, ahead of the type registrations below.
    ZBCOSSignature::addTypeToMap(kHostClass<CModelBase>);
    registerEnumerationTypes();
    registerDataTypes();

    kcos::COSPackage& package = kcos::omGetGlobalPackage("Velorin");
    for (const ClassMaker makeClass : kClassesOfEveryRuntime) package.addClass(makeClass());
    // A deployed application ends up with the 18 classes of the first table, an interactive
    // session with 18 + 16 = 34.
    if (!deployed) {
        for (const ClassMaker makeClass : kInteractiveClasses) package.addClass(makeClass());
    }
    // Does not depend on `deployed`: the parsing and clipboard functions are there even when
    // classes such as the rule's are not.
    registerPackageFunctions();
}

}  // namespace qelcos
