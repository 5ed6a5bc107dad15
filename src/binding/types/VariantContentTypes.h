#pragma once

#include "binding/types/COSHeapDataType.h"
#include "binding/types/ValueTraits.h"
#include "settings/VariantQuads.h"

namespace qelcos {

/// Crosses as a column of cells {type, name, property, value} or, under a feature switch, as a table.
template <>
struct ValueTraits<VariantQuads> : HeapTraits<VariantQuads> {
    static std::string word() { return "Velorin variant content cells"; }
};

/// Not counted.
template <>
struct ValueSize<VariantQuads> {
    static std::uint64_t of(const VariantQuads& /*content*/) { return 0; }
};

void registerVariantContentTypes();

}  // namespace qelcos
