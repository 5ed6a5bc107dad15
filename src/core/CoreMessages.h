/*
 * Holds the texts that tell users why a name, rename, move, copy, paste or delete was refused, or
 * what it left behind. An entry pairs a message name with a text, and a caller such as
 * `parseMoveOrCopyOption` calls that name with the values for the numbered places. The numbers
 * follow the order of the caller's arguments, so renumbering a text means changing its callers
 * too. The same role can have different numbers in neighbouring texts.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

// `parseDisplayName` takes brackets as quotes around a name, so a name such as `a[b` would have no
// reading: all three of its results come back empty.
CATALOGUE_MESSAGE(ZB_MODELCOMPONENT_NAME_CANNOT_CONTAIN_BRACKETS,
                  "The name '{0}' contains a square bracket. Choose a name without '[' and ']'.");
CATALOGUE_MESSAGE(ZB_INVALID_COMPONENT_NAME, "'{0}' has a meaning of its own in expressions. Choose another name.");
// This one tells of a rename that goes ahead: expressions that do not parse keep the old name {0}.
CATALOGUE_MESSAGE(InvalidExpressionDuringRename,
                  "Some expressions of the model do not parse, so any '{0}' in them is not changed to '{1}'. Correct "
                  "them by hand; verify lists them.");
// {0}, {2} and {3} stand without quotes, so their arguments must read as phrases within the
// sentence. The next text serves where no single component can be named as the one that takes over
// the meaning.
CATALOGUE_MESSAGE(ZB_RENAME_CHANGES_MEANING,
                  "Renaming {0} to '{1}' would change what {2} means: {3} answers to that name there. Nothing was "
                  "renamed. Choose another name, or rename {3} first.");
CATALOGUE_MESSAGE(ZB_RENAME_CHANGES_A_MEANING,
                  "Renaming {0} to '{1}' would change what {2} means by one of its names. Nothing was renamed. Choose "
                  "another name.");
// Here the renamed component itself takes the function's name.
CATALOGUE_MESSAGE(ZB_RENAME_HIDES_FUNCTION,
                  "Renaming {0} to '{1}' would make {2} read its calls of the function '{3}' as that component. "
                  "Nothing was renamed. Choose a name that is no function.");
// Here the renamed component gives a name up. If two components are called `exp` and one is
// renamed to `a`, the other alone answers to `exp`, and {4} names that other one.
CATALOGUE_MESSAGE(ZB_RENAME_HANDS_OVER_CALLS,
                  "Renaming {0} to '{1}' would make {2} read its calls of the function '{3}' as {4}, which alone "
                  "would then answer to that name. Nothing was renamed. Change {2} so that it no longer calls '{3}' "
                  "first.");
// The same handover with no new name to report, so the reader of the calls is {1} here and not
// {2}.
CATALOGUE_MESSAGE(ZB_DELETE_HANDS_OVER_CALLS,
                  "Deleting {0} would make {1} read its calls of the function '{2}' as {3}, which alone would then "
                  "answer to that name, so it was not deleted. Change {1} so that it no longer calls '{2}' first.");
CATALOGUE_MESSAGE(MoveHandsOverCalls,
                  "Moving {0} into {1} would make {2} read its calls of the function '{3}' as {4}, which alone would "
                  "then answer to that name. Nothing was moved. Change {2} so that it no longer calls '{3}' first.");
// The calls at risk are those of the copy itself, and {3} is what answers to the function's name
// in the target model.
CATALOGUE_MESSAGE(CopyHidesFunction,
                  "Copying {0} into model '{1}' would make the copy read its calls of the function '{2}' as {3}, "
                  "which would answer to that name there, so it was not copied. Rename {3} first, or change {0} so "
                  "that it no longer calls '{2}'.");
// The calls at risk are those of {2}, which is affected by what the copy brings in. What would
// answer there, {4}, and what to rename beforehand, {5}, are separate arguments.
CATALOGUE_MESSAGE(CopyHidesFunctionOfTarget,
                  "Copying {0} into model '{1}' would make {2} read its calls of the function '{3}' as {4}, which "
                  "would answer to that name there, so it was not copied. Rename {5} before copying it, or change {2} "
                  "so that it no longer calls '{3}'.");
CATALOGUE_MESSAGE(PasteHidesFunction,
                  "Pasting {0} into model '{1}' would make it read its calls of the function '{2}' as {3}, which "
                  "would answer to that name there, so nothing was pasted. Give {3} another name, or change {0} so "
                  "that it no longer calls '{2}'.");
// Unlike the copy text, this one uses {4} both for what would answer and for what to rename.
CATALOGUE_MESSAGE(PasteHidesFunctionOfTarget,
                  "Pasting {0} into model '{1}' would make {2} read its calls of the function '{3}' as {4}, which "
                  "would answer to that name there, so nothing was pasted. Give {4} another name, or change {2} so "
                  "that it no longer calls '{3}'.");
// No refusal: the change stands, and the text tells what it did to the calls.
CATALOGUE_MESSAGE(ComponentHidesFunction,
                  "From now on {0} reads its calls of the function '{1}' as {2}, which answers to that name. Rename "
                  "{2}, or change {0} so that it no longer calls '{1}'.");
// This and the next two texts match those for renaming, with the destination as {1} in place of
// the new name.
CATALOGUE_MESSAGE(ZB_MOVE_CHANGES_MEANING,
                  "Moving {0} into {1} would change what {2} means: {3} answers to the same name there. Nothing was "
                  "moved. Rename {0} or {3} first.");
CATALOGUE_MESSAGE(ZB_MOVE_CHANGES_A_MEANING,
                  "Moving {0} into {1} would change what {2} means by one of its names. Nothing was moved. Rename {0} "
                  "first.");
CATALOGUE_MESSAGE(ZB_MOVE_HIDES_FUNCTION,
                  "Moving {0} into {1} would make {2} read its calls of the function '{3}' as that component. Nothing "
                  "was moved. Rename {0} first.");
CATALOGUE_MESSAGE(InvalidMoveOrCopyMethodOption,
                  "'{0}' is not an option for moving or copying. Use 'strict' or 'force'.");

// The duplicate texts differ in how far a name must be unique: a scope for parameters, the
// compartment for species, the model for the others.
CATALOGUE_MESSAGE(ZB_PARAMETER_DUPLICATENAME,
                  "There is already a parameter named '{0}' in this scope. Choose another name.");
CATALOGUE_MESSAGE(ZB_SPECIES_DUPLICATENAME, "The compartment already has a species named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_COMPARTMENT_DUPLICATE_NAME,
                  "The model already has a compartment named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_DUPLICATE_REACTION_NAME, "The model already has a reaction named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_PATCH_WITH_NAME_EXISTS, "The model already has a variant named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_DOSE_WITH_NAME_EXISTS, "The model already has a dose named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_OBSERVABLE_WITH_NAME_EXISTS,
                  "The model already has an observable named '{0}'. Choose another name.");
// The text above is for a clash with another observable, this one for a clash with any other
// component.
CATALOGUE_MESSAGE(ZB_OBSERVABLE_DUPLICATENAME,
                  "Another component of the model is named '{0}'. Give the observable a name of its own.");

}  // namespace Velorin::bmodel
