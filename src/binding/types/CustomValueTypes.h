#pragma once

#include "binding/types/COSHeapDataType.h"
#include "binding/types/ValueTraits.h"
#include "settings/RepeatDose.h"
#include "settings/StatesToLog.h"

namespace qelcos {

template <>
struct ValueTraits<StatesToLog> : HeapTraits<StatesToLog> {
    static std::string word() { return "Velorin states to log"; }
};

/// The list of quantities counts one pointer for each; names are not counted.
template <>
struct ValueSize<StatesToLog> {
    static std::uint64_t of(const StatesToLog& states) {
        const QuantityList* quantities = states.getComponents();
        if (!quantities) return sizeof(StatesToLog);
        return sizeof(StatesToLog) + sizeof(std::vector<QuantityComponent*>) +
               sizeof(QuantityComponent*) * quantities->toVector().size();
    }
};

template <>
struct ValueTraits<NumberOrName> : HeapTraits<NumberOrName> {
    static std::string word() { return "Velorin numeric or string"; }
};

/// Not counted.
template <>
struct ValueSize<NumberOrName> {
    static std::uint64_t of(const NumberOrName& /*value*/) { return 0; }
};

/// Only ever a result.
using NameSets = std::vector<std::set<std::u16string>>;

template <>
struct ValueTraits<NameSets> : HeapTraits<NameSets> {
    static std::string word() { return "Velorin cell array of unordered cellstr"; }
};

/// The list and its sets, without the names in them.
template <>
struct ValueSize<NameSets> {
    static std::uint64_t of(const NameSets& sets) {
        return sizeof(NameSets) + sizeof(std::set<std::u16string>) * sets.size();
    }
};

void registerCustomValueTypes();

}  // namespace qelcos
