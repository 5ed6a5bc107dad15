/*
 * Holds the texts of the errors and warnings about the root and its libraries. Callers invoke an
 * entry like a function and pass the result, with a message identifier, to qelError or
 * kxWarningMsgId. The arguments fill the numbered places in order, so a change to the places in a
 * text must be matched at its callers.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

CATALOGUE_MESSAGE(ZB_SYQELROOT_DELETE, "The root cannot be deleted. Call reset to delete its models.");
CATALOGUE_MESSAGE(ZB_LIBRARY_CANNOT_BE_DELETED,
                  "The root's libraries cannot be deleted. Call removefromlibrary to remove an entry of your own.");
// The place takes "kinetic law" or "unit". A failed update after a change to a prefix also says
// "unit", since syncLibraryToDisk tells just these two kinds apart.
CATALOGUE_MESSAGE(
    ZB_ROOT_LIBRARY_MAY_BE_OUT_OF_SYNC,
    "The stored {0} library could not be updated and may lack this change. Check that it can be written.");

CATALOGUE_MESSAGE(InvalidLibraryComponent,
                  "Cannot add {0} to the library. Pass a unit, a unit prefix or a library kinetic law.");
CATALOGUE_MESSAGE(ZB_AKL_EXISTS_AS_BUILTIN, "A built-in kinetic law is named '{0}'. Choose another name.");
CATALOGUE_MESSAGE(ZB_AKL_EXISTS_AS_USERDEFINED,
                  "The user-defined library has a kinetic law named '{0}'. Remove it first, or choose another name.");

CATALOGUE_MESSAGE(RemoveFromLibraryInvalidArg,
                  "Cannot remove {0} from the library. Pass a unit, a unit prefix or a library kinetic law.");
CATALOGUE_MESSAGE(ZB_ROOT_REMOVEFROMLIBRARY_INVALID_OPTION,
                  "'{0}' is not a kind of library entry. Use 'unit', 'unitprefix' or 'kineticlaw'.");
CATALOGUE_MESSAGE(ZB_UNIT_DOESNOTEXIST_INUSER, "Unit '{0}' is not in the user-defined library. Nothing was removed.");
CATALOGUE_MESSAGE(ZB_UNIT_PREFIX_DOESNOTEXIST_INUSER,
                  "Unit prefix '{0}' is not in the user-defined library. Nothing was removed.");
CATALOGUE_MESSAGE(ZB_AKL_DOESNOTEXIST_INUSER,
                  "Kinetic law '{0}' is not in the user-defined library. Nothing was removed.");
// Both places take the law's name, so the caller passes it twice.
CATALOGUE_MESSAGE(ZB_AKL_IN_USE_CANNOT_BE_REMOVED,
                  "Kinetic law '{0}' is in use and cannot be removed. Give the reactions that use '{1}' another law "
                  "first; findUsages lists them.");
// For a law that passes the in-use test but is still frozen. This one is raised as an error, while
// the in-use text above is a warning.
CATALOGUE_MESSAGE(ZB_AKL_HELD_CANNOT_BE_REMOVED,
                  "Kinetic law '{0}' cannot be removed while a reaction uses it, even one that undo can bring back. "
                  "Add the new law under another name, or give those reactions another law first.");
CATALOGUE_MESSAGE(ZB_UNIT_IN_USER_LIBRARY_CANNOT_BE_REMOVED,
                  "Unit '{0}' is in the user-defined library and cannot be deleted. Call removefromlibrary first.");
CATALOGUE_MESSAGE(
    ZB_UNITPREFIX_IN_USER_LIBRARY_CANNOT_BE_REMOVED,
    "Unit prefix '{0}' is in the user-defined library and cannot be deleted. Call removefromlibrary first.");

}  // namespace Velorin::bmodel
