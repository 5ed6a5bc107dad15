#pragma once

#include <set>
#include <string>
#include <unordered_map>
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

    /// What each name that a component uses stands for, by the object itself, so that an edit can be followed:
    /// unlike the labels above, an object keeps its identity when others come, go or change places.
    struct Use {
        std::string word;     ///< As written.
        const void* meaning;  ///< Null while the name means nothing.
        bool isFunction;      ///< A host function or a reserved word, not a name of the model.
        bool isCall = false;  ///< A function's name that the formula writes as a call somewhere.
    };
    struct User {
        std::string label;
        std::vector<Use> uses;  ///< In the order of the text: rates, rules, events, doses, variants and laws.
        bool parses = true;
        /// The kinetic law whose parameters are its own, which a copy of it brings along: a reaction's, or the
        /// law itself; null for any other holder.
        const void* law = nullptr;
    };
    std::unordered_map<const void*, User> users;

    /// Every component, and how it ranks where several answer to one name: the lower outranks the higher.
    /// Its UUID tells it from a later object that the freed one's address was given to.
    struct Known {
        int rank;
        std::string label, name, qualifiedName, uuid;
        /// For a reaction's parameter, the kinetic law that holds it; null for any other component.
        const void* law = nullptr;
    };
    std::unordered_map<const void*, Known> components;

    /// Whether this held the very component that `later` holds at that address, which a freed one may have
    /// passed on to a new one.
    bool held(const void* object, const Snapshot& later) const;
};

}  // namespace stress
