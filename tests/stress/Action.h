#pragma once

#include <string>
#include <vector>

namespace stress {

/// One thing that a user does, as `tessal` statements about the model `m` and another model `o`.
struct Action {
    enum class Kind {
        Edit,       ///< It may be refused.
        Group,      ///< Edits in a transaction that is committed, whichever of them are refused.
        Abandoned,  ///< Edits in a transaction that is dropped.
        Undo,
        Redo,
        Copy,  ///< `o` becomes a copy of `m`.
        Load,  ///< `o` becomes `m` saved and loaded.
        Swap   ///< The two change places, and the history starts afresh.
    };

    Kind kind;
    std::vector<std::string> edits = {};
};

}  // namespace stress
