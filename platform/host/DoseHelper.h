#pragma once

#include <span>
#include <vector>

#include "host/kxArray.h"

namespace tessal::host {

/// Takes one dose and gives its numbers as a table. A scheduled dose has a row for each time, and the
/// columns Time, Amount and, unless it has no rates, Rate. A repeated dose has one row, and the columns
/// StartTime, Amount, Rate, Interval and RepeatCount.
std::vector<kxArray> getDoseTable(int nlhs, std::span<const kxArray> inputs);

/// Takes one dose and such a table, and writes each column to its property. A scheduled dose loses its
/// rates to a table without them.
std::vector<kxArray> setDoseTable(int nlhs, std::span<const kxArray> inputs);

}  // namespace tessal::host
