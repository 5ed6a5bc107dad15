#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "adt/ProbingTable.h"
#include "core/ModelComponent.h"

namespace qelcos {

class SymbolNamespace;
class TakenSuffixes;

/// The hash of a key. Keys are short, so it reads four characters at a time and mixes once at the end, which is
/// cheaper than a general hash of bytes; the mixing spreads every character over the low bits, which pick a slot,
/// and the high ones, which make a slot's tag.
inline std::size_t hashKey(std::u16string_view text) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = kOdd ^ (text.size() * 0xFF51AFD7ED558CCDULL);
    const char16_t* at = text.data();
    std::size_t left = text.size();
    for (; left >= 4; at += 4, left -= 4) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        hash = (hash ^ word) * kOdd;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    // An empty key may have no characters to point to.
    if (left > 0) std::memcpy(&tail, at, left * sizeof(char16_t));
    hash = (hash ^ tail) * kOdd;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}

/// A key with its hash, worked out once for all the maps that one look-up probes. It views the text.
class HashedKey {
public:
    HashedKey(std::u16string_view text) : text_(text), hash_(hashKey(text)) {}
    HashedKey(const std::u16string& text) : HashedKey(std::u16string_view(text)) {}
    HashedKey(std::u16string_view text, std::size_t hash) : text_(text), hash_(hash) {}

    std::u16string_view text() const { return text_; }
    std::size_t hash() const { return hash_; }

private:
    std::u16string_view text_;
    std::size_t hash_;
};

/// Lets the table's maps take a `HashedKey` without hashing it again.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view key) const { return hashKey(key); }
    std::size_t operator()(const std::u16string& key) const { return (*this)(std::u16string_view(key)); }
    std::size_t operator()(const HashedKey& key) const { return key.hash(); }
};

struct KeyEqual {
    using is_transparent = void;
    static std::u16string_view textOf(std::u16string_view key) { return key; }
    static std::u16string_view textOf(const std::u16string& key) { return key; }
    static std::u16string_view textOf(const HashedKey& key) { return key.text(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return textOf(a) == textOf(b);
    }
};

/// A table for look-ups by key. Each slot's hash is kept beside it, so that a probe seldom reads a key that is not
/// the one it looks for and growing reads no key at all. `Keys` gives the key of a slot that is taken.
template <class Slot, class Keys>
class FlatTable {
public:
    std::size_t size() const { return table_.size(); }

    Slot* find(const HashedKey& key) {
        if (table_.size() == 0) return nullptr;
        const std::size_t at = probe(key);
        return table_.isFree(at) ? nullptr : &table_.value(at);
    }
    const Slot* find(const HashedKey& key) const { return const_cast<FlatTable*>(this)->find(key); }

    /// The slot of the key, and whether it is new. The caller fills a new one at once, before any other use.
    std::pair<Slot*, bool> emplace(const HashedKey& key) {
        // A table grows only for a key that it lacks; else one probe finds the key or its place.
        if (table_.isTooFull(table_.size() + 1)) {
            if (Slot* found = find(key)) return {found, false};
            table_.grow(homeOf);
        }
        const std::size_t at = probe(key);
        if (!table_.isFree(at)) return {&table_.value(at), false};
        table_.take(at, codeOf(key.hash()));
        return {&table_.value(at), true};
    }

    void erase(Slot& slot) { table_.erase(static_cast<std::size_t>(&slot - &table_.value(0)), homeOf); }

    /// Room for `count` more keys, which the table then takes without growing.
    void reserve(std::size_t count) { table_.reserve(table_.size() + count, homeOf); }

    void clear() { table_.clear(); }

    template <class Visit>
    void forEach(const Visit& visit) const {
        table_.forEach(visit);
    }

private:
    struct Codes {
        static std::uint32_t freeTag() { return 0; }
        static bool isFree(std::uint32_t code) { return code == 0; }
        static constexpr std::size_t kFirstPlaces = 8;
    };

    /// The low bits of the hash pick the slot, so the top bit, which no table's mask reaches, marks it taken.
    static std::uint32_t codeOf(std::size_t hash) { return static_cast<std::uint32_t>(hash) | 0x80000000U; }
    static constexpr auto homeOf = [](std::uint32_t code, std::size_t mask) -> std::size_t { return code & mask; };

    /// The slot of the key, else the empty one where it would go.
    std::size_t probe(const HashedKey& key) const {
        const std::uint32_t code = codeOf(key.hash());
        return table_.probe(homeOf(code, table_.mask()), [&](std::uint32_t taken, std::size_t at) {
            return taken == code && Keys::keyOf(table_.value(at)) == key.text();
        });
    }

