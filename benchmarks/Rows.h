#pragma once

#include <vector>

#include "Table.h"

namespace benchmarks {

/// Work on a whole model, and single edits with their undo and redo.
std::vector<Row> wholeModelRows();
std::vector<Row> editRows();
/// Frees the network that the edit rows share, so that a later row does not pay for it.
void releaseEditNetwork();

}  // namespace benchmarks
