#pragma once

#include <span>

#include "tessal/Syntax.h"

namespace tessal::command {

/// Numbers and objects are taken element by element, a single one against each of the others.
/// Two texts are compared whole.
kxArray applyOperator(Operator op, std::span<const kxArray> operands);

}  // namespace tessal::command
