/*
 * Decides which quantities may enter the input and output lists of a sensitivity analysis. Both
 * setters send their argument through one shared check, which refuses compartments where the
 * feature forbids them and then drops what the model does not hold. Removal and cloning reach the
 * lists through accessors made from one template, so the same helpers serve either list.
 */
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"

#include <algorithm>
#include <string>

#include "core/QuantityComponent.h"
#include "host/Runtime.h"
#include "model/Model.h"
#include "settings/SettingsMessages.h"

namespace qelcos {

using Options = ConfigurationSetSensitivityAnalysisOptions;

namespace {

bool isCompartment(const QuantityComponent* quantity) { return quantity->getEnumType() == bcomptype::Compartment; }

/// A quantity of another model is named after that model, since this one may well have a namesake.
void warnNotInModel(const QuantityComponent& quantity, const Model& model, const char* label) {
    const char* type = quantity.getType();
    const Model* owner = quantity.getModel();
    if (!owner) {
        kxWarningMsgId("Velorin:OutOfContextSensInputOutput",
                       bmodel::ZB_OutOfContextSensInputOutput(type, quantity.getName(), label, type));
        return;
    }
    kxWarningMsgId("Velorin:OutOfContextSensInputOutput",
                   bmodel::ZB_QuantityOfOtherModel(type, quantity.getName(), owner->getName(), model.getName(),
                                                   std::string("the sensitivity ") + label));
}

/// Without repeats, and without what the model does not hold, which is reported once.
QuantityList keepInModel(std::span<QuantityComponent* const> quantities, const Model& model, const char* label) {
    QuantityList kept;
    // Foreign quantities are remembered apart from the kept ones so that a repeat does not warn
    // again: from A, X, A, X, where X is not in the model, the result is A alone, with one
    // warning.
    IndexedList<const QuantityComponent> reported;
    for (const QuantityComponent* quantity : quantities) {
        if (isInModel(*quantity, model)) {
            kept.appendIfAbsent(*quantity);
        } else if (reported.insertIfAbsent(quantity)) {
            warnNotInModel(*quantity, model, label);
        }
    }
    return kept;
}

}  // namespace

Options::ConfigurationSetSensitivityAnalysisOptions()
    : compartmentsInInputs_(svIsFeatureEnabled("KestroCompartmentsInSensitivityInputs")),
      compartmentsInOutputs_(svIsFeatureEnabled("KestroCompartmentsInSensitivityOutputs")) {}

// The check finishes before anything is stored, so a refused list leaves the former one in place.
void Options::setSensitivityInputs(OptionalQuantities quantities) {
    store(inputs_, validateAndFilterComponentList(quantities, compartmentsInInputs_, "Inputs"));
}

void Options::setSensitivityOutputs(OptionalQuantities quantities) {
    store(outputs_, validateAndFilterComponentList(quantities, compartmentsInOutputs_, "Outputs"));
}

Options::OptionalQuantities Options::read(List& list) const {
    // The discard is permanent: a list read while there is no model comes back as none, not as
    // empty, even after a model is set again.
    if (!getModel()) list.reset();
    if (!list) return boost::none;
    return list->toVector();
}

Options::List Options::validateAndFilterComponentList(const OptionalQuantities& quantities, bool compartmentsAllowed,
                                                      const char* label) const {
    if (!quantities) return std::nullopt;
    // This looks at the whole argument before any filtering, so one compartment refuses the list
    // even if it belongs to another model and would have been dropped below.
    if (!compartmentsAllowed && std::ranges::any_of(*quantities, isCompartment)) {
        qelError("Velorin:InvalidSensInputOutput", bmodel::ZB_InvalidSensInputOutput(label, "species, parameter"));
    }
    const Model* model = getModel();
    // Membership cannot be tested without a model, so the quantities are taken without any
    // warning.
    if (!model) return QuantityList(*quantities);
    return keepInModel(*quantities, *model, label);
}

// Making the member a template argument turns each list's accessor into a plain function that the
// undo and copy helpers can be given. The cast is unchecked, so the object must be of this class;
// null means that there is no list.
template <Options::List Options::*member>
QuantityList* Options::listOf(ZBCOSAPI& options) {
    List& list = static_cast<Options&>(options).*member;
    return list ? &*list : nullptr;
}

void Options::removeComponentFromInputsOutputs(const QuantityComponent& quantity) {
    removeUndoably(*this, listOf<&Options::inputs_>, quantity);
    removeUndoably(*this, listOf<&Options::outputs_>, quantity);
}

void Options::cloneInputs(const Options& source, Options& copy) {
    // The list has to be in the copy before the next call, whose accessor looks it up there.
    copy.inputs_ = source.inputs_;
    takeCopiesInTree(copy, listOf<&Options::inputs_>);
}

void Options::cloneOutputs(const Options& source, Options& copy) {
    copy.outputs_ = source.outputs_;
    takeCopiesInTree(copy, listOf<&Options::outputs_>);
}

void Options::keepOnlyWhatModelHolds(const Model& model) {
    // An absent list stays absent, while one that loses all its quantities becomes empty.
    if (inputs_) inputs_ = keepInModel(inputs_->toVector(), model, "Inputs");
    if (outputs_) outputs_ = keepInModel(outputs_->toVector(), model, "Outputs");
}

void Options::errorIfDeletingSensitivityAnalysisOptions() {
    qelError("Velorin:SensitivityOptionsCannotDelete", bmodel::ZB_SensitivityOptionsCannotDelete());
}

}  // namespace qelcos
