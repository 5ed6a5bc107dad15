#include "adt/IndexedList.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>

#include "adt/AddressSanitizer.h"
#include "adt/ProbingTable.h"

namespace qelcos {
namespace {

/// Up to this length a scan of the vector beats the index.
constexpr std::size_t kShortList = 48;

/// Labels rise along the list and leave gaps, so that an entry can go between two others.
using Label = std::uint64_t;
constexpr Label kEndLabel = std::numeric_limits<Label>::max();
constexpr Label kUsualGap = Label{1} << 32;

struct Entry {
    Label label;
    void* item;
};

/// A long list is a run of chunks, each a short sorted array of entries; a chunk is never empty.
struct Chunk {
    static constexpr std::uint32_t kCapacity = 63;
    std::uint32_t size = 0;
    Entry entries[kCapacity];

    Entry* begin() { return entries; }
    Entry* end() { return entries + size; }
    const Entry& last() const { return entries[size - 1]; }
};

/// Under AddressSanitizer the free tail of a chunk is poisoned, so that the use of a removed entry is reported.
void poisonTail(Chunk& chunk) {
    poisonMemory(chunk.entries + chunk.size, (Chunk::kCapacity - chunk.size) * sizeof(Entry));
}
void unpoisonTail(Chunk& chunk) {
    unpoisonMemory(chunk.entries + chunk.size, (Chunk::kCapacity - chunk.size) * sizeof(Entry));
}

static_assert(PlaceKeeper::kNoPlace == 0, "labels start above 0");

/// An entry by its chunk and its place in that chunk.
struct Spot {
    std::size_t chunk;
    std::size_t offset;
};

/// The label of one entry of an item that keeps no places, filed by the item. A list of many users of one
/// component, such as the holders of a name that every rate uses, files one for each user as it arrives, so the
/// places lie in one block rather than a heap block each. The item and its label share a place, and a free place
/// has no item, so that filing or finding an entry reads one line of memory rather than a tag and a value apart.
/// A long list therefore holds no null pointer; the lists of components and of their holders never do.
struct HashedLabel {
    const void* item = nullptr;
    Label label = PlaceKeeper::kNoPlace;
};

/// An item's address, mixed, picks its home. The entries of one item share its home, so that its run holds them
/// all.
struct HashedLabels {
    static HashedLabel freeTag() { return {}; }
    static bool isFree(const HashedLabel& place) { return place.item == nullptr; }
    static constexpr std::size_t kFirstPlaces = 64;

    static std::size_t homeOfItem(const void* item, std::size_t mask) {
        const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(item) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mixed >> 32) & mask;
    }
    static std::size_t homeOf(const HashedLabel& place, std::size_t mask) { return homeOfItem(place.item, mask); }
};

}  // namespace

/// The form of a long list: chunks of entries in the list's order, with a binary indexed tree of their
/// sizes for the rank of a chunk. An entry is found by its label, which the item keeps or a hash holds.
class PointerList::Index {
public:
    explicit Index(const PlaceKeeper* keeper) : keeper_(keeper ? *keeper : PlaceKeeper{}), kept_(keeper) {}
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;
    ~Index() {
        for (Chunk* chunk : chunks_) {
            unpoisonTail(*chunk);
            delete chunk;
        }
    }

    std::size_t size() const { return size_; }
    void* at(std::size_t index) const { return entryAt(spotOfRank(index)).item; }
    bool contains(const void* item) const { return findEarliest(item).has_value(); }

    std::size_t indexOf(const void* item) const {
        const std::optional<Spot> spot = findEarliest(item);
        return spot ? rankOf(spot->chunk) + spot->offset : size_;
    }

    void insert(std::size_t index, void* item) {
        assert(item != nullptr);
        lastFound_ = {};
        const std::size_t rank = std::min(index, size_);
        if (labelAtRank(rank) - labelBeforeRank(rank) < 2) spreadLabelsAround(rank);
        const Label low = labelBeforeRank(rank);
        const Label label = low + std::min((labelAtRank(rank) - low) / 2, kUsualGap);
        if (rank == size_) {
            append({label, item});
        } else {
            insertAt(spotOfRank(rank), {label, item});
        }
        notePlace(item, PlaceKeeper::kNoPlace, label);
    }

