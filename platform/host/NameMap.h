#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tessal {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A hash table by name that can be searched with a view, without building a string.
template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

}  // namespace tessal
