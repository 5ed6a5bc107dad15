/*
 * Holds the texts of the errors and warnings about equations, rates and kinetic laws. Code such as
 * `ReactionManipulator::verify` calls an entry by name with the values for its placeholders, and
 * hands the result to `qelError` beside a separate identifier. A placeholder's number is the
 * position of the argument, not its place in the sentence: rewording may move or repeat it, but
 * renumbering must change the callers too. Long texts are adjacent literals that join with nothing
 * between them, so a piece needs its blank at the end.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

// Equations
CATALOGUE_MESSAGE(ZB_REACTION_PARSE_ERROR,
                  "'{0}' is not a reaction. Write it like '2 A + B -> C', with blanks around '+' and the arrow, "
                  "and 'null' for an empty side.");
// `ReactionManipulator::parseSpeciesName` raises this under the same identifier as a bad equation,
// so only the text tells the two apart.
CATALOGUE_MESSAGE(ReactionParserBadParse,
                  "'{0}' is not the name of a species. Write it like 'A', 'cell.A' or '[my species]'.");
// The name comes in brackets when it is no valid identifier, so that the advice can be typed as it
// stands: `compartment.[my species]`.
CATALOGUE_MESSAGE(EmptyCompartmentName,
                  "The model has several compartments. Say which one holds species '{0}', as in 'compartment.{0}'.");
CATALOGUE_MESSAGE(ZB_REACTIONMANIPULATOR_NULLSPECIESERROR,
                  "In '{0}', 'null' shares a side with another term. Use it alone, for a side without species.");
// `null` counts as neither kind, so `null -> cell.A` does not lead here, while `A -> cell.B` does
// in a model with one compartment.
CATALOGUE_MESSAGE(InconsistentCompartmentName,
                  "In '{0}', only some species are named with their compartment. Qualify all of them or none.");
// The text promises that nothing was copied, so it holds only if it is raised before the target
// model changes.
CATALOGUE_MESSAGE(ZB_REACTION_COPY_COMPARTMENT_HIDDEN,
                  "Nothing was copied: the rate of {0} names compartment '{1}', but in model '{2}' a species of "
                  "that name would answer to it. Rename the compartment or the species first.");
// For example, reaction `cell` could write its parameter `k` only as `cell.k`, which is also
// species `k` in compartment `cell`. Here {1} is `k` and {3} is `cell.k`.
CATALOGUE_MESSAGE(ZB_REACTION_COPY_PARAMETER_HIDDEN,
                  "Nothing was copied: in model '{2}' {0} could name its own parameter '{1}' only as "
                  "'{3}', and species '{3}' answers to that name there. Rename the species, its compartment or the "
                  "reaction first.");
// The order is that of `getStoichiometry`: `2 A + B -> C` needs three values, -2, -1 and 1.
CATALOGUE_MESSAGE(ZB_STOICHIOMETRY_INVALIDSIZE,
                  "The stoichiometry of '{0}' needs {1} values: one for each reactant, then one for each product.");
CATALOGUE_MESSAGE(ZB_STOICHIOMETRY_INVALIDVALUE,
                  "The stoichiometry of '{0}' needs finite values: negative for reactants, positive for products.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_INVALIDREACTANTS, "The list of reactants is empty. Name a species, or 'null'.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_INVALIDPRODUCTS, "The list of products is empty. Name a species, or 'null'.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_SIZEMISMATCH_REACTANTS, "Give one coefficient for each reactant, or none at all.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_SIZEMISMATCH_PRODUCTS, "Give one coefficient for each product, or none at all.");
// Coefficients are positive on both sides here, unlike the signed values of the stoichiometry,
// where reactants are negative.
CATALOGUE_MESSAGE(ZB_ADDREACTION_INVALIDRSTOICH, "The coefficients of the reactants must be positive and finite.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_INVALIDPSTOICH, "The coefficients of the products must be positive and finite.");
CATALOGUE_MESSAGE(ZB_ADDREACTANT_SIZEMISMATCH, "Give one coefficient for each species that is added to '{0}'.");
CATALOGUE_MESSAGE(ZB_ADDREACTANT_INVALIDSTOICH,
                  "The coefficients of the species added to '{0}' must be positive and finite.");
// A species can be on both sides, as `A` in `A + B -> 2 A`, so each side has its own message.
CATALOGUE_MESSAGE(ZB_RMREACTANT_INVALIDSPECIES, "'{0}' is not a reactant of '{1}', so it was not removed.");
CATALOGUE_MESSAGE(ZB_RMPRODUCT_INVALIDSPECIES, "'{0}' is not a product of '{1}', so it was not removed.");

// Rates
CATALOGUE_MESSAGE(REACTION_RATE_SYNTAX_ERROR,
                  "The rate '{0}' of {1} is not a valid expression. Correct it, or complete the kinetic law.");
CATALOGUE_MESSAGE(REACTION_RATE_EMPTY, "The rate of {0} is empty. Complete its kinetic law, or set its ReactionRate.");
CATALOGUE_MESSAGE(ZB_REACTION_RATE_SUBSREF,
                  "The rate '{0}' of {2} indexes these components, which are single values: {1}. Remove the indexing.");

// Kinetic laws
CATALOGUE_MESSAGE(KineticLawAlreadyExists,
                  "There is a kinetic law on {0} already. Delete it first, or change its KineticLawName.");
CATALOGUE_MESSAGE(ZB_ADDKINETICLAW_INVALIDTYPEENUM,
                  "No library has a kinetic law named '{0}'. Check the spelling, or add the law to the library.");
// For a law that the library lacks; the next message is for one that it has under the same name
// but with another definition. In both cases the reaction keeps the saved law.
CATALOGUE_MESSAGE(ZB_KL_KEPT_OUTSIDE_LIBRARY,
                  "Kinetic law '{0}' is in no library. The reaction keeps the law that it was saved with; add "
                  "'{0}' to the library to give it to other reactions.");
CATALOGUE_MESSAGE(ZB_KL_DIFFERS_FROM_LIBRARY,
                  "The library's kinetic law '{0}' is not the one that the reaction was saved with. The reaction keeps "
                  "its own; set its KineticLawName to '{0}' again to use the library's.");
CATALOGUE_MESSAGE(ZB_MASSACTION_SPECIES_UNSETTABLE,
                  "A mass-action law takes its species from the reaction. Change the reaction instead.");
// The wording reads right for a length of 0 or 1 too.
CATALOGUE_MESSAGE(ZB_KL_SPECIES_VARIABLE_NAMES_INVALID,
                  "Kinetic law '{0}' needs a list of length {1}: one name for each of its SpeciesVariables.");
CATALOGUE_MESSAGE(ZB_KL_PARAMETER_VARIABLE_NAMES_INVALID,
                  "Kinetic law '{0}' needs a list of length {1}: one name for each of its ParameterVariables.");
// The kind of name, {0}, follows the article "a", so it must be a word that fits it, such as
// "parameter".
CATALOGUE_MESSAGE(ZB_INVALID_EXPRESSION_VARIABLE, "'{1}' cannot be the name of a {0}. Check its brackets.");
// Under this law the rate is a text of its own, which `Reaction::updateExpressionsForRename` edits
// directly instead of going through the law's names.
CATALOGUE_MESSAGE(ZB_KL_SETSPECIES_NO_VARS_FOR_UNKNOWN,
                  "The kinetic law 'Unknown' has no species variables. Write the species into the ReactionRate.");
CATALOGUE_MESSAGE(ZB_KL_SETPARAMETER_NO_VARS_FOR_UNKNOWN,
                  "The kinetic law 'Unknown' has no parameter variables. Write the parameter into the ReactionRate.");
CATALOGUE_MESSAGE(ZB_KL_SETSPECIES_INVALID_VAR_NAME,
                  "Kinetic law '{1}' has no species variable '{0}'. Choose one of its SpeciesVariables.");
CATALOGUE_MESSAGE(ZB_KL_SETPARAMETER_INVALID_VAR_NAME,
                  "Kinetic law '{1}' has no parameter variable '{0}'. Choose one of its ParameterVariables.");
CATALOGUE_MESSAGE(ZB_SPECIES_AND_PARAMETER_SHARED_NAME_IN_REACTION_RATE_WARNING,
                  "In the rate of reaction '{0}' ({1}), '{2}' means a species, though the kinetic law uses it for a "
                  "parameter. Rename one of the two.");
// Take a law with parameter variables `Vm` and `Km`. One name for the two is a wrong number, an
// empty second name leaves `Km` without a parameter, and a second name `K2` that nothing answers
// to is not found. Each case has its own message, for species as well.
CATALOGUE_MESSAGE(ZB_KL_PARAMETERS_INVALID_NUMBER,
                  "The ParameterVariableNames of {0} do not fit its kinetic law. Give one for each variable.");
CATALOGUE_MESSAGE(ZB_KL_SPECIES_INVALID_NUMBER,
                  "The SpeciesVariableNames of {0} do not fit its kinetic law. Give one for each variable.");
CATALOGUE_MESSAGE(ZB_EMPTY_KL_PARAMETER,
                  "The kinetic law of {0} has no parameter for '{1}'. Name one in its ParameterVariableNames.");
CATALOGUE_MESSAGE(ZB_EMPTY_KL_SPECIES,
                  "The kinetic law of {0} has no species for '{1}'. Name one in its SpeciesVariableNames.");
// The arguments are the other way round from the messages on empty names: the missing name is {0},
// its owner {1}.
CATALOGUE_MESSAGE(ZB_KL_PARAMETER_NOT_FOUND,
                  "The kinetic law of {1} names the parameter '{0}'. Add it to the law or to the model.");
// Qualifying helps when species of that name are in several compartments: `A` is then ambiguous,
// `cell.A` is not.
CATALOGUE_MESSAGE(ZB_KL_SPECIES_NOT_FOUND,
                  "The kinetic law of {1} names the species '{0}'. Add it to the model, or qualify its name.");

// Law definitions
CATALOGUE_MESSAGE(ZB_AKL_BAD_NAME, "A kinetic law needs a name. Give a text that is not empty.");
CATALOGUE_MESSAGE(ZB_AKL_INVALID_PARAMETERS,
                  "'{0}' cannot be a parameter variable. Use a letter followed by letters, digits or '_'.");
CATALOGUE_MESSAGE(ZB_AKL_INVALID_SPECIES,
                  "'{0}' cannot be a species variable. Use a letter followed by letters, digits or '_'.");
// A deleted reaction that an undo step still keeps counts as a user, since undo would bring it
// back with this law.
CATALOGUE_MESSAGE(ZB_AKL_CANNOT_CHANGE_FIELD_USED,
                  "Kinetic law '{0}' cannot change while a reaction uses it, even one that undo can bring back. Add "
                  "the changed law under another name, or give those reactions another law first.");
CATALOGUE_MESSAGE(ZB_AKL_UNABLE_TO_PARSE, "The kinetic law's expression '{0}' is not valid. Correct its syntax.");
// `Vm*S/(Km+S)` fits parameters `Vm`, `Km` and species `S`, listed once though it occurs twice.
// Leaving out `Km`, or putting `S` in both lists, does not fit.
CATALOGUE_MESSAGE(ZB_AKL_INCONSISTENT_SETUP,
                  "The variables of kinetic law '{0}' do not fit its expression. List each name of the expression "
                  "once, in ParameterVariables or in SpeciesVariables.");
CATALOGUE_MESSAGE(LibraryLawCannotBeCopied,
                  "Cannot copy {0}: a library kinetic law is not copied. Make another with Velorin.AbstractKineticLaw, "
                  "from the expression and the variables of this one.");
CATALOGUE_MESSAGE(ZB_AKL_FIND_USAGES_NO_MODELS, "Give at least one model in which to look for the kinetic law.");
// Removal takes two steps in this order: out of the library first, then the law itself.
CATALOGUE_MESSAGE(ZB_AKL_IN_USER_LIBRARY_CANNOT_BE_REMOVED,
                  "Kinetic law '{0}' is in the user-defined library. Take it out with removefromlibrary first.");

}  // namespace Velorin::bmodel
