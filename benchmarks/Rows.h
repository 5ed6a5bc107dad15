#pragma once

#include <functional>
#include <string>
#include <vector>

namespace benchmarks {

/// One line of the table.
struct Row {
    std::string name;
    /// What one reaction, or one edit, costs in a network of that size: in microseconds unless the name says otherwise.
    std::function<double(int size)> measure;
    /// The library is shut down after it, so it runs after every other row, wherever the table shows it.
    bool endsTheSession = false;
};

/// Work on a whole model, and single edits with their undo and redo.
std::vector<Row> wholeModelRows();
std::vector<Row> editRows();
/// Frees the network that the edit rows share, so that a later row does not pay for it.
void releaseEditNetwork();

/// The processor time of `work`, that of the processes it waits for included.
double microsecondsOf(const std::function<void()>& work);

}  // namespace benchmarks
