#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qelcos {

/// Remembers, for a name and one way of judging names, how many of `name_1`, `name_2`, ... in a row were last
/// found taken, so that the next search for a free one does not try them all again. A name can only fall out of
/// that run by leaving the table, which lowers the count, so the search finds what trying from 1 would.
class TakenSuffixes {
public:
    using Accept = std::function<bool(const std::u16string&)>;

    /// How a search judges names: the first judge is its own, and each of the others refuses no name that it
    /// takes, so that the names which they were found to refuse need not be tried either.
    using Judges = std::function<std::vector<std::u16string>()>;

    /// The first of `name`, `name_1`, `name_2`, ... that `accept` takes. Its judges tell apart the searches whose
    /// `accept` differ, and each must answer from the table's keys alone.
    std::u16string firstFree(const std::u16string& name, const Judges& judges, const Accept& accept);

    /// Must hear of every key that leaves the table: the plain and the qualified one.
    void noteFreed(std::u16string_view key);

    void clear() { taken_.clear(); }

private:
    /// By name, then by judge.
    std::unordered_map<std::u16string, std::unordered_map<std::u16string, std::size_t>> taken_;
};

}  // namespace qelcos
