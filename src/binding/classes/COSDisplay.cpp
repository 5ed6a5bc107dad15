/*
 * Connects the host's display of objects to printers written in C++. addDisplayHooks declares the
 * display methods on a class; when the host calls one of the two whole-object hooks, display
 * offers the array to the printers in turn, and the first whose class matches prints it. If none
 * matches, or a user-level error occurs, the call goes on to the host's display mixin.
 */
#include "binding/classes/COSDisplay.h"

#include "binding/classes/DisplayPrinters.h"
#include "binding/methods/ZBCOSFactory.h"
#include "host/Errors.h"
#include "library/Library.h"
#include "library/Root.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetCompileOptions.h"
#include "settings/ConfigurationSetRuntimeOptions.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"
#include "settings/ConfigurationSetSolverOptions.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

constexpr const char* kDisplayMixin = "tessal.mixin.CustomDisplay";

// T is deduced from the printer's parameter, so adding a printer to the list is enough to have its
// class tested as well. False means that the array is of another class and nothing was printed.
template <class T>
bool printIfOfClass(const kxArray& objects, void (*print)(const std::vector<T*>&)) {
    if (!kxIsA(objects, kHostClass<T>.name)) return false;
    print(fromKxArray<std::vector<T*>>(objects));
    return true;
}

// The fold over || runs from left to right and stops at the first true, so an array that passes
// several class tests goes to the earliest printer. List a more specific class before a more
// general one.
bool printWithFirstThatFits(const kxArray& objects, auto... printers) {
    return (printIfOfClass(objects, printers) || ...);
}

bool display(const kxArray& objects) {
    try {
        return printWithFirstThatFits(
            objects, displayModelArray, displaySpeciesArray, displayCompartmentArray, displayParameterArray,
            displayObservableArray, displayRuleArray, displayReactionArray, displayKineticLawArray,
            displayAbstractKineticLawArray, displayEventArray, displayVariantArray, displayDoseArray,
            displayRootSummary, displayLibrarySummary, displayUnitArray, displayUnitPrefixArray, displayConfigsetArray,
            printSSASolverOptions, printExplTauSolverOptions, printImplTauSolverOptions, printODESolverOptions,
            printRuntimeOptions, printCompileOptions, printSensitivityAnalysisOptions);
    } catch (const foundation::core::except::IUserException&) {
        // False sends the caller to the host's display, so an array that cannot be converted still
        // gets shown. Other kinds of exception pass through.
        return false;
    }
}

ZBForwardingMethod::Target displayOr(ZBForwardingMethod::Target fallback) {
    return [fallback = std::move(fallback)](kcos::COSClient client, int /*nlhs*/, std::span<const kxArray> inputs) {
        // A successful print returns an empty vector because the hooks have no outputs. The
        // fallback receives the untouched inputs and is asked for zero outputs to match.
        return display(inputs.front()) ? std::vector<kxArray>() : fallback(client, 0, inputs);
    };
}

}  // namespace

void addDisplayHooks(ZBCOSFactory& factory) {
    constexpr ZBCOSOptions options = protectedAccess | sealed;
    // These three parts go straight to the mixin and never try the printers; they do return a
    // value, hence the declared output.
    for (const char* part : {"getHeader", "getPropertyGroups", "getFooter"}) {
        factory.addForwardingMethod(part, {.inputs = {"any"}, .outputs = {"any"}}, forwardToClass(kDisplayMixin, part),
                                    options);
    }
    for (const char* hook : {"displayNonScalarObject", "displayScalarObject"}) {
        factory.addForwardingMethod(hook, {.inputs = {"any"}, .outputs = {}},
                                    displayOr(forwardToClass(kDisplayMixin, hook, 0)), options);
    }
}

}  // namespace qelcos
