#pragma once

#include <ostream>

#include "host/kxArray.h"

namespace tessal {

/// Writes any value legibly, as `disp` does, ending with a line end. Objects go through `omDisplayObjects`.
void displayValue(std::ostream& out, const kxArray& value);

/// A value in one line, as it appears inside a cell, a struct or a list of properties.
std::string summarizeValue(const kxArray& value);

}  // namespace tessal
