#pragma once

#include <boost/container/small_vector.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "tessal/Syntax.h"

namespace tessal::command {

/// The values of a suffix's arguments. Most suffixes have a few, which the list then holds without a heap block.
using ArgumentValues = boost::container::small_vector<kxArray, 4>;

/// A suffix whose arguments have been evaluated.
struct Step {
    SuffixKind kind;
    std::string_view member;
    ArgumentValues values;

    std::span<const kxArray> arguments() const { return {values.data(), values.size()}; }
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
