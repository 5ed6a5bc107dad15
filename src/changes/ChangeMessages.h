/*
 * Declares the messages for failed web interface events, for transactions in the wrong state and
 * for pastes that are refused. Each CATALOGUE_MESSAGE pairs a name with a text whose numbered
 * places are filled from the arguments in order, so the order at the call sites must match the
 * numbers here.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

// {1} follows the closing quote without a space, so a text put there must bring its own.
CATALOGUE_MESSAGE(ZB_INTERNAL_JS_EVENT_ERROR,
                  "The user interface failed on the event '{0}'{1} and may be out of date. Reopen it. {2}");
CATALOGUE_MESSAGE(PasteSpeciesWithoutCompartment,
                  "The paste data names no compartment for species '{0}'. Copy the components again.");
CATALOGUE_MESSAGE(TransactionCommitted,
                  "This transaction is committed already. Get a new one from Velorin.Transaction.create.");
CATALOGUE_MESSAGE(TransactionCommittedByOuter,
                  "The transaction around this one was committed first, and committed this one with it. Commit an "
                  "inner transaction before its outer one.");
CATALOGUE_MESSAGE(TransactionRolledBackByOuter,
                  "The transaction around this one was rolled back, and this one with it. Nothing of it was kept; "
                  "make the changes again in a new transaction from Velorin.Transaction.create.");
CATALOGUE_MESSAGE(NoTransactionWasOpen,
                  "No transaction was open when this one was asked for. Get a new one from "
                  "Velorin.Transaction.create.");
// The arguments are the holder, the target model's name, what the name means there (or "no
// component"), the name itself, and the pasted component that it meant before. {2} and {4} each
// appear twice.
CATALOGUE_MESSAGE(PasteChangesMeaning,
                  "Pasting {0} into model '{1}' would change what it means: {2} answers to the name '{3}' there, not "
                  "{4}, which comes along. Nothing was pasted. Rename {4} or {2} first.");
CATALOGUE_MESSAGE(InvalidPasteData, "The paste data cannot be used: {0}. Copy the components again.");
CATALOGUE_MESSAGE(PasteNeedsTarget, "There is nothing to paste onto. Select a model or one of its components.");
// Also raised for a component that has holders but no parent.
CATALOGUE_MESSAGE(PasteNeedsFreeComponents,
                  "Cannot paste {0}: it already has a parent or is listed twice. Paste a fresh copy of it.");
CATALOGUE_MESSAGE(PasteSpeciesTarget,
                  "Species '{0}' cannot be pasted onto {1}. Paste it onto a model or a compartment.");

}  // namespace Velorin::bmodel
