#pragma once

#include "binding/types/ValueTraits.h"
#include "settings/VariantQuads.h"

namespace qelcos {

/// Crosses as a column of cells {type, name, property, value} or, under a feature switch, as a table.
template <>
struct ValueTraits<VariantQuads> : HeapTraits<VariantQuads> {
    static std::string word() { return "Velorin variant content cells"; }
};

void registerVariantContentTypes();

}  // namespace qelcos
