/*
 * Defines the texts about configuration sets, their option objects, doses and variants, one
 * CATALOGUE_MESSAGE for each. A caller builds a message by calling its name in this namespace with
 * the arguments for the placeholders, as RepeatDose and ScheduleDose do before passing it to
 * qelError or report. The number in the braces, not the place in the sentence, picks the argument,
 * so a new wording may reorder placeholders, but renumbering them means changing the callers too.
 * The identifier that goes with a message is a separate string at the call.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

// Configuration sets
CATALOGUE_MESSAGE(NegativeStopTime, "StopTime must be a number that is not negative.");
CATALOGUE_MESSAGE(NegativeStartTime, "StartTime must be a number that is not negative.");
// Zero is ruled out here, unlike for the start and stop times, and Inf is the way to ask for no
// limit.
CATALOGUE_MESSAGE(NegativeWallClock, "MaximumWallClock must be a positive number of seconds, or Inf for no limit.");
CATALOGUE_MESSAGE(NegativeNumberOfLogs, "MaximumNumberOfLogs must be a positive number, or Inf for no limit.");
CATALOGUE_MESSAGE(InvalidConfigsetName, "A configuration set needs a name. Give a text that is not empty.");
// A set with this name could not be told from the word that selects the active set.
CATALOGUE_MESSAGE(ActiveReservedConfigSetName,
                  "The name 'active' stands for whichever configuration set is active. Choose another name.");
CATALOGUE_MESSAGE(ZB_CannotRenameRemoveDefault,
                  "The configuration set 'default' cannot be renamed or removed. Add a set of your own instead.");
CATALOGUE_MESSAGE(CannotDeleteDefaultConfigSet,
                  "The configuration set 'default' cannot be deleted. Make another set active to stop using it.");
// The argument is the name of the set being copied, not a name that was tried for the copy.
CATALOGUE_MESSAGE(ZB_CONFIGSET_COPYOBJ_CANNOTCREATENAME,
                  "No free name is left for a copy of configuration set '{0}'. Rename the set and copy it again.");
// Offers no '<automatic>', in contrast to the amount and mass units below.
CATALOGUE_MESSAGE(ZB_ConfigSetInvalidTimeUnits, "'{0}' is not a unit of time. Set TimeUnits to one such as 'hour'.");
CATALOGUE_MESSAGE(ZB_ConfigSetInvalidAmountUnits,
                  "'{0}' is not a unit of amount. Set AmountUnits to one such as 'mole', or to '<automatic>'.");
CATALOGUE_MESSAGE(ZB_ConfigSetInvalidMassUnits,
                  "'{0}' is not a unit of mass. Set MassUnits to one such as 'gram', or to '<automatic>'.");
// Tells of a change that has already happened, so it suits a notice and not a refusal.
CATALOGUE_MESSAGE(ZB_ActiveCSNowDefault,
                  "Configuration set '{0}' was the active one, so 'default' is active now. Use setactiveconfigset to "
                  "choose another.");
CATALOGUE_MESSAGE(ZB_ConfigSetDoesNotExist,
                  "Configuration set '{0}' is not one of the model's. Use getconfigset to list those that are.");
CATALOGUE_MESSAGE(ZB_ConfigSetNotAttached,
                  "Configuration set '{0}' does not belong to this model, so nothing was removed. Remove it from its "
                  "own model.");

// Option objects
CATALOGUE_MESSAGE(ZB_CompileOptionsCannotDelete,
                  "Compile options cannot be deleted on their own. Delete their configuration set instead.");
// Like its neighbours, points to the configuration set, because option objects go only together
// with it.
CATALOGUE_MESSAGE(ZB_SolverOptionsCannotDelete,
                  "Solver options cannot be deleted on their own. Delete their configuration set instead.");
CATALOGUE_MESSAGE(ZB_RuntimeOptionsCannotDelete,
                  "Runtime options cannot be deleted on their own. Delete their configuration set instead.");
CATALOGUE_MESSAGE(ZB_SensitivityOptionsCannotDelete,
                  "Sensitivity options cannot be deleted on their own. Delete their configuration set instead.");
// This and the next text serve one rule, that unit conversion is never on without dimensional
// analysis. This one fits when the analysis is switched off and takes conversion with it, the next
// when conversion is switched on and brings the analysis along.
CATALOGUE_MESSAGE(ZB_UnitConvRequiresDimAnalTurnOffUC,
                  "Unit conversion needs dimensional analysis, so UnitConversion has been switched off too.");
CATALOGUE_MESSAGE(ZB_UnitConvRequiresDimAnalTurnOnDA,
                  "Unit conversion needs dimensional analysis, so DimensionalAnalysis has been switched on too.");
CATALOGUE_MESSAGE(ZB_RandomStateIntegerValue, "RandomState must be one whole number, or [] for none.");
CATALOGUE_MESSAGE(ZeroOrNegativeLogDecimation, "LogDecimation must be a whole number of at least 1.");
// The upper bound is the largest signed 32-bit integer.
CATALOGUE_MESSAGE(ZB_InvalidMaxIterations, "MaxIterations must be a whole number from 1 to 2147483647.");
// The second argument completes the sentence after "and", so it must be a phrase that states the
// upper bound, not a bare number.
CATALOGUE_MESSAGE(ZB_InvalidTolerance, "{0} must be a number greater than 0 and {1}.");
CATALOGUE_MESSAGE(ZB_InvalidMaxStep, "MaxStep must be one positive number, or [] to leave it to the solver.");
CATALOGUE_MESSAGE(BadAbsTolStepSize,
                  "AbsoluteToleranceStepSize must be one finite positive number, or [] to leave it to the solver.");
CATALOGUE_MESSAGE(MaxOrderBadValue, "MaxOrder must be a whole number from 1 to 5.");
// Covers values that are not finite, while the next text covers finite values in a wrong order or
// below 0. Times of 0, 1, 1 belong to the next one, since equal neighbours are not strictly
// increasing.
CATALOGUE_MESSAGE(CONFIGSET_BAD_OUTPUT_TIMES_FORMAT, "OutputTimes must be finite numbers. Remove NaN and Inf.");
CATALOGUE_MESSAGE(CONFIGSET_BAD_OUTPUT_TIMES, "OutputTimes must start at 0 or later and be strictly increasing.");
// The arguments are the kind of the component and then its name.
CATALOGUE_MESSAGE(ZB_OutOfContextStateToLog,
                  "The {0} '{1}' is not a state that this model can log, and was left out of StatesToLog. Give a "
                  "quantity of the model, or its qualified name.");
// Argument 3, the model whose list is being set, is used twice, and argument 4 names that list.
// With species, x, a, b and StatesToLog it says that species 'x' belongs to model 'a', not to
// model 'b', and was left out of StatesToLog.
CATALOGUE_MESSAGE(ZB_QuantityOfOtherModel,
                  "The {0} '{1}' belongs to model '{2}', not to model '{3}', and was left out of {4}. Give a quantity "
                  "of model '{3}'.");
CATALOGUE_MESSAGE(ZB_InvalidSensInputOutput, "Sensitivity {0} can hold only these kinds of component: {1}.");
// Arguments 2 and 3 both land in running text: the first follows "the sensitivity", and the second
// follows "Give a", so it must be a singular noun.
CATALOGUE_MESSAGE(ZB_OutOfContextSensInputOutput,
                  "The {0} '{1}' is not in this model, and was left out of the sensitivity {2}. Give a {3} of the "
                  "model.");

// Doses
CATALOGUE_MESSAGE(ZB_DOSE_MUST_HAVE_NAME, "A dose needs a name. Give a text that is not empty.");
// The words offered here differ from what getType answers, which is "repeatdose" and
// "scheduledose".
CATALOGUE_MESSAGE(ZB_ADDDOSE_INVALID_TYPE, "'{0}' is not a type of dose. Use 'repeat' or 'schedule'.");
CATALOGUE_MESSAGE(ZB_REMOVEDOSE_DOES_NOT_EXIST,
                  "Dose '{0}' is not one of the model's, so nothing was removed. Use getdose to list those that are.");
CATALOGUE_MESSAGE(ZB_DOSE_INVALID_EVENT_MODE, "'{0}' is not an event mode. Use 'stop' or 'continue'.");
CATALOGUE_MESSAGE(ZB_INVALID_DOSE_AMOUNT_UNITS,
                  "'{0}' is not a unit of mass or amount. Set the dose's AmountUnits to one such as 'milligram'.");
// Accepts mass or amount per time, in step with the dose's amount units, which may be either as
// well.
CATALOGUE_MESSAGE(ZB_INVALID_DOSE_RATE_UNITS,
                  "'{0}' is not a unit of mass or amount per time. Set the dose's RateUnits to one such as "
                  "'milligram/hour'.");
CATALOGUE_MESSAGE(ZB_DOSE_INVALID_TIMEUNITS,
                  "'{0}' is not a unit of time. Set the dose's TimeUnits to one such as 'hour'.");
// Fits both a name that matches nothing and one that matches several species, which is why it
// offers two remedies.
CATALOGUE_MESSAGE(ZB_DOSE_VERIFY_INVALID_TARGETNAME,
                  "The TargetName of dose '{0}' does not name one species of the model. Correct it, or qualify it "
                  "with its compartment.");
CATALOGUE_MESSAGE(ZB_DOSE_VERIFY_INVALID_TARGETNAME_CONSTANT,
                  "The target of dose '{0}' is constant. Make the species variable, or dose another.");
// The dose name is argument 0 although it comes second in the sentence. RepeatDose::getNumber
// passes the dose name and then the property name.
CATALOGUE_MESSAGE(ZB_DOSE_VERIFY_INVALID_DOSEPARAMETERNAME,
                  "The {1} of dose '{0}' does not name a parameter of the model. Correct it, or add the parameter.");
// Setting the rate to 0 is a remedy because hasRateSpecified treats a zero rate as none in both
// kinds of dose.
CATALOGUE_MESSAGE(ZB_DOSE_VERIFY_INVALID_RATE,
                  "Dose '{0}' has both a rate and a duration parameter. Set Rate to 0, or clear "
                  "DurationParameterName.");
// Takes only the property name. The limits concern numbers, and a name is not checked against them
// when it is set.
CATALOGUE_MESSAGE(ZB_REPEATDOSE_PROPERTY_NAME_OR_NUMBER,
                  "The {0} of a dose must be a finite number that is not negative, or the name of a parameter.");
// The setters of ScheduleDose raise this text and the next two for a single bad element, without
// saying which one.
CATALOGUE_MESSAGE(ZB_SCHEDULEDOSE_INVALID_AMOUNT, "Every Amount of a dose must be finite and not negative.");
CATALOGUE_MESSAGE(ZB_SCHEDULEDOSE_INVALID_TIME, "Every Time of a dose must be finite and not negative.");
CATALOGUE_MESSAGE(ZB_SCHEDULEDOSE_INVALID_RATE, "Every Rate of a dose must be finite and not negative.");
CATALOGUE_MESSAGE(ZB_DOSE_SCHEDULE_SIZE_MISMATCH_AMOUNT,
                  "Time and Amount of dose '{0}' differ in length. Give one amount for each time.");
// Unlike the text for amounts, allows for an empty list, since a schedule may have no rates.
CATALOGUE_MESSAGE(ZB_DOSE_SCHEDULE_SIZE_MISMATCH_RATE,
                  "Time and Rate of dose '{0}' differ in length. Give one rate for each time, or none.");

// Variants
CATALOGUE_MESSAGE(ZB_PATCH_MUST_HAVE_NAME, "A variant needs a name. Give a text that is not empty.");
CATALOGUE_MESSAGE(ZB_REMOVEPATCH_DOES_NOT_EXIST,
                  "Variant '{0}' is not one of the model's, so nothing was removed. Use getvariant to list those that "
                  "are.");
// Rows are counted from 1, so a caller that holds an index from 0 must add one. With 3 rows, the
// rows that exist are 1 to 3.
CATALOGUE_MESSAGE(VariantRemoveInvalidIndicie, "The variant has no row {0}. It has {1} rows, counted from 1.");
CATALOGUE_MESSAGE(ZB_PATCH_METHOD_NEEDS_MODEL, "'{0}' of a variant needs a model. Pass one.");
CATALOGUE_MESSAGE(ZB_PATCH_COMPONENT_TYPE_NOT_SUPPORTED,
                  "A variant cannot change a component of type '{0}'. Use 'species', 'compartment' or 'parameter'.");
// The arguments are the rejected property, the component type and what may be used instead. The
// last stands inside one pair of quotes.
CATALOGUE_MESSAGE(ZB_PATCH_INVALID_PROPERTY, "A variant cannot change the property '{0}' of a {1}. Use '{2}'.");
// Has no placeholder, because the row lacks the very name that could identify it.
CATALOGUE_MESSAGE(ZB_MALFORMED_PATCH_NAME, "A row of the variant has no component name. Give it one, or remove it.");
// Speaks of one component of the row's type, so it covers a name that finds none and a name that
// is ambiguous.
CATALOGUE_MESSAGE(ZB_PATCH_COMMIT_COMPONENT_DOES_NOT_EXIST,
                  "The variant's row for '{0}' does not name one component of its type in the model. Correct the "
                  "name, or qualify it.");
// The argument is what the value belongs to, not the value that was refused.
CATALOGUE_MESSAGE(ZB_INVALID_VALUE_IN_CONTENT, "The variant's value for '{0}' is not a number. Give it one.");

}  // namespace Velorin::bmodel
