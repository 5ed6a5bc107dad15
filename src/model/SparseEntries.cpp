/*
 * Collects entries by row and column and writes them out as a sparse matrix in compressed columns.
 * Each conversion goes through merge first, because the column starts and row indices are right
 * only for entries sorted by column, then row, with one entry for each place.
 */
#include "model/SparseEntries.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "host/Text.h"
#include "model/ModelMessages.h"

namespace qelcos {
namespace {

kxArray createSparse(std::size_t rows, std::size_t columns, std::size_t capacity) {
    try {
        return kxCreateSparse(rows, columns, capacity);
    } catch (const std::bad_alloc&) {
        qelError("Velorin:ZB_MallocError", bmodel::ZB_MallocError(capacity));
    }
}

}  // namespace

void SparseEntries::merge() {
    const auto place = [](const Entry& entry) { return std::pair(entry.column, entry.row); };
    std::ranges::stable_sort(entries_, {}, place);
    // `kept` never passes the entry being read, so compacting in place overwrites nothing that is
    // still to come.
    std::size_t kept = 0;
    for (const Entry& entry : entries_) {
        if (kept > 0 && place(entries_[kept - 1]) == place(entry)) {
            // The tolerance follows the size of the two, so a tiny coefficient on its own is kept.
            double& sum = entries_[kept - 1].value;
            // 0.1 + 0.2 against -0.3 becomes exactly 0 instead of about 5.6e-17, so addNet can
            // find it with a plain comparison.
            sum = utEqualWithinEps(sum, -entry.value) ? 0 : sum + entry.value;
        } else {
            entries_[kept++] = entry;
        }
    }
    entries_.resize(kept);
}

void SparseEntries::addNet(SparseEntries other) {
    // Only `other` needs this: the stable sort keeps this object's entries ahead of it at each
    // place, so they are summed before the total of `other` is added.
    other.merge();
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
    merge();
    std::erase_if(entries_, [](const Entry& entry) { return entry.value == 0; });
}

kxArray SparseEntries::toMatrix(std::size_t rows, std::size_t columns) && {
    merge();
    kxArray matrix = createSparse(rows, columns, entries_.size());
    auto& [columnStarts, rowIndices, values] = matrix.writableSparse();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        // Counts are stored one column further on. Columns with 2, 0 and 1 entries give 0 2 0 1,
        // which the running sum turns into the starts 0 2 2 3.
        ++columnStarts[entries_[index].column + 1];
        rowIndices[index] = entries_[index].row;
        values[index] = entries_[index].value;
    }
    std::partial_sum(columnStarts.begin(), columnStarts.end(), columnStarts.begin());
    return matrix;
}

kxArray SparseEntries::toPattern(std::size_t rows, std::size_t columns) && {
    kxArray matrix = std::move(*this).toMatrix(rows, columns);
    std::ranges::fill(matrix.writableSparse().values, 1.0);
    return matrix;
}

}  // namespace qelcos
