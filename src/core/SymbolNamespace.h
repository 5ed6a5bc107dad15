#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ModelComponent.h"

namespace qelcos {

class SymbolNamespace;
class TakenSuffixes;

/// A key with its hash, worked out once for all the maps that one look-up probes. It views the text.
class HashedKey {
public:
    HashedKey(std::u16string_view text) : text_(text), hash_(std::hash<std::u16string_view>{}(text)) {}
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
    std::size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>{}(key); }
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

/// Registered components by qualified key, in one flat table. A slot holds a pointer and a byte of the key's hash,
/// and the entry keeps the rest of the hash, so that a probe seldom reads another component and growing reads no key.
class KeyTable {
public:
    bool empty() const { return size_ == 0; }
    ModelComponent* find(const HashedKey& key) const;

    /// Files a component whose entry holds its key and hash; false when the key is taken.
    bool insert(ModelComponent& component);
    void erase(const ModelComponent& component);
    void clear();

    template <class Visit>
    void forEach(const Visit& visit) const {
        for (std::size_t slot = 0; slot < tags_.size(); ++slot) {
            if (tags_[slot] != kEmpty) visit(*slots_[slot]);
        }
    }

private:
    static constexpr std::uint8_t kEmpty = 0;
    /// The entry of a component that is filed, or about to be.
    static const SymbolEntry& entryOf(const ModelComponent& component);
    static std::uint8_t tagOf(std::uint32_t hash) { return static_cast<std::uint8_t>(0x80 | (hash >> 25)); }
    std::size_t mask() const { return slots_.size() - 1; }
    void place(ModelComponent& component);
    void grow();

    std::vector<ModelComponent*> slots_;
    std::vector<std::uint8_t> tags_;  // kEmpty, or the tag of the slot's key
    std::size_t size_ = 0;
};

/// The registered components of one kind, by qualified key and by plain key.
class SymbolNamespace {
public:
    /// Null for a component that is not registered.
    static const SymbolEntry* entryOf(const ModelComponent& component) {
        return component.filedIn_ ? &component.symbolEntry_ : nullptr;
    }

    /// Files an unregistered component under its present keys; false when the qualified one is taken.
    bool insert(ModelComponent& component);

    /// Takes the component out of whichever namespace has it.
    static void erase(ModelComponent& component);

    /// Unregisters all, and parts them from their listeners without a word.
    void clear();

    /// Who hears of every key that `erase` frees.
    void reportFreedTo(TakenSuffixes& suffixes) { freed_ = &suffixes; }

    bool empty() const { return byKey_.empty(); }

    /// Whether any of its components has a name that is no identifier, and so a bracketed plain key.
    bool hasBracketedNames() const { return bracketedNames_ > 0; }
    ModelComponent* findByKey(const HashedKey& key) const;

    /// The species or reactions' parameters of that name. The plain key of any other kind is its qualified one.
    const IndexedList<ModelComponent>& namesakes(const HashedKey& plainKey) const;

    /// By qualified key, else the earliest namesake.
    ModelComponent* find(const HashedKey& name) const;
    std::vector<ModelComponent*> sortedByKey() const;

private:
    /// Empties the entry of a component that is filed no longer.
    static void forget(SymbolEntry& entry);

    KeyTable byKey_;
    /// Keeps the nodes together. Scattered among the components, each would cost a cache miss.
    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::unordered_map<std::u16string, IndexedList<ModelComponent>, KeyHash, KeyEqual> byPlainKey_{&pool_};
    std::size_t bracketedNames_ = 0;
    TakenSuffixes* freed_ = nullptr;
};

/// Sorts registered components by their qualified keys.
void sortByKey(std::vector<ModelComponent*>& components);

}  // namespace qelcos