    bool remove(const void* item) {
        const std::optional<Spot> spot = findEarliest(item);
        if (!spot) return false;
        lastFound_ = {};
        Chunk& chunk = *chunks_[spot->chunk];
        notePlace(item, chunk.entries[spot->offset].label, PlaceKeeper::kNoPlace);
        std::copy(chunk.entries + spot->offset + 1, chunk.end(), chunk.entries + spot->offset);
        --chunk.size;
        --size_;
        poisonTail(chunk);
        if (chunk.size == 0) {
            delete &chunk;
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(spot->chunk));
            rebuildRanks();
        } else {
            addToRank(spot->chunk, -1);
        }
        return true;
    }

    /// Tells the items that keep their places that they are out.
    void forgetPlaces() {
        if (!kept_) return;
        for (Chunk* chunk : chunks_) {
            for (const Entry& entry : *chunk) notePlace(entry.item, entry.label, PlaceKeeper::kNoPlace);
        }
    }

    const PlaceKeeper* keeper() const { return kept_ ? &keeper_ : nullptr; }

    Cursor begin() const { return chunks_.empty() ? Cursor{} : Cursor{chunks_.front()->entries, 0}; }
    Cursor next(Cursor cursor) const {
        const auto* entry = static_cast<const Entry*>(cursor.node) + 1;
        if (entry != chunks_[cursor.chunk]->end()) return {entry, cursor.chunk};
        if (cursor.chunk + 1 == chunks_.size()) return {};
        return {chunks_[cursor.chunk + 1]->entries, cursor.chunk + 1};
    }

