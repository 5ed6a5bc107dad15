/*
 * Holds the texts that the model code shows in errors and warnings, one catalogue entry for each.
 * Code names an entry, calls it with one argument per placeholder and passes the result on with a
 * message identifier. The placeholders are filled by position, so the order of arguments at the
 * call is part of each entry's contract, and changing a number here means changing the callers.
 * Quotes around a placeholder mark a bare name or text; one without quotes mostly takes a number
 * or a ready description of an object.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

// Raised by addSpeciesName when the model has more than one top-level compartment. {0} is the
// model and {1} the new species, so model m and species A give "Model 'm' has several
// compartments" and a hint to choose the one for 'A'.
CATALOGUE_MESSAGE(ZB_MODEL_ADDSPECIES_MULTIPLE_COMPARTMENTS,
                  "Model '{0}' has several compartments. Call addspecies on the one that is to hold '{1}'.");
CATALOGUE_MESSAGE(ZB_MODEL_COPYOBJ_MULTIPLE_COMPARTMENTS,
                  "Model '{0}' has several compartments. Copy species '{1}' into one of them.");
// {0} is the shared name and {1} the new name that one of the reactions was given.
CATALOGUE_MESSAGE(ZB_DUPLICATE_REACTION_NAME_RENAME,
                  "Several reactions are named '{0}', so one of them is now '{1}'. Rename it if you prefer.");
CATALOGUE_MESSAGE(ZB_ADDREACTION_MOREINFO,
                  "This does not describe a reaction. Give one text such as 'A + B -> C', or a list of reactants and "
                  "a list of products.");

// Zero is excluded here, whereas ZB_SPECIES_INVALID_INITIALAMOUNT lets a species have an amount of
// 0.
CATALOGUE_MESSAGE(ZB_COMPARTMENT_INVALIDCAPACITY,
                  "{0} cannot be the capacity of a compartment. Give a finite number greater than 0.");
CATALOGUE_MESSAGE(ZB_COMPARTMENT_INVALID_CAPACITY_UNITS,
                  "'{0}' does not measure a capacity. Use units of length, area or volume.");
CATALOGUE_MESSAGE(ZB_DELETE_COMPARTMENT_WITH_COMPARTMENTS,
                  "Compartment '{0}' holds other compartments and was not deleted. Delete or move them first.");
// {0} is the compartment, {1} the species in it and {2} a description of what uses that species.
CATALOGUE_MESSAGE(ZB_DELETE_COMPARTMENT_SPECIES_BEING_USED,
                  "Compartment '{0}' was not deleted: its species '{1}' is used by {2}. Remove it from the reaction "
                  "first.");
// The numbers do not follow the sentence: {0} is the compartment to be moved and {1} the owner
// proposed for it.
CATALOGUE_MESSAGE(ZB_COMPARTMENT_INVALID_OWNER_SAME_MODEL,
                  "Compartment '{1}' is not in the model of '{0}'. Choose an owner in the same model.");
// If A holds B, moving A into B would close a circle; {0} is then A and {1} is B.
CATALOGUE_MESSAGE(ZB_COMPARTMENT_INVALID_OWNER_DESCENDANT,
                  "Compartment '{0}' cannot be put into '{1}', for it would hold itself. Choose an owner outside it.");
CATALOGUE_MESSAGE(ZB_COMPARTMENT_COPYOBJ_INVALIDARG_OBJ,
                  "Compartment '{0}' cannot be copied into {1}. Copy it into a model or a compartment.");

CATALOGUE_MESSAGE(ZB_SPECIES_INVALID_INITIALAMOUNT,
                  "{0} cannot be the amount of a species. Give a finite number that is not negative.");
// The three cases are names that would clash with reaction texts: '->' separates the two sides
// there, and 'null' is also the label of a node in the adjacency matrix.
CATALOGUE_MESSAGE(ZB_ADDSPECIES_INVALIDNAME_RESERVED_CHARS,
                  "'{0}' cannot name a species. Choose a name that is not empty, is not 'null' and does not contain "
                  "'->'.");
CATALOGUE_MESSAGE(ZB_INVALID_SPECIES_INIT_AMT_UNITS,
                  "'{0}' does not measure a species. Use an amount or a mass, alone or per length, area or volume.");
CATALOGUE_MESSAGE(ZB_DELETE_SPECIES_BEING_USED, "Species '{0}' is used by {1}. Remove it from the reaction first.");

CATALOGUE_MESSAGE(ZB_PARAMETER_COPYOBJ_INVALIDARG_OBJ,
                  "Parameter '{0}' cannot be copied into {1}. Copy it into a model or a kinetic law.");

CATALOGUE_MESSAGE(CannotMoveComponentBetweenModels, "Cannot move {0} to another model. Use copyobj instead.");
// {0} is the bare name and {1} describes the component that was to move.
CATALOGUE_MESSAGE(NamingConflictOnMove,
                  "The name '{0}' is taken at the destination. Rename {1} first, or move it with the option "
                  "'force'.");
// For a move from a kinetic law to the model. {0} is the parameter, {1} the component that would
// be found in its stead, {2} the name as written and {3} the user of the parameter.
CATALOGUE_MESSAGE(ZB_PARAMETER_MOVE_HIDDEN,
                  "Parameter '{0}' was not moved: in the model, {1} would answer to the name '{2}' in {3}, which uses "
                  "the parameter. Rename one of them first.");
// The reverse move, from the model into a kinetic law. There the parameter would capture a name:
// if {2} means a species by 'k', a parameter k in the law would take its place.
CATALOGUE_MESSAGE(ZB_PARAMETER_MOVE_HIDES,
                  "Parameter '{0}' was not moved: in the kinetic law, it would answer to the name '{1}' in {2}, "
                  "which means {3} by it. Rename one of them first.");
// About scope, not names: a parameter of a law is out of reach for users outside it. {1} is such a
// user and {2} the place the parameter was to go.
CATALOGUE_MESSAGE(ZB_PARAMETER_MOVE_UNSEEN,
                  "Parameter '{0}' was not moved: {1} uses it, and cannot see a parameter of {2}. Remove that use "
                  "first, or copy the parameter.");
CATALOGUE_MESSAGE(ComponentAlreadyPlaced,
                  "The stored data puts {0} in two places or inside itself. Copy or save it again.");
// Raised on load for a component that could not be filed under its name. {0} is a full
// description, so it has no quotes.
CATALOGUE_MESSAGE(StoredNameRepeated,
                  "The stored data gives {0} the name of another in the same place. Copy or save it again.");
CATALOGUE_MESSAGE(StoredObservableNameTaken,
                  "The stored data gives observable '{0}' the name of another component of its model. Copy or save "
                  "it again.");
// {0} is the name of the reaction and {1} its text, which shows the reader which species to look
// for.
CATALOGUE_MESSAGE(StoredTermUnresolved,
                  "The stored data has reaction '{0}' read '{1}', but its model lacks a species that it names. Copy "
                  "or save it again.");

CATALOGUE_MESSAGE(VerifyConfigSetNotAttached,
                  "The configuration set is not one of those of model '{0}'. Pass one that getconfigset gives.");
CATALOGUE_MESSAGE(InvalidVerifyArguments,
                  "verify takes a list of doses or a list of variants. To give both, call verify(model, configset, "
                  "variants, doses).");
CATALOGUE_MESSAGE(ZB_MATRIX_NO_SPECIES, "Model '{0}' has no species, so the matrix is empty. Add species first.");
CATALOGUE_MESSAGE(ZB_MATRIX_NO_REACTIONS, "Model '{0}' has no reactions, so the matrix is empty. Add reactions first.");
CATALOGUE_MESSAGE(ZB_MallocError, "There is no memory for a matrix of {0} entries. Free some, and try again.");

// An empty list has no first component from which the kind could be told.
CATALOGUE_MESSAGE(AmbiguousOrInvalidReorder,
                  "An empty list does not say what to reorder in '{0}'. Pass all its components of one kind.");
CATALOGUE_MESSAGE(InvalidReorderTarget,
                  "No list of {0} that can be reordered holds {1}. Pass the components of one of its lists.");
CATALOGUE_MESSAGE(ModelSpeciesReorderNotAllowed,
                  "Species are ordered within their compartment. Call reorder on the compartment instead.");
// {1} is the size of the list. For a list of 3, passing two components, or one of them twice, is
// not a new order.
CATALOGUE_MESSAGE(
    InvalidReorderCall,
    "This is not a new order for '{0}'. Pass each of the {1} components of that list once, and nothing else.");
// Advice rather than a refusal: its text speaks of a new order that already exists.
CATALOGUE_MESSAGE(RuleReorder, "The order of rules can affect simulation results. Check that the new one is intended.");

}  // namespace Velorin::bmodel
