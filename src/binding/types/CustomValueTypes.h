#pragma once

#include "binding/types/ValueTraits.h"
#include "settings/RepeatDose.h"
#include "settings/StatesToLog.h"

namespace qelcos {

template <>
struct ValueTraits<StatesToLog> : HeapTraits<StatesToLog> {
    static std::string word() { return "Velorin states to log"; }
};

template <>
struct ValueTraits<NumberOrName> : HeapTraits<NumberOrName> {
    static std::string word() { return "Velorin numeric or string"; }
};

/// Only ever a result.
using NameSets = std::vector<std::set<std::u16string>>;

template <>
struct ValueTraits<NameSets> : HeapTraits<NameSets> {
    static std::string word() { return "Velorin cell array of unordered cellstr"; }
};

void registerCustomValueTypes();

}  // namespace qelcos
