/*
 * Stores the compile settings and keeps unit conversion from being on without dimensional
 * analysis. The public setters apply that rule and the internal ones store a single flag through
 * storeUndoably.
 */
#include "settings/ConfigurationSetCompileOptions.h"

#include "core/Edit.h"
#include "host/Text.h"
#include "settings/SettingsMessages.h"

namespace qelcos {

// With both flags on, turning this one off also turns unit conversion off. The internal setter is
// used for the second flag so that the two public setters do not call each other.
void ConfigurationSetCompileOptions::setDimensionalAnalysis(bool on) {
    setDimensionalAnalysisInternal(on);
    if (on || !unitConversion_) return;
    kxWarningMsgId("Velorin:UnitConvRequiresDimAnal", bmodel::ZB_UnitConvRequiresDimAnalTurnOffUC());
    setUnitConversionInternal(false);
}

void ConfigurationSetCompileOptions::setUnitConversion(bool on) {
    setUnitConversionInternal(on);
    if (!on || dimensionalAnalysis_) return;
    kxWarningMsgId("Velorin:UnitConvRequiresDimAnal", bmodel::ZB_UnitConvRequiresDimAnalTurnOnDA());
    setDimensionalAnalysisInternal(true);
}

void ConfigurationSetCompileOptions::setDimensionalAnalysisInternal(bool on) {
    storeUndoably(&ConfigurationSetCompileOptions::dimensionalAnalysis_, "DimensionalAnalysis", on);
}

void ConfigurationSetCompileOptions::setUnitConversionInternal(bool on) {
    storeUndoably(&ConfigurationSetCompileOptions::unitConversion_, "UnitConversion", on);
}

void ConfigurationSetCompileOptions::storeUndoably(Flag flag, const char* property, bool on) {
    auto edit = openTransaction(*this);
    // The old value is captured before the store below. Undo puts back this flag alone, without
    // the rule or its warning. The property name is captured as a pointer, so it must outlive the
    // step, as a literal does.
    edit->push(undoOn(*this, [=, before = this->*flag](auto& live) { live.storeUndoably(flag, property, before); }),
               u"Setting " + fl::i18n::to_ustring(property));
    pushPropertyChanged(*this, property);
    store(this->*flag, on);
    edit->commit();
}

void ConfigurationSetCompileOptions::errorIfDeletingCompileOptions() {
    qelError("Velorin:CompileOptionsCannotDelete", bmodel::ZB_CompileOptionsCannotDelete());
}

}  // namespace qelcos
