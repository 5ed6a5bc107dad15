/*
 * Declares the toolbox's user-facing error texts as named callables. A caller passes the values
 * for the placeholders, and the result goes to `qelError` beside an identifier that the caller
 * picks, so two texts can share one, as `CannotSave` and `CannotSaveCapture` do. Placeholders are
 * numbered, so changing their order or number means changing the callers too.
 */
#pragma once

#include "host/Errors.h"

namespace Velorin::toolbox {

inline constexpr const char* kCatalogue = "Velorin:toolbox";

CATALOGUE_MESSAGE(InvalidUuid, "'{0}' is not a UUID. Give 32 hexadecimal digits in groups of 8-4-4-4-12.");
CATALOGUE_MESSAGE(NoHostClass, "Objects of type '{0}' have no registered class. Load the library that defines them.");
CATALOGUE_MESSAGE(NoSuchProperty, "Class '{0}' has no property '{1}' whose change could be recorded.");
// The argument must read on from "Cannot": `replay` passes "undo" or "redo" and `removeObject`
// passes "remove the undo stack", which gives "Cannot undo while a transaction is open on the
// object."
CATALOGUE_MESSAGE(TransactionStillOpen, "Cannot {0} while a transaction is open on the object. Commit it first.");

CATALOGUE_MESSAGE(CannotCopy,
                  "Cannot copy {0} on its own. Give copyobj a parent for the copy, or copy the object that "
                  "holds it.");
CATALOGUE_MESSAGE(CannotCopyAlone, "Cannot copy {0} on its own: it is copied only with the object that holds it.");
CATALOGUE_MESSAGE(CannotCopyClass, "Objects of class '{0}' cannot be copied. Copy what they hold instead.");
CATALOGUE_MESSAGE(CannotSave, "A value of class '{0}' cannot be serialized. Take it out of the value first.");
// The saver passes only the first captured name, so a handle that captured `a` and `b` is reported
// for `a` alone.
CATALOGUE_MESSAGE(CannotSaveCapture,
                  "Function handle '{0}' cannot be serialized: it captured the value of '{1}', which its text does "
                  "not hold. Store the value itself, or a handle that takes it as an argument.");
CATALOGUE_MESSAGE(NestedTooDeeply, "The value is nested more than {0} levels deep. Flatten it first.");
CATALOGUE_MESSAGE(NotBytes, "Cannot deserialize a value of class '{0}'. Give the uint8 array that serialize returned.");
// The detail lands between a colon and a full stop, so it should be a fragment without its own
// closing stop.
CATALOGUE_MESSAGE(DamagedBytes, "The bytes are not a serialized value: {0}. Serialize the value again.");

CATALOGUE_MESSAGE(UnknownUnit, "'{0}' in '{1}' is not a known unit. Correct it, or add the unit to the library.");
CATALOGUE_MESSAGE(InvalidComposition,
                  "'{0}' is not a valid unit. Join unit names with * and /, and raise them to whole "
                  "powers with ^, as in 'milligram/(liter*hour^2)'.");
CATALOGUE_MESSAGE(CircularUnit, "Unit '{0}' is defined in terms of itself. Compose it of other units.");
CATALOGUE_MESSAGE(UnitNameEmpty, "A unit or unit prefix in the library needs a name. Give it one.");
CATALOGUE_MESSAGE(UnitNameTaken, "The library already has a unit or unit prefix named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(UnitIsBuiltIn,
                  "'{0}' is built in and cannot be redefined or removed. Use another name for your own.");
CATALOGUE_MESSAGE(InvalidExponent, "The exponent of a unit prefix must be a whole number, not {0}.");

}  // namespace Velorin::toolbox
