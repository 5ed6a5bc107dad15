#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "host/kxArray.h"

namespace qelcos {

class ModelComponent;

/// The row or column of each component of a list. One that is listed twice has its first position.
using IndexMap = std::unordered_map<const ModelComponent*, std::size_t>;

template <class T>
IndexMap makeIndexMap(const std::vector<T*>& components) {
    IndexMap positions(components.size());
    for (std::size_t index = 0; index < components.size(); ++index) positions.emplace(components[index], index);
    return positions;
}

/// Gathers the entries of a sparse matrix in any order, at a cost that follows their number.
class SparseEntries {
public:
    void add(std::size_t row, std::size_t column, double value = 1) { entries_.push_back({column, row, value}); }

    /// Adds the entries of `other` and drops those that then cancel, but for rounding. Each is summed on its
    /// own first.
    void addNet(SparseEntries other);

    /// Entries at one place are summed.
    kxArray toMatrix(std::size_t rows, std::size_t columns) &&;

    /// 1 at every place that has an entry.
    kxArray toPattern(std::size_t rows, std::size_t columns) &&;

private:
    struct Entry {
        std::size_t column;
        std::size_t row;
        double value;
    };

    /// Sorts by column and row, and leaves one entry for each place.
    void merge();

    std::vector<Entry> entries_;
};

}  // namespace qelcos
