#pragma once

#include "host/Errors.h"

/// Faults of the code that calls the library, rather than of a user's model.
namespace Velorin::Internal {

inline constexpr const char* kCatalogue = "Velorin:Internal";

CATALOGUE_MESSAGE(InternalMethodError, "'{0}' needs a diagram, and the model has none. Attach a diagram first.");

}  // namespace Velorin::Internal