    ProbingTable<std::uint32_t, Codes, Slot> table_;
};

/// A slot of the table by qualified key: the component, whose entry keeps the key and its hash.
struct FiledKeys {
    static std::u16string_view keyOf(const ModelComponent* component) { return component->symbolEntry_.key; }
    static std::u16string_view plainKeyOf(const ModelComponent* component) {
        return component->symbolEntry_.plainKey();
    }
};

/// The components that share a plain key, in the order they came; never none. The key is read from the earliest,
/// which keeps it for as long as it is filed, so that a slot holds no copy of it.
struct Namesakes {
    IndexedList<ModelComponent> components;
};

struct PlainKeys {
    static std::u16string_view keyOf(const Namesakes& namesakes) {
        return FiledKeys::plainKeyOf(namesakes.components.front());
    }
};

/// What filing a component works out on its way, for a caller that goes on to look its keys up: their hashes, and
/// for a qualified key the components of its kind that share the plain one, itself among them.
struct Filing {
    std::size_t keyHash = 0;
    std::size_t plainKeyHash = 0;
    const IndexedList<ModelComponent>* namesakes = nullptr;

    /// Whether all this still holds: it does until the namespace files or unfiles a component.
    bool holds() const;

    const SymbolNamespace* filedIn = nullptr;
    std::uint64_t changesThen = 0;
};

/// The registered components of one kind, by qualified key and by plain key.
class SymbolNamespace {
public:
    /// Null for a component that is not registered.
    static const SymbolEntry* entryOf(const ModelComponent& component) {
        return component.filedIn_ ? &component.symbolEntry_ : nullptr;
    }

    /// The entry of a parent whose key a child's key begins with, a dot after it; null when the child's key must
    /// be written level by level.
    static const SymbolEntry* levelsAbove(const ModelComponent& parent);

    /// Files an unregistered component under its present keys; false when the qualified one is taken.
    bool insert(ModelComponent& component, Filing& filing);

    /// Room for `count` more components, filed without growing the maps: for a copy or a load that files many at
    /// once. Components of a kind whose keys are qualified take plain keys, most of which differ, and most of them
    /// no other.
    void reserve(std::size_t count, bool qualifiedKeys) {
        // Of a kind whose keys are qualified, those of the home parent take no qualified key in the maps.
        if (qualifiedKeys) {
            byPlainKey_.reserve(count);
        } else {
            byKey_.reserve(count);
        }
    }

    /// Takes the component out of whichever namespace has it.
    static void erase(ModelComponent& component);

    /// Unregisters all, and parts them from their listeners without a word.
    void clear();

    /// How many times it has filed or unfiled a component, or all.
    std::uint64_t changes() const { return changes_; }

    /// Who hears of every key that `erase` frees.
    void reportFreedTo(TakenSuffixes& suffixes) { freed_ = &suffixes; }

    bool empty() const { return byKey_.size() == 0 && byPlainKey_.size() == 0; }

    /// Whether any of its components has a name that is no identifier, and so a bracketed plain key.
    bool hasBracketedNames() const { return bracketedNames_ > 0; }
    /// Kept where its callers are compiled, since a table that files a component looks up several keys for it.
    ModelComponent* findByKey(const HashedKey& key) const {
        if (ModelComponent* const* filed = byKey_.find(key)) return *filed;
        return atHome_ > 0 ? findAtHome(key.text()) : nullptr;
    }

    /// The species or reactions' parameters of that name. The plain key of any other kind is its qualified one.
    const IndexedList<ModelComponent>& namesakes(const HashedKey& plainKey) const {
        static const IndexedList<ModelComponent> none;
        const Namesakes* found = byPlainKey_.find(plainKey);
        return found ? found->components : none;
    }

    /// By qualified key, else the earliest namesake.
    ModelComponent* find(const HashedKey& name) const;
    std::vector<ModelComponent*> sortedByKey() const;

private:
    /// Empties the entry of a component that is filed no longer.
    static void forget(SymbolEntry& entry);

    /// Whether the qualified key is the home parent's key, a dot and the plain key.
    bool isHomeKey(const SymbolEntry& entry) const;
    /// Whether a component filed at home has the key, which is a home key or not, and whose plain key has
    /// `named`, new when it is.
    bool isTakenAtHome(bool homeKey, const HashedKey& key, const Namesakes& named, bool isNewName) const;
    /// The component filed at home under the qualified key, found by the plain key that it ends in.
    ModelComponent* findAtHome(std::u16string_view key) const;
    /// Each component of the maps once.
    template <class Visit>
    void forEachFiled(const Visit& visit) const;

    /// A component whose key is qualified is filed under its plain key. The first of its name to come is filed
    /// under no other key when its parent is the home one, which most are: in a model of one compartment, all of
    /// its species. Such a one stays the earliest of its namesakes, so it is found by its plain key alone, and a
    /// model of one compartment keeps a single large map of species, which each new one touches once. The others
    /// are filed under their qualified keys as well.
    FlatTable<ModelComponent*, FiledKeys> byKey_;
    FlatTable<Namesakes, PlainKeys> byPlainKey_;
    /// The key of the home parent, which the first component filed at home, when none was, took for it, and how
    /// many are filed there.
    std::u16string home_;
    std::size_t atHome_ = 0;
    std::size_t bracketedNames_ = 0;
    TakenSuffixes* freed_ = nullptr;
    std::uint64_t changes_ = 0;
};

inline bool Filing::holds() const { return filedIn && filedIn->changes() == changesThen; }

/// Sorts registered components by their qualified keys.
void sortByKey(std::vector<ModelComponent*>& components);

}  // namespace qelcos
