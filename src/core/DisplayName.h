#pragma once

#include <string>
#include <string_view>

namespace qelcos {

/// The readings of a name as users type it, without brackets. `a.b` has both; a text may have neither.
struct ParsedDisplayName {
    std::u16string qualifier;
    std::u16string name;
    std::u16string singleName;

    bool operator==(const ParsedDisplayName&) const = default;
};

ParsedDisplayName parseDisplayName(std::u16string_view text);

}  // namespace qelcos