private:
    const Entry& entryAt(Spot spot) const { return chunks_[spot.chunk]->entries[spot.offset]; }

    Label labelBeforeRank(std::size_t rank) const {
        if (rank == 0) return 0;
        return rank == size_ ? chunks_.back()->last().label : entryAt(spotOfRank(rank - 1)).label;
    }
    Label labelAtRank(std::size_t rank) const { return rank == size_ ? kEndLabel : entryAt(spotOfRank(rank)).label; }

    /// The entry of a label; none for a label that no entry of this item has.
    std::optional<Spot> spotOfLabel(Label label, const void* item) const {
        if (lastFound_.label == label && lastFound_.item == item) return lastFound_.spot;
        const auto chunk = std::partition_point(chunks_.begin(), chunks_.end(),
                                                [&](const Chunk* each) { return each->last().label < label; });
        if (chunk == chunks_.end()) return std::nullopt;
        const Entry* entry = std::partition_point((*chunk)->entries, (*chunk)->entries + (*chunk)->size,
                                                  [&](const Entry& each) { return each.label < label; });
        if (entry->label != label || entry->item != item) return std::nullopt;
        const Spot spot{static_cast<std::size_t>(chunk - chunks_.begin()),
                        static_cast<std::size_t>(entry - (*chunk)->entries)};
        lastFound_ = {label, item, spot};
        return spot;
    }

    /// An item may keep the places of some of its entries and leave the others to the hash.
    std::optional<Spot> findEarliest(const void* item) const {
        Label earliest = kept_ ? keeper_.earliestPlace(keeper_.owner, item) : PlaceKeeper::kNoPlace;
        forEachHashed(item, [&](const HashedLabel& each) {
            if (earliest == PlaceKeeper::kNoPlace || each.label < earliest) earliest = each.label;
            return false;
        });
        if (earliest == PlaceKeeper::kNoPlace) return std::nullopt;
        return spotOfLabel(earliest, item);
    }

    void notePlace(const void* item, Label from, Label to) {
        if (kept_ && keeper_.movePlace(keeper_.owner, item, from, to)) return;
        if (from == PlaceKeeper::kNoPlace) {
            if (hashed_.isTooFull(hashed_.size() + 1)) hashed_.grow(&HashedLabels::homeOf);
            hashed_.take(hashed_.probeFree(HashedLabels::homeOfItem(item, hashed_.mask())), {item, to});
            return;
        }
        const std::size_t at = forEachHashed(item, [&](const HashedLabel& each) { return each.label == from; });
        if (to == PlaceKeeper::kNoPlace) {
            hashed_.erase(at, &HashedLabels::homeOf);
        } else {
            hashed_.retag(at, {item, to});
        }
    }

    /// Visits the labels of the item's entries until `stop(label)` says so, and gives the place it stopped at,
    /// else a free one.
    template <class Stop>
    std::size_t forEachHashed(const void* item, const Stop& stop) const {
        if (hashed_.size() == 0) return 0;
        const auto matches = [&](const HashedLabel& taken, std::size_t) { return taken.item == item; };
        const std::size_t mask = hashed_.mask();
        std::size_t at = hashed_.probe(HashedLabels::homeOfItem(item, mask), matches);
        while (!hashed_.isFree(at) && !stop(hashed_.tag(at))) at = hashed_.probe((at + 1) & mask, matches);
        return at;
    }

    void append(Entry entry) {
        if (chunks_.empty() || chunks_.back()->size == Chunk::kCapacity) {
            auto* chunk = new Chunk;
            poisonTail(*chunk);
            chunks_.push_back(chunk);
            appendRank();
        }
        Chunk& last = *chunks_.back();
        unpoisonMemory(last.end(), sizeof(Entry));
        last.entries[last.size++] = entry;
        ++size_;
        addToRank(chunks_.size() - 1, 1);
    }

    /// A full chunk gives its upper half to a new one.
    void insertAt(Spot spot, Entry entry) {
        if (chunks_[spot.chunk]->size == Chunk::kCapacity) {
            Chunk& full = *chunks_[spot.chunk];
            auto* upper = new Chunk;
            const std::uint32_t half = Chunk::kCapacity / 2;
            upper->size = Chunk::kCapacity - half;
            std::copy(full.entries + half, full.end(), upper->entries);
            full.size = half;
            poisonTail(full);
            poisonTail(*upper);
            chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(spot.chunk) + 1, upper);
            if (spot.offset > half) spot = {spot.chunk + 1, spot.offset - half};
            rebuildRanks();
        }
        Chunk& chunk = *chunks_[spot.chunk];
        unpoisonMemory(chunk.end(), sizeof(Entry));
        std::copy_backward(chunk.entries + spot.offset, chunk.end(), chunk.end() + 1);
        chunk.entries[spot.offset] = entry;
        ++chunk.size;
        ++size_;
        addToRank(spot.chunk, 1);
    }

    /// Widens a window until its labels are sparse, then spaces them evenly. Asking a wider window for
    /// wider gaps keeps the amortised cost logarithmic, even when every insertion is at one place.
    void spreadLabelsAround(std::size_t rank) {
        std::size_t first = rank;
        std::size_t last = rank;
        Label gap = 0;
        do {
            for (std::size_t steps = (last - first) / 2 + 1; steps > 0; --steps) {
                if (first > 0) --first;
                if (last < size_) ++last;
            }
            gap = (labelAtRank(last) - labelBeforeRank(first)) / (last - first + 1);
        } while (gap <= last - first);
        Label label = labelBeforeRank(first);
        if (first == last) return;
        Spot spot = spotOfRank(first);
        for (std::size_t count = last - first; count > 0; --count) {
            Entry& entry = chunks_[spot.chunk]->entries[spot.offset];
            label += gap;
            notePlace(entry.item, entry.label, label);
            entry.label = label;
            if (++spot.offset == chunks_[spot.chunk]->size) spot = {spot.chunk + 1, 0};
        }
    }

    // The binary indexed tree: ranks_[i] sums the sizes of the chunks from i - lowbit(i) up to i - 1.

    std::size_t rankOf(std::size_t chunk) const {
        std::size_t rank = 0;
        for (std::size_t i = chunk; i > 0; i &= i - 1) rank += ranks_[i];
        return rank;
    }

    Spot spotOfRank(std::size_t rank) const {
        std::size_t chunk = 0;
        for (std::size_t step = std::bit_floor(chunks_.size()); step > 0; step /= 2) {
            if (chunk + step <= chunks_.size() && ranks_[chunk + step] <= rank) {
                chunk += step;
                rank -= ranks_[chunk];
            }
        }
        return {chunk, rank};
    }

    void addToRank(std::size_t chunk, int delta) {
        for (std::size_t i = chunk + 1; i < ranks_.size(); i += i & (~i + 1)) ranks_[i] += delta;
    }

    /// For a new, still empty last chunk.
    void appendRank() {
        const std::size_t i = chunks_.size();
        if (ranks_.empty()) ranks_.push_back(0);
        ranks_.push_back(static_cast<std::uint32_t>(rankOf(i - 1) - rankOf(i - (i & (~i + 1)))));
    }

    void rebuildRanks() {
        ranks_.assign(chunks_.size() + 1, 0);
        for (std::size_t i = 1; i < ranks_.size(); ++i) {
            ranks_[i] += chunks_[i - 1]->size;
            const std::size_t parent = i + (i & (~i + 1));
            if (parent < ranks_.size()) ranks_[parent] += ranks_[i];
        }
    }

    std::vector<Chunk*> chunks_;
    std::vector<std::uint32_t> ranks_;
    std::size_t size_ = 0;
    PlaceKeeper keeper_;
    bool kept_;
    /// The labels of the entries whose items keep no places for them.
    ProbingTable<HashedLabel, HashedLabels> hashed_;

    /// The entry found last, until the list changes: an item is often asked for its position and then taken out.
    struct Found {
        Label label = PlaceKeeper::kNoPlace;
        const void* item = nullptr;
        Spot spot{};
    };
    mutable Found lastFound_;
};

