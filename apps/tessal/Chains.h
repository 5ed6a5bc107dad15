#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tessal/Indexing.h"

namespace tessal::command {

using Values = std::vector<kxArray>;
using Steps = std::span<const Step>;

/// Raises when there are fewer than `count` values.
void requireValues(const Values& values, int count);
kxArray firstValue(Values values);

/// Calls the function that `name` and the members after it spell ("Velorin.Transaction.undo"), and takes
/// these steps and its arguments off `steps`. It is asked for `nlhs` values if no step is left, else for one.
Values callByName(std::string_view name, Steps& steps, int nlhs);

/// Indexes, reads properties and calls methods and handles, step by step. The last step is asked for `nlhs` values.
Values readChain(kxArray start, Steps steps, int nlhs);

/// Writes `value` where `steps` lead from `target`. False when the write went to an object, which is
/// shared, so that `target` itself is unchanged. A user error leaves `target` as it was.
bool writeChain(kxArray& target, Steps steps, const kxArray& value);

/// As `writeChain`, from the result of a call: a write that reaches no object would be lost, and is an error.
void writeThroughResult(kxArray result, Steps steps, const kxArray& value);

}  // namespace tessal::command
