#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/FunctionRef.h"

namespace qelcos {

/// Hands out `Reaction_1`, `Reaction_2`, ... and passes over names that are taken. It remembers which those
/// were, so that starting again from 1 does not mean trying them all again.
class DefaultNames {
public:
    std::u16string next(FunctionRef<bool(const std::u16string&)> isTaken);
    void restart() { counter_ = 1; }

    /// It must hear of every name that `isTaken` ceases to refuse, and should of every one it comes to.
    void noteFreed(std::u16string_view name);
    void noteTaken(std::u16string_view name);

private:
    std::uint64_t counter_ = 1;

    /// Every number below `untried_` is taken, unless it is in `maybeFree_` or is `handedOut_`.
    std::uint64_t untried_ = 1;
    std::set<std::uint64_t> maybeFree_;

    /// The last new number handed out, until its name is taken; 0 for none. Most are taken at once, and so
    /// need no place in the set.
    std::uint64_t handedOut_ = 0;
};

}  // namespace qelcos
