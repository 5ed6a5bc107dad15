/*
 * Defines user-facing message texts as callable entries: a raiser passes the values for the
 * numbered placeholders and hands the result to qelError along with an identifier, as
 * errorIfObjectNotInModel does. The alias at the end lets code in qelcos reach the entries through
 * the short name bmodel.
 */
#pragma once

#include "toolbox/qelError.h"

/// The model catalogue. These are the keys that several areas share; each area declares its own beside its code.
namespace Velorin::bmodel {

inline constexpr const char* kCatalogue = "Velorin:bmodel";

CATALOGUE_MESSAGE(PlaceholderMessage, "{0}");
CATALOGUE_MESSAGE(InvalidObject, "Cannot use {0} here. Pass a component that belongs to a model.");
CATALOGUE_MESSAGE(
    CannotChangeBuiltinLibraryComponent,
    "The built-in library cannot be changed. Define an entry of your own and add it to the user-defined library.");
CATALOGUE_MESSAGE(ZB_INVALIDNAME, "A {0} needs a name. Give a text that is not empty.");
// The arguments are numbered by meaning, not by where they appear: the kind is passed first and
// the refused name second, though the text shows the name first.
CATALOGUE_MESSAGE(
    ZB_INVALIDNAME_RESERVED,
    "'{1}' cannot name this {0}. Choose a name that is not empty, is not 'null' and does not contain '->'.");
CATALOGUE_MESSAGE(ZB_MODEL_CONFIG_SET_NAMECLASH,
                  "The model already has a configuration set named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(
    ZB_UNRESOLVED_OBJECT,
    "The name '{0}' in {1} does not refer to one component. Add it to the model, correct its spelling, or qualify it.");
CATALOGUE_MESSAGE(ZB_AKL_IN_BUILTIN_CANNOT_BE_REMOVED,
                  "Kinetic law '{0}' is built in and cannot be removed. Only user-defined laws can.");

}  // namespace Velorin::bmodel

namespace qelcos {
namespace bmodel = Velorin::bmodel;
using foundation::core::except::IUserException;
}  // namespace qelcos
