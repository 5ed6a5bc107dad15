// Measures every row at every size, and prints the results as a Markdown table.

#include "Rows.h"
#include "binding/classes/LibraryEntry.h"
#include "host/Runtime.h"

namespace benchmarks {
namespace {

void run(const Arguments& arguments) {
    constexpr int kRunsOfEdits = 10;
    const std::vector<int>& sizes = arguments.sizes;
    std::vector<Row> rows = wholeModelRows();
    const std::vector<Row> edits = editRows();
    const auto registerWholeModelRows = [&](bool endingTheSession) {
        for (const Row& row : rows) {
            if (row.endsTheSession != endingTheSession) continue;
            for (const int size : sizes) registerRow(row, size, wholeModelIterations(arguments, size));
        }
    };
    registerWholeModelRows(false);
    // Size by size, because the edits of one size keep a network between them.
    for (const int size : sizes) {
        for (const Row& row : edits) registerRow(row, size, arguments.quick ? 1 : kRunsOfEdits);
    }
    // A row after one that shuts the library down would time a library that no longer sends its events.
    registerWholeModelRows(true);
    rows.insert(rows.end(), edits.begin(), edits.end());
    JXInitialize_libqwzb_model();
    runAndPrint(rows, sizes);
    JXTerminate_libqwzb_model();
    tessal::endSession();
}

}  // namespace
}  // namespace benchmarks

int main(int argc, char** argv) { benchmarks::run(benchmarks::argumentsOf(argc, argv, "benchmarks")); }