namespace {
constexpr std::uint32_t kFirstCapacity = 2;
}  // namespace

PointerList& PointerList::operator=(PointerList&& other) noexcept {
    if (this != &other) {
        free();
        word_ = std::exchange(other.word_, nullptr);
    }
    return *this;
}

void PointerList::free() noexcept {
    if (Index* index = many()) {
        delete index;
    } else if (Few* block = few()) {
        ::operator delete(block);
    }
    word_ = nullptr;
}

void PointerList::growFew() {
    const Few* old = few();
    const std::uint32_t capacity = old ? old->capacity * 2 : kFirstCapacity;
    auto* block = static_cast<Few*>(::operator new(sizeof(Few) + capacity * sizeof(void*)));
    auto* items = reinterpret_cast<void**>(block + 1);
    *block = {old ? old->size : 0, capacity};
    if (old) std::copy_n(fewItems(), old->size, items);
    if (one()) {
        items[0] = onlyItem();
        block->size = 1;
    }
    ::operator delete(const_cast<Few*>(old));
    word_ = reinterpret_cast<std::byte*>(block);
}

std::size_t PointerList::manySize() const { return many()->size(); }

void* PointerList::manyAt(std::size_t index) const { return many()->at(index); }

bool PointerList::manyContains(const void* item) const { return many()->contains(item); }

std::size_t PointerList::indexOf(const void* item) const {
    if (const Index* index = many()) return index->indexOf(item);
    if (one()) return item == onlyItem() ? 0 : 1;
    if (!few()) return 0;
    void* const* items = fewItems();
    return std::find(items, items + few()->size, item) - items;
}

void PointerList::insert(std::size_t index, void* item, const PlaceKeeper* keeper) {
    if (!word_ && (reinterpret_cast<std::uintptr_t>(item) & kTags) == 0) {
        word_ = tagged(item, kOneTag);
        return;
    }
    if (size() == kShortList && !many()) {
        auto many = std::make_unique<Index>(keeper);
        for (std::size_t i = 0; i < kShortList; ++i) many->insert(i, fewItems()[i]);
        free();
        word_ = tagged(many.release(), kIndexTag);
    }
    if (Index* longList = many()) return longList->insert(index, item);
    if (!few() || few()->size == few()->capacity) growFew();
    Few& block = *few();
    void** items = fewItems();
    const std::size_t at = std::min<std::size_t>(index, block.size);
    std::copy_backward(items + at, items + block.size, items + block.size + 1);
    items[at] = item;
    ++block.size;
}

bool PointerList::remove(const void* item) {
    if (Index* index = many()) return index->remove(item);
    if (one()) {
        if (item != onlyItem()) return false;
        word_ = nullptr;
        return true;
    }
    const std::size_t at = indexOf(item);
    if (at == size()) return false;
    void** items = fewItems();
    std::copy(items + at + 1, items + few()->size, items + at);
    --few()->size;
    return true;
}

void PointerList::clear() { free(); }

void PointerList::reserve(std::size_t count) {
    const Few* old = few();
    const std::size_t capacity = old ? old->capacity : 1;
    if (many() || count <= capacity || count > kShortList) return;
    auto* block = static_cast<Few*>(::operator new(sizeof(Few) + count * sizeof(void*)));
    const std::size_t size = this->size();
    auto* items = reinterpret_cast<void**>(block + 1);
    if (one()) {
        items[0] = onlyItem();
    } else if (old) {
        std::copy_n(fewItems(), size, items);
    }
    *block = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(count)};
    ::operator delete(const_cast<Few*>(old));
    word_ = reinterpret_cast<std::byte*>(block);
}

void PointerList::assign(std::span<void* const> items, const PlaceKeeper* keeper) {
    if (Index* index = many()) {
        index->forgetPlaces();
        if (!keeper) keeper = index->keeper();
    }
    const std::optional<PlaceKeeper> kept = keeper ? std::optional(*keeper) : std::nullopt;
    free();
    for (void* item : items) insert(size(), item, kept ? &*kept : nullptr);
}

PointerList::Cursor PointerList::manyBegin() const { return many()->begin(); }

PointerList::Cursor PointerList::manyNext(Cursor cursor) const { return many()->next(cursor); }

void* PointerList::manyGet(Cursor cursor) const { return static_cast<const Entry*>(cursor.node)->item; }

}  // namespace qelcos
