/*
 * Declares error texts whose placeholders {0}, {1} and {2} are filled by argument position, so
 * reordering the arguments of a call changes what users read.
 */
#pragma once

#include "host/Errors.h"

namespace Velorin::services {

inline constexpr const char* kCatalogue = "Velorin:services";

CATALOGUE_MESSAGE(VariantRowProblem, "Row {0} of variant '{1}': {2}");
CATALOGUE_MESSAGE(VariantValueNotScalar, "The value for '{0}' is not a single number. Give it one.");
CATALOGUE_MESSAGE(WrongSystemUnits, "'{0}' is not a unit of {1}. Give one that is, or '' for the SI unit.");
CATALOGUE_MESSAGE(UnitsNotConvertible, "The units of {0} '{1}' cannot be converted. {2}");

}  // namespace Velorin::services
