#pragma once

#include <vector>

#include "binding/types/HostClass.h"

/// The display of each class. Every printer takes a list of any length and writes to the console.
namespace qelcos {

/// A summary for exactly one object, else a table.
void displayModelArray(const std::vector<Model*>& models);
void displayCompartmentArray(const std::vector<Compartment*>& compartments);
void displayConfigsetArray(const std::vector<ConfigurationSet*>& sets);
void displayVariantArray(const std::vector<Variant*>& variants);

/// Always a table.
void displaySpeciesArray(const std::vector<Species*>& species);
void displayParameterArray(const std::vector<Parameter*>& parameters);
void displayObservableArray(const std::vector<Observable*>& observables);
void displayRuleArray(const std::vector<Rule*>& rules);
void displayReactionArray(const std::vector<Reaction*>& reactions);
void displayKineticLawArray(const std::vector<KineticLaw*>& laws);
void displayAbstractKineticLawArray(const std::vector<AbstractKineticLaw*>& laws);
void displayEventArray(const std::vector<Event*>& events);
void displayDoseArray(const std::vector<Dose*>& doses);
void displayUnitArray(const std::vector<UnitWrapper*>& units);
void displayUnitPrefixArray(const std::vector<UnitPrefixWrapper*>& prefixes);

/// There is one root, and it is shown once however often the list holds it.
void displayRootSummary(const std::vector<Root*>& roots);

/// A block for each object.
void displayLibrarySummary(const std::vector<Library*>& libraries);
void printSSASolverOptions(const std::vector<ConfigurationSetSSASolverOptions*>& list);
void printExplTauSolverOptions(const std::vector<ConfigurationSetExplTauSolverOptions*>& list);
void printImplTauSolverOptions(const std::vector<ConfigurationSetImplTauSolverOptions*>& list);
void printODESolverOptions(const std::vector<ConfigurationSetODESolverOptions*>& list);
void printRuntimeOptions(const std::vector<ConfigurationSetRuntimeOptions*>& list);
void printCompileOptions(const std::vector<ConfigurationSetCompileOptions*>& list);
void printSensitivityAnalysisOptions(const std::vector<ConfigurationSetSensitivityAnalysisOptions*>& list);

}  // namespace qelcos
