#pragma once

#include "host/kxArray.h"

namespace tessal::command {

/// Raises an error that shows both values unless they hold the same elements in the same order.
void expectSame(const kxArray& actual, const kxArray& expected);

}  // namespace tessal::command
