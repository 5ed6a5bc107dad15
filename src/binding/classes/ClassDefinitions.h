/*
 * Gives the code that sets up the host classes one factory function for each, so it can obtain
 * every description without including the headers of the classes themselves. Each function takes
 * no arguments and returns a COSClassInfo in a ClassInfoPtr. The caller therefore owns the result
 * alone, and has to move the pointer to hand the description on. If it drops the pointer, the
 * description is destroyed with it.
 */
#pragma once

#include <memory>

#include "host/COSClassInfo.h"

namespace qelcos {

using ClassInfoPtr = std::unique_ptr<kcos::COSClassInfo>;

/// The class information of each host class, defined in the file that is named after it.
ClassInfoPtr makeCOSObject();
ClassInfoPtr makeCOSPlaceholder();
ClassInfoPtr makeCOSModelComponent();
ClassInfoPtr makeCOSQuantityComponent();
ClassInfoPtr makeCOSConfigurationSet();
ClassInfoPtr makeCOSConfigurationSetCompileOptions();
ClassInfoPtr makeCOSConfigurationSetRuntimeOptions();
ClassInfoPtr makeCOSConfigurationSetSolverOptions();
ClassInfoPtr makeCOSConfigurationSetStochasticSolverOptions();
ClassInfoPtr makeCOSConfigurationSetSSASolverOptions();
ClassInfoPtr makeCOSConfigurationSetExplTauSolverOptions();
ClassInfoPtr makeCOSConfigurationSetImplTauSolverOptions();
ClassInfoPtr makeCOSConfigurationSetODESolverOptions();
ClassInfoPtr makeCOSConfigurationSetSensitivityAnalysisOptions();
ClassInfoPtr makeCOSDose();
ClassInfoPtr makeCOSRepeatDose();
ClassInfoPtr makeCOSScheduleDose();
ClassInfoPtr makeCOSVariant();
ClassInfoPtr makeCOSRoot();
ClassInfoPtr makeCOSModel();
ClassInfoPtr makeCOSParameter();
ClassInfoPtr makeCOSSpecies();
ClassInfoPtr makeCOSCompartment();
ClassInfoPtr makeCOSExpressionBasedComponent();
ClassInfoPtr makeCOSEvent();
ClassInfoPtr makeCOSRule();
ClassInfoPtr makeCOSAbstractKineticLaw();
ClassInfoPtr makeCOSKineticLaw();
ClassInfoPtr makeCOSReaction();
ClassInfoPtr makeCOSObservable();
ClassInfoPtr makeCOSLibrary();
ClassInfoPtr makeCOSUnitWrapper();
ClassInfoPtr makeCOSUnitPrefixWrapper();
ClassInfoPtr makeCOSTransactionWrapper();

}  // namespace qelcos
