/*
 * Holds the texts that tell which shape a value must have, in two namespaces; the variant content
 * conversions raise RequireVariantQuads for cells and VariantContentNotATable for tables.
 */
#pragma once

#include "core/Messages.h"

namespace Velorin::InputSignatures {

inline constexpr const char* kCatalogue = "Velorin:InputSignatures";

CATALOGUE_MESSAGE(RequireVariantQuads,
                  "Variant content must be one row {type, name, property, value}, or a cell array of such rows.");
CATALOGUE_MESSAGE(RequireStatesToLog,
                  "StatesToLog must be 'all', names, or species, parameters and compartments that have not been "
                  "deleted.");
CATALOGUE_MESSAGE(RequireNameSets,
                  "The value must be a cell array, each of whose cells holds a name or a cell of names.");

}  // namespace Velorin::InputSignatures

namespace Velorin::bmodel {

// Also raised for a table with the right columns in which a cell outside the last column is not
// text.
CATALOGUE_MESSAGE(
    VariantContentNotATable,
    "Variant content must be a table with the text columns Type, Name and Property and the column Value.");
CATALOGUE_MESSAGE(ZB_NAME_OR_NUMBER, "The value must be one number, or the name of a parameter.");

}  // namespace Velorin::bmodel
