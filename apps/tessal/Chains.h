#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tessal/Indexing.h"

namespace tessal::command {

using Values = std::vector<kxArray>;
using Steps = std::span<const Step>;

/// What the caller of a chain does with the values of the call that ends it. Dropped values, as of a quiet statement
/// that assigns nothing, need not be made.
enum class Results { Kept, Dropped };

/// Raises when there are fewer than `count` values.
void requireValues(const Values& values, int count);
kxArray firstValue(Values values);

/// Calls the function that `name` and the members after it spell ("Velorin.Transaction.undo"), and takes
/// these steps and its arguments off `steps`. It is asked for `nlhs` values if no step is left, else for one; with
/// no step left, dropped results give no values.
Values callByName(std::string_view name, Steps& steps, int nlhs, Results results = Results::Kept);

/// Indexes, reads properties and calls methods and handles, step by step. The last step is asked for `nlhs` values;
/// dropped results of a method that ends the chain give no values.
Values readChain(kxArray start, Steps steps, int nlhs, Results results = Results::Kept);

/// Writes `value` where `steps` lead from `target`. False when the write went to an object, which is
/// shared, so that `target` itself is unchanged. A user error leaves `target` as it was.
bool writeChain(kxArray& target, Steps steps, const kxArray& value);

/// As `writeChain`, from the result of a call: a write that reaches no object would be lost, and is an error.
void writeThroughResult(kxArray result, Steps steps, const kxArray& value);

}  // namespace tessal::command
