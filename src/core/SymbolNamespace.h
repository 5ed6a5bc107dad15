#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

/// A hash table with open addressing, for look-ups by key. Each slot's hash is kept beside it, so that a probe seldom
/// reads a key that is not the one it looks for and growing reads no key at all; at most three slots in four are
/// taken, so that a probe that misses ends soon. `Keys` gives the key of a slot that is taken.
template <class Slot, class Keys>
class FlatTable {
public:
    std::size_t size() const { return size_; }

    Slot* find(const HashedKey& key) {
        if (size_ == 0) return nullptr;
        const std::size_t at = probe(key);
        return codes_[at] == kEmpty ? nullptr : &slots_[at];
    }
    const Slot* find(const HashedKey& key) const { return const_cast<FlatTable*>(this)->find(key); }

    /// The slot of the key, and whether it is new. The caller fills a new one at once, before any other use.
    std::pair<Slot*, bool> emplace(const HashedKey& key) {
        // A table grows only for a key that it lacks; else one probe finds the key or its place.
        if ((size_ + 1) * 4 > slots_.size() * 3) {
            if (Slot* found = find(key)) return {found, false};
            grow();
        }
        const std::size_t at = probe(key);
        if (codes_[at] != kEmpty) return {&slots_[at], false};
        codes_[at] = codeOf(key.hash());
        ++size_;
        return {&slots_[at], true};
    }

    void erase(Slot& slot) {
        std::size_t hole = static_cast<std::size_t>(&slot - slots_.data());
        codes_[hole] = kEmpty;
        --size_;
        // Moves back each later slot of the run that may stand in the hole, so that no probe stops short of it.
        for (std::size_t at = next(hole); codes_[at] != kEmpty; at = next(at)) {
            const std::size_t home = codes_[at] & mask();
            if (((at - home) & mask()) < ((at - hole) & mask())) continue;
            slots_[hole] = std::move(slots_[at]);
            codes_[hole] = codes_[at];
            codes_[at] = kEmpty;
            hole = at;
        }
        slots_[hole] = Slot();
    }

    void clear() {
        std::vector<Slot>().swap(slots_);
        std::vector<std::uint32_t>().swap(codes_);
        size_ = 0;
    }

    template <class Visit>
    void forEach(const Visit& visit) const {
        for (std::size_t at = 0; at < codes_.size(); ++at) {
            if (codes_[at] != kEmpty) visit(slots_[at]);
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0;
    /// The low bits of the hash pick the slot, so the top bit, which no table's mask reaches, marks it taken.
    static std::uint32_t codeOf(std::size_t hash) { return static_cast<std::uint32_t>(hash) | 0x80000000U; }
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t next(std::size_t at) const { return (at + 1) & mask(); }

    /// The slot of the key, else the empty one where it would go.
    std::size_t probe(const HashedKey& key) const {
        const std::uint32_t code = codeOf(key.hash());
        std::size_t at = code & mask();
        while (codes_[at] != kEmpty && (codes_[at] != code || Keys::keyOf(slots_[at]) != key.text())) at = next(at);
        return at;
    }

    void grow() {
        std::vector<Slot> slots(std::max<std::size_t>(8, slots_.size() * 2));
        std::vector<std::uint32_t> codes(slots.size(), kEmpty);
        std::swap(slots, slots_);
        std::swap(codes, codes_);
        for (std::size_t from = 0; from < codes.size(); ++from) {
            if (codes[from] == kEmpty) continue;
            std::size_t at = codes[from] & mask();
            while (codes_[at] != kEmpty) at = next(at);
            slots_[at] = std::move(slots[from]);
            codes_[at] = codes[from];
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> codes_;  // kEmpty, or the code of the slot's hash
    std::size_t size_ = 0;
};

/// A slot of the table by qualified key: the component, whose entry keeps the key and its hash.
struct FiledKeys {
    static std::u16string_view keyOf(const ModelComponent* component) { return component->symbolEntry_.key; }
};

/// The components that share a plain key, in the order they came. The key is that of the earliest, which keeps it
/// for as long as it is filed.
struct Namesakes {
    std::u16string_view key;
    IndexedList<ModelComponent> components;
};

struct PlainKeys {
    static std::u16string_view keyOf(const Namesakes& namesakes) { return namesakes.key; }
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

    bool empty() const { return byKey_.size() == 0; }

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

    FlatTable<ModelComponent*, FiledKeys> byKey_;
    FlatTable<Namesakes, PlainKeys> byPlainKey_;
    std::size_t bracketedNames_ = 0;
    TakenSuffixes* freed_ = nullptr;
};

/// Sorts registered components by their qualified keys.
void sortByKey(std::vector<ModelComponent*>& components);

}  // namespace qelcos
