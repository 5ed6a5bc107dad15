#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/kxArray.h"

namespace stress {

/// All that can be known of a model at one moment. It holds texts only, so it keeps no object alive.
struct Snapshot {
    /// A dose or a variant. Undoing its removal changes these two things, so they are kept apart.
    struct Modifier {
        std::string identity;
        bool active;
    };

    /// How much two models have in common. Each includes the ones before it.
    enum class Likeness { Copy, Loaded, Same };

    explicit Snapshot(const kxArray& model);

    /// The first thing in which this differs from `expected`; empty when there is none. The modifiers whose
    /// identities are in `removed` may have become inactive copies.
    std::string differenceFrom(const Snapshot& expected, Likeness likeness,
                               const std::set<std::string>& removed = {}) const;

    std::string copiedProperties;
    std::string savedProperties;

    /// The symbol table, and what each token of each expression is taken to mean.
    std::string symbols;

    /// The order of each object's children of all kinds.
    std::string children;

    std::vector<Modifier> modifiers;
};

}  // namespace stress
