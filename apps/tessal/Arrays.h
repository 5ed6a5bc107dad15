#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/kxArray.h"

namespace tessal::command {

/// Double, logical, uint8 or sparse.
bool isNumeric(const kxArray& array);

/// Element `index` of a numeric array, counted down the columns.
double numberAt(const kxArray& array, std::size_t index);

/// A sparse matrix as a dense one; any other array as it is.
kxArray toDense(const kxArray& array);

/// "2x3".
std::string sizeText(const kxArray& array);

/// The elements at `indices` (from 0, in range) as a rows-by-columns array. A text stays one row.
kxArray gather(const kxArray& array, std::span<const std::size_t> indices, std::size_t rows, std::size_t columns);

/// Replaces element `index` by the one element of `value`. A user error leaves the array as it was.
void setElement(kxArray& array, std::size_t index, const kxArray& value);

enum class Direction { Across, Down };

/// `[a, b]` or `[a; b]`. Empty parts add nothing, and objects take their nearest common class.
kxArray concatenate(std::vector<kxArray> parts, Direction direction);

}  // namespace tessal::command
