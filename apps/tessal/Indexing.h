#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tessal/Syntax.h"

namespace tessal::command {

/// A suffix whose arguments have been evaluated.
struct Step {
    SuffixKind kind;
    std::string_view member;
    std::vector<kxArray> arguments;
};

/// The index (from 0) when the step has one argument, a valid number.
std::optional<std::size_t> singleIndex(const Step& step);

/// `x(...)`, `c{...}`, `s.field` or `t.Column`. The members of objects are not parts.
kxArray readPart(const kxArray& array, const Step& step);

/// Whether `writePart` would add the part: a new field, or the element just past the end.
bool isNewPart(const kxArray& array, const Step& step);

/// Writes one element, cell or field. A user error leaves the array as it was.
void writePart(kxArray& array, const Step& step, const kxArray& value);

}  // namespace tessal::command
