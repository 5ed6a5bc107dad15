/*
 * Prints configuration sets and their options as labelled rows. Overloads of summarize give the
 * short rows used inside the summary of a set, while describe gives those for options displayed
 * alone and starts from summarize. The static type of the options picks the overload, so a new
 * kind of options needs a summarize of its own. printSection and printEach connect these rows to
 * the console, and each public function adds little more than a title.
 */
#include "binding/classes/DisplayPrinters.h"
#include "binding/classes/DisplayText.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetCompileOptions.h"
#include "settings/ConfigurationSetRuntimeOptions.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"
#include "settings/ConfigurationSetSolverOptions.h"

namespace qelcos {
namespace {

using Rows = std::vector<LabelledValue>;
using SensitivityOptions = ConfigurationSetSensitivityAnalysisOptions;

// The longest label, "AbsoluteToleranceScaling:", has 25 characters, so at least 5 blanks stand
// before a value.
constexpr LabelLayout kSettingsLayout{.indent = 2, .labelWidth = 30};

/// Counts are shown like the other numbers of the settings.
template <class List>
double countOf(const List& list) {
    // As a double the count takes the six-digit format, so 12 is shown as "12" but 1234567 as
    // "1.23457e+06". Without the cast the overload for counts would write every digit.
    return static_cast<double>(list.size());
}

// The rows of each kind of options in the summary of a set.

Rows summarize(const ConfigurationSetCompileOptions& options) {
    return {
        {u"UnitConversion:", options.getUnitConversion()},
        {u"DimensionalAnalysis:", options.getDimensionalAnalysis()},
    };
}

Rows summarize(const ConfigurationSetODESolverOptions& options) {
    return {
        {u"AbsoluteTolerance:", options.getAbsTol()},
        {u"AbsoluteToleranceScaling:", options.getAbsTolScaling()},
        {u"RelativeTolerance:", options.getRelTol()},
        {u"SensitivityAnalysis:", options.getComputeSensitivities()},
    };
}

Rows summarize(const ConfigurationSetSSASolverOptions& options) {
    return {{u"LogDecimation:", options.getLogDecimation()}};
}

Rows summarize(const ConfigurationSetExplTauSolverOptions& options) {
    return {
        {u"ErrorTolerance:", options.getErrorTol()},
        {u"LogDecimation:", options.getLogDecimation()},
    };
}

Rows summarize(const ConfigurationSetImplTauSolverOptions& options) {
    return {
        {u"ErrorTolerance:", options.getErrorTol()},
        {u"LogDecimation:", options.getLogDecimation()},
        {u"AbsoluteTolerance:", options.getAbsoluteTolerance()},
        {u"MaxIterations:", options.getMaxIterations()},
    };
}

// Chooses the rows by the solver type that the options report. The casts are not checked at run
// time, so that type must agree with the real class of the object. They also select the overload:
// without a cast, the call would come back to this function and never end.
Rows summarize(const ConfigurationSetSolverOptions& options) {
    using enum simobj::SolverEnum;
    switch (options.getSolverType()) {
    case Ssa: return summarize(static_cast<const ConfigurationSetSSASolverOptions&>(options));
    case ExplicitTau: return summarize(static_cast<const ConfigurationSetExplTauSolverOptions&>(options));
    case ImplicitTau: return summarize(static_cast<const ConfigurationSetImplTauSolverOptions&>(options));
    // Every type not named above is treated as having ODE options. A solver with another options
    // class must get its own case before it can be shown.
    default: return summarize(static_cast<const ConfigurationSetODESolverOptions&>(options));
    }
}

// The states are either all, a list of names or a list of components, and are tested in that
// order. Only the first is shown as a word; for the others the row holds a count, such as "3" for
// three names. The components are used only when getNames returns null.
Rows summarize(const ConfigurationSetRuntimeOptions& options) {
    const StatesToLog& states = options.getStatesToLog();
    if (states.isAll()) return {{u"StatesToLog:", u"all"}};
    const StatesToLog::Names* names = states.getNames();
    return {{u"StatesToLog:", names ? countOf(*names) : countOf(states.getComponents()->toVector())}};
}

Rows summarize(const SensitivityOptions& options) {
    // A list that was not set counts as 0, so it looks the same as a list that is set but empty.
    const auto count = [](const SensitivityOptions::OptionalQuantities& list) { return list ? countOf(*list) : 0; };
    return {
        {u"Inputs:", count(options.getSensitivityInputs())},
        {u"Outputs:", count(options.getSensitivityOutputs())},
    };
}

// The rows of options that are displayed on their own. Two kinds then show more.

template <class Options>
Rows describe(const Options& options) {
    // Used for the options without their own describe, since overload resolution prefers a
    // matching ordinary function to a template.
    return summarize(options);
}

Rows describe(const ConfigurationSetSSASolverOptions& options) {
    const std::vector<double>& state = options.getRandState();
    Rows rows = summarize(options);
    // Only the first number of the state is shown, however many there are, and an empty state
    // appears as "[]". The test keeps front() from being called on an empty vector.
    rows.emplace_back(u"RandomState:", state.empty() ? u"[]" : toDisplayText(state.front()));
    return rows;
}

Rows describe(const SensitivityOptions& options) {
    Rows rows = summarize(options);
    // Inserted at the front, so the rows read Normalization, Inputs, Outputs.
    rows.emplace(rows.begin(), u"Normalization:", options.getNormalizationType());
    return rows;
}

// Writes a full block, title included, for each object, so two objects show the title twice and an
// empty list prints nothing.
template <class Options>
void printEach(std::u16string_view title, const std::vector<Options*>& list) {
    for (const Options* options : list) {
        printSectionTitle(title);
        printLabelValueRows(kSettingsLayout, describe(*options));
    }
}

// The heading appears even when there are no options; the rows and the empty line after them are
// then left out. Because this calls summarize and not describe, the random state and the
// normalization do not appear in the summary of a set.
template <class Options>
void printSection(std::u16string_view heading, const Options* options) {
    printLine(heading);
    if (options) printLabelValueRows(kSettingsLayout, summarize(*options));
}

void printConfigurationSet(const ConfigurationSet& set) {
    // Uses printLine rather than printSectionTitle, so the first rows follow without an empty
    // line. The name of an inactive set is followed by a single blank, which is part of the
    // compared output.
    printLine(u"Configuration Settings - " + set.getName() + (set.getIsActive() ? u" (active)" : u" "));
    printLabelValueRows(kSettingsLayout, {{u"SolverType:", set.getCurrentSolver()}, {u"StopTime:", set.getStopTime()}});
    printSection(u"SolverOptions:", set.getSolverOptions());
    printSection(u"RuntimeOptions:", set.getRuntimeOptions());
    printSection(u"CompileOptions:", set.getCompileOptions());
    printSection(u"SensitivityAnalysisOptions:", set.getSensitivityAnalysisOptions());
}

}  // namespace

// A single set is shown with all its options. Otherwise a table lists just three properties of
// each set, and for an empty list only the title and header remain.
void displayConfigsetArray(const std::vector<ConfigurationSet*>& sets) {
    if (sets.size() == 1) return printConfigurationSet(*sets.front());
    printTable(u"Velorin Configuration Set Array", sets,
               {
                   {u"Active:", &ConfigurationSet::getIsActive},
                   {u"SolverType:", &ConfigurationSet::getCurrentSolver},
                   {u"Name:", &ConfigurationSet::getName},
               });
}

void printSSASolverOptions(const std::vector<ConfigurationSetSSASolverOptions*>& list) {
    printEach(u"Velorin Solver Settings: (ssa)", list);
}

void printExplTauSolverOptions(const std::vector<ConfigurationSetExplTauSolverOptions*>& list) {
    printEach(u"Velorin Solver Settings: (explTau)", list);
}

void printImplTauSolverOptions(const std::vector<ConfigurationSetImplTauSolverOptions*>& list) {
    printEach(u"Velorin Solver Settings: (implTau)", list);
}

void printODESolverOptions(const std::vector<ConfigurationSetODESolverOptions*>& list) {
    printEach(u"Velorin Solver Settings: (ode)", list);
}

void printRuntimeOptions(const std::vector<ConfigurationSetRuntimeOptions*>& list) {
    printEach(u"Velorin Runtime Settings:", list);
}

void printCompileOptions(const std::vector<ConfigurationSetCompileOptions*>& list) {
    printEach(u"Velorin Compile Settings:", list);
}

// SensitivityOptions is an alias, so this defines the very function that the header declares with
// the long class name.
void printSensitivityAnalysisOptions(const std::vector<SensitivityOptions*>& list) {
    printEach(u"Velorin Sensitivity Analysis Settings:", list);
}

}  // namespace qelcos
