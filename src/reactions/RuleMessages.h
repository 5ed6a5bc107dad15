/*
 * Defines the texts shown when a rule, event or observable is refused or found faulty, each under
 * a name that the checking code calls with its arguments. The arguments fill the numbered places,
 * so their order at the call must match the numbers: a swap would still read as a sentence but
 * name the wrong thing. Most texts state the problem first and then what the user can do about it.
 */
#pragma once

#include "core/Messages.h"

/// The messages of rules, events and observables.
namespace Velorin::bmodel {

CATALOGUE_MESSAGE(ZB_RULE_INVALID_CANNOT_BE_EMPTY, "A rule cannot be empty. Give an expression such as 'x = 2*k'.");
CATALOGUE_MESSAGE(
    ZB_DEPRECATED_RULETYPE,
    "The rule type 'assignment' is outdated and is taken as 'initialAssignment'. Use that or 'repeatedAssignment'.");
// `Rule::verifyAlgebraic` reports this under the same identifier as
// `ZB_ALGEBRAIC_RULE_NO_QUANTITIES`, so only the text tells the two cases apart.
CATALOGUE_MESSAGE(ZB_ALGEBRAIC_RULE_CANNOT_PARSE,
                  "Algebraic rule '{0}' does not parse. Write one expression that equals zero, without '='.");
// {1} takes several names already joined into one string.
CATALOGUE_MESSAGE(
    ZB_ALGEBRAIC_RULE_SUBSREF,
    "Algebraic rule '{0}' indexes or takes a field of {1}. Quantities are scalars: use their names alone.");
CATALOGUE_MESSAGE(ZB_ALGEBRAIC_RULE_NO_QUANTITIES,
                  "Algebraic rule '{0}' names no quantity. Use at least one species, parameter or compartment in it.");
CATALOGUE_MESSAGE(ZB_INVALID_ASSIGNMENT_SYNTAX, "Rule '{0}' does not parse. Write it as 'name = expression'.");
CATALOGUE_MESSAGE(ZB_ASSIGNMENT_RULE_SUBSREF,
                  "Rule '{0}' indexes or takes a field of {1}. Quantities are scalars: use their names alone.");
// The advice to use an initial assignment fits because `Rule::allowConstantLHS` accepts a constant
// target for that type only.
CATALOGUE_MESSAGE(ZB_RULE_CONSTANTTOKEN,
                  "Rule '{0}' changes a constant quantity. Set that quantity's Constant to false, or make the rule an "
                  "initial assignment.");
CATALOGUE_MESSAGE(ZB_RULE_BADLHSTOKEN,
                  "The left side of rule '{0}' does not refer to one component. Name a species, a compartment or a "
                  "parameter of the model.");

CATALOGUE_MESSAGE(ZB_INVALID_EVENT_TRIGGER_SET,
                  "An event's trigger cannot be empty. Give a condition such as 'time >= 5'.");
CATALOGUE_MESSAGE(ZB_INVALID_EVENT_EMPTY_EVENTFCNS_EL,
                  "Event function {0} is empty. Give an assignment such as 'x = 1', or leave it out.");
CATALOGUE_MESSAGE(ZB_EVENT_TRIGGER_CANNOT_PARSE,
                  "The trigger '{0}' of event '{1}' does not parse. Write a condition such as 'time >= 5'.");
CATALOGUE_MESSAGE(
    ZB_EVENT_TRIGGER_SUBSREF,
    "The trigger '{0}' of event '{1}' indexes or takes a field of {2}. Quantities are scalars: use their names alone.");
CATALOGUE_MESSAGE(ZB_INVALID_EVENT_EMPTY_EVENTFCNS,
                  "There is no event function in {0}. Set its EventFcns to at least one assignment.");
// {0} stands in quotes and {1} does not, so {1} has to be a whole phrase. With "x =" and "event
// 'e'" it reads: The function 'x =' of event 'e' does not parse.
CATALOGUE_MESSAGE(ZB_INVALID_EVENTFCN_SYNTAX,
                  "The function '{0}' of {1} does not parse. Write it as 'name = expression'.");
CATALOGUE_MESSAGE(
    ZB_EVENT_FUNCTION_SUBSREF,
    "The function '{0}' of {1} indexes or takes a field of {2}. Quantities are scalars: use their names alone.");
// Unlike the text for rules, this offers one remedy only, as changing to an initial assignment is
// a choice that rules have.
CATALOGUE_MESSAGE(ZB_EVENTFCN_CONSTANTLHSTOKEN,
                  "The function '{0}' of {1} changes a constant quantity. Set that quantity's Constant to false.");
CATALOGUE_MESSAGE(ZB_EVENTFCN_BADLHSTOKEN,
                  "The left side of the function '{0}' of {1} does not refer to one component. Name a species, a "
                  "compartment or a parameter of the model.");

CATALOGUE_MESSAGE(EmptyObservable, "Observable '{0}' has no expression. Set its Expression, or make it inactive.");
CATALOGUE_MESSAGE(CannotParseObservable, "The expression of observable '{0}' does not parse. Correct its syntax.");
// As with event functions, {1} is unquoted and must bring its own wording for the place where the
// name occurs.
CATALOGUE_MESSAGE(ZB_UNRESOLVED_OBJECT_IN_OBSERVABLE,
                  "The name '{0}' in {1} does not refer to one quantity or observable. Add it to the model, correct "
                  "its spelling, or qualify it.");
CATALOGUE_MESSAGE(ObservableReferencesSelf,
                  "Observable '{0}' refers to itself. Take its own name out of its expression.");
// {0} is the list of all observables in the circle, while the text on self-reference above takes a
// single name.
CATALOGUE_MESSAGE(ObservablesReferenceEachOther,
                  "Observables {0} refer to one another in a circle, so none of them can be evaluated. Break the "
                  "circle: take one of these names out of the expression that uses it.");
CATALOGUE_MESSAGE(ObservableReferencesInactiveObservable,
                  "Observable '{0}' refers to inactive observables: {1}. Make them active.");
CATALOGUE_MESSAGE(ObservableUnloggedComponent,
                  "Observable '{0}' refers to quantities that are not logged: {1}. Add them to StatesToLog.");
// The cause ends the sentence and no full stop follows it, so the text passed as {1} closes the
// message.
CATALOGUE_MESSAGE(ObservableStr2funcError,
                  "The expression of observable '{0}' cannot be made a function. Correct it. The cause: {1}");

}  // namespace Velorin::bmodel
