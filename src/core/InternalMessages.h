#pragma once

#include "host/Errors.h"

/// Faults of the code that calls the library, rather than of a user's model.
namespace Velorin::Internal {

inline constexpr const char* kCatalogue = "Velorin:Internal";

CATALOGUE_MESSAGE(InternalMethodError, "'{0}' needs a diagram, and the model has none. Attach a diagram first.");
CATALOGUE_MESSAGE(InternalError,
                  "No valid name can be made of '{0}'. Pass a name without brackets and, for a species, compartment "
                  "or observable, without '->'.");
CATALOGUE_MESSAGE(NoParentForValidName,
                  "No valid name can be made of '{0}' without the component that is to hold it. Pass that parent.");

}  // namespace Velorin::Internal
