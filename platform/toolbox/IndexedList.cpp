/*
 * Keeps an ordered list of pointers behind one word, `bits_`: zero, the address of a small array
 * block, or the tagged address of an index. The block takes up to 48 items; the next insertion
 * moves them all into an index, and removals do not bring the block back. The index sorts entries
 * by label in a ranked tree and finds an item through a hash or the caller's `PlaceKeeper`. Public
 * methods ask `many()` first, and work on the block if there is no index.
 */
#include "toolbox/IndexedList.h"

#include <algorithm>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <limits>
#include <memory_resource>
#include <new>
#include <type_traits>

#include "toolbox/AddressSanitizer.h"

namespace qelcos {
namespace {

/// Up to this length a scan of the vector beats the index.
constexpr std::size_t kShortList = 48;

/// Labels rise along the list and leave gaps, so that an entry can go between two others.
using Label = std::uint64_t;
// Stands in for the label after the last entry, as 0 does for the one before the first. No entry
// gets either, so both can serve as bounds.
constexpr Label kEndLabel = std::numeric_limits<Label>::max();
// An append goes this far beyond the last label, so labels run 2^32, 2 * 2^32 and so on until the
// room at the end grows short.
constexpr Label kUsualGap = Label{1} << 32;

struct Entry {
    /// Mutable because relabelling never changes the order.
    mutable Label label;
    void* item;
};

/// Hands out the blocks of one size, the size of an entry's node, from chunks of its own, and keeps freed
/// ones for reuse. AddressSanitizer watches the free blocks, so that a use of an entry after its removal is
/// reported as it would be for memory from the heap. Other sizes, such as a hash's buckets, come from the heap.
class WatchedPool final : public std::pmr::memory_resource {
public:
    WatchedPool() = default;
    WatchedPool(const WatchedPool&) = delete;
    WatchedPool& operator=(const WatchedPool&) = delete;
    ~WatchedPool() override {
        // Blocks on the free list are still poisoned, and the chunks return to the heap right
        // after this.
        for (const Chunk& chunk : chunks_) unpoisonMemory(chunk.blocks.get(), chunk.bytes);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        std::unique_ptr<std::byte[]> blocks;
        std::size_t bytes;
    };
    static constexpr std::size_t kFirstChunk = 64;
    static constexpr std::size_t kLargestChunk = 4096;
    /// Far above any node, far below a hash's buckets.
    static constexpr std::size_t kLargestBlock = 128;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!isBlock(bytes, alignment)) return ::operator new(bytes, std::align_val_t(alignment));
        if (FreeBlock* block = free_) {
            // The link lies inside the poisoned block, so it can be read only after this.
            unpoisonMemory(block, blockBytes_);
            free_ = block->next;
            return block;
        }
        if (used_ == chunkBlocks_) addChunk();
        return chunks_.back().blocks.get() + blockBytes_ * used_++;
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        if (!isBlock(bytes, alignment)) return ::operator delete(block, std::align_val_t(alignment));
        free_ = new (block) FreeBlock{free_};
        // Comes after the link is written, which the sanitizer would otherwise report.
        poisonMemory(block, blockBytes_);
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    /// The first request that fits a block sets its size.
    bool isBlock(std::size_t bytes, std::size_t alignment) {
        // A block must have room for the free list's link, and a size that is a multiple of the
        // link's alignment keeps every block of a chunk aligned.
        const bool fits = bytes % alignof(FreeBlock) == 0 && bytes >= sizeof(FreeBlock) && bytes <= kLargestBlock &&
                          alignment <= alignof(FreeBlock);
        if (fits && blockBytes_ == 0) blockBytes_ = bytes;
        return fits && bytes == blockBytes_;
    }

    void addChunk() {
        chunkBlocks_ = chunks_.empty() ? kFirstChunk : std::min(chunkBlocks_ * 2, kLargestChunk);
        const std::size_t bytes = chunkBlocks_ * blockBytes_;
        chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(bytes), bytes});
        used_ = 0;
    }

    std::vector<Chunk> chunks_;
    FreeBlock* free_ = nullptr;
    std::size_t blockBytes_ = 0;
    std::size_t chunkBlocks_ = 0;
    std::size_t used_ = 0;
};

namespace mi = boost::multi_index;
using ByLabel = mi::ranked_unique<mi::member<Entry, Label, &Entry::label>>;
using Allocator = std::pmr::polymorphic_allocator<Entry>;
using HashedEntries = mi::multi_index_container<
    Entry, mi::indexed_by<ByLabel, mi::hashed_non_unique<mi::member<Entry, void*, &Entry::item>>>, Allocator>;
/// For items that keep their places, which makes the index by item unnecessary.
using PlacedEntries = mi::multi_index_container<Entry, mi::indexed_by<ByLabel>, Allocator>;

static_assert(PlaceKeeper::kNoPlace == 0, "labels start above 0");

}  // namespace

/// The form of a long list.
class PointerList::Index {
public:
    virtual ~Index() = default;
    virtual std::size_t size() const = 0;
    virtual void* at(std::size_t index) const = 0;
    virtual bool contains(const void* item) const = 0;
    virtual std::size_t indexOf(const void* item) const = 0;
    virtual void insert(std::size_t index, void* item) = 0;
    virtual bool remove(const void* item) = 0;
    virtual Cursor begin() const = 0;
    virtual Cursor next(Cursor cursor) const = 0;
};

template <class Entries>
class PointerList::LabelledIndex final : public Index {
    using Position = typename Entries::const_iterator;
    static constexpr bool kHashed = std::is_same_v<Entries, HashedEntries>;

public:
    explicit LabelledIndex(const PlaceKeeper* keeper) : keeper_(keeper ? *keeper : PlaceKeeper{}) {}

    std::size_t size() const override { return entries_.size(); }
    void* at(std::size_t index) const override { return entries_.nth(index)->item; }
    bool contains(const void* item) const override { return findEarliest(item) != entries_.end(); }
    std::size_t indexOf(const void* item) const override { return entries_.rank(findEarliest(item)); }

    void insert(std::size_t index, void* item) override {
        insertBefore(index < size() ? entries_.nth(index) : entries_.end(), item);
    }

    bool remove(const void* item) override {
        const Position found = findEarliest(item);
        if (found == entries_.end()) return false;
        // Must precede the erase, which destroys the entry that this reads.
        movePlace(*found, PlaceKeeper::kNoPlace);
        entries_.erase(found);
        return true;
    }

    Cursor begin() const override { return cursorAt(entries_.begin()); }
    Cursor next(Cursor cursor) const override {
        // The cursor is the entry's own address, which insertions and relabelling leave in place,
        // so it holds until that entry is removed.
        return cursorAt(std::next(entries_.iterator_to(*static_cast<const Entry*>(cursor.node))));
    }

private:
    Position findEarliest(const void* item) const {
        if constexpr (kHashed) {
            const auto [first, last] = entries_.template get<1>().equal_range(const_cast<void*>(item));
            if (first == last) return entries_.end();
            // The hash keeps equal items in no list order, so the lowest label picks the first one
            // in the list.
            return entries_.iterator_to(
                *std::min_element(first, last, [](const Entry& a, const Entry& b) { return a.label < b.label; }));
        } else {
            const Label place = keeper_.earliestPlace(keeper_.owner, item);
            return place == PlaceKeeper::kNoPlace ? entries_.end() : entries_.find(place);
        }
    }

    void movePlace(const Entry& entry, Label to) const {
        if constexpr (!kHashed) keeper_.movePlace(keeper_.owner, entry.item, entry.label, to);
    }

    void insertBefore(Position next, void* item) {
        // Labels 5 and 6 leave no integer between them, so a difference under 2 calls for
        // relabelling first. `low` is read afterwards because relabelling may change it.
        if (labelAt(next) - labelBefore(next) < 2) spreadLabelsAround(next);
        const Label low = labelBefore(next);
        // In an empty list half the range exceeds the usual gap, so the first label is 2^32. An
        // insertion between 2^32 and 2^33 gets the midpoint, 2^32 + 2^31.
        const Position made = entries_.insert(next, {low + std::min((labelAt(next) - low) / 2, kUsualGap), item});
        if constexpr (!kHashed) keeper_.movePlace(keeper_.owner, item, PlaceKeeper::kNoPlace, made->label);
    }

    Cursor cursorAt(Position position) const { return {position == entries_.end() ? nullptr : &*position}; }

    Label labelBefore(Position position) const { return position == entries_.begin() ? 0 : std::prev(position)->label; }
    Label labelAt(Position position) const { return position == entries_.end() ? kEndLabel : position->label; }

    /// Widens a window until its labels are sparse, then spaces them evenly. Asking a wider window for
    /// wider gaps keeps the amortised cost logarithmic, even when every insertion is at one place.
    void spreadLabelsAround(Position crowded) {
        Position first = crowded;
        Position last = crowded;
        std::size_t count = 0;
        Label gap = 0;
        do {
            // The window grows on both sides, to at most 2 entries, then 6, then 14, and to fewer
            // where an end of the list stops it.
            for (std::size_t steps = count / 2 + 1; steps > 0; --steps) {
                if (first != entries_.begin()) --first, ++count;
                if (last != entries_.end()) ++last, ++count;
            }
            // With labels 10, 14, 15, 20 and an insertion before 15, the window holds 14 and 15
            // and the gap is (20 - 10) / 3 = 3. That exceeds the count of 2, so they become 13 and
            // 16, and the new entry gets 14.
            gap = (labelAt(last) - labelBefore(first)) / (count + 1);
        } while (gap <= count);
        for (Label label = labelBefore(first); first != last; ++first) {
            label += gap;
            // Comes before the label changes, as the keeper is given the old one too. Labels may
            // be out of order inside this loop, so nothing may search the entries until it ends.
            movePlace(*first, label);
            first->label = label;
        }
    }

    /// Keeps the entries together. Scattered among the objects that they list, each would cost a cache miss.
    WatchedPool pool_;
    // Declared after the pool, so that it is destroyed first and hands its nodes back to a live
    // pool.
    Entries entries_{typename Entries::allocator_type(&pool_)};
    PlaceKeeper keeper_;
};

/// A short list's items follow its header in one block.
struct PointerList::Few {
    std::uint32_t size;
    std::uint32_t capacity;
};

namespace {
constexpr std::uint32_t kFirstCapacity = 2;
}  // namespace

PointerList& PointerList::operator=(PointerList&& other) noexcept {
    if (this != &other) {
        free();
        bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
}

PointerList::~PointerList() { free(); }

void PointerList::free() noexcept {
    if (Index* index = many()) {
        delete index;
    } else if (Few* block = few()) {
        ::operator delete(block);
    }
    bits_ = 0;
}

void** PointerList::fewItems() const { return reinterpret_cast<void**>(few() + 1); }

void PointerList::growFew() {
    const Few* old = few();
    // Doubles from 2, so the largest block has 64 slots: the list turns into an index before a
    // 49th item goes in.
    const std::uint32_t capacity = old ? old->capacity * 2 : kFirstCapacity;
    auto* block = static_cast<Few*>(::operator new(sizeof(Few) + capacity * sizeof(void*)));
    *block = {old ? old->size : 0, capacity};
    // `fewItems()` goes through `bits_`, so the copy has to be made before `bits_` takes the new
    // block.
    if (old) std::copy_n(fewItems(), old->size, reinterpret_cast<void**>(block + 1));
    ::operator delete(const_cast<Few*>(old));
    bits_ = reinterpret_cast<std::uintptr_t>(block);
}

std::size_t PointerList::size() const {
    if (const Index* index = many()) return index->size();
    const Few* block = few();
    return block ? block->size : 0;
}

void* PointerList::at(std::size_t index) const { return many() ? many()->at(index) : fewItems()[index]; }

bool PointerList::contains(const void* item) const { return many() ? many()->contains(item) : indexOf(item) < size(); }

std::size_t PointerList::indexOf(const void* item) const {
    if (const Index* index = many()) return index->indexOf(item);
    if (!few()) return 0;
    void* const* items = fewItems();
    return std::find(items, items + few()->size, item) - items;
}

void PointerList::insert(std::size_t index, void* item, const PlaceKeeper* keeper) {
    // The keeper matters only at this step: it picks the kind of index, which then stays until the
    // list is freed.
    if (size() == kShortList && !many()) {
        std::unique_ptr<Index> many;
        if (keeper) {
            many = std::make_unique<LabelledIndex<PlacedEntries>>(keeper);
        } else {
            many = std::make_unique<LabelledIndex<HashedEntries>>(nullptr);
        }
        // Each insertion is an append and tells the keeper, if there is one, the item's place. The
        // old block stays untouched meanwhile, so an exception loses no item.
        for (std::size_t i = 0; i < kShortList; ++i) many->insert(i, fewItems()[i]);
        free();
        bits_ = reinterpret_cast<std::uintptr_t>(many.release()) | kIndexBit;
    }
    if (Index* longList = many()) return longList->insert(index, item);
    if (!few() || few()->size == few()->capacity) growFew();
    Few& block = *few();
    void** items = fewItems();
    const std::size_t at = std::min<std::size_t>(index, block.size);
    // Copies from the back because the ranges overlap: with `index` 1, a b c becomes a b b c
    // before the new item is stored.
    std::copy_backward(items + at, items + block.size, items + block.size + 1);
    items[at] = item;
    ++block.size;
}

bool PointerList::remove(const void* item) {
    if (Index* index = many()) return index->remove(item);
    const std::size_t at = indexOf(item);
    if (at == size()) return false;
    void** items = fewItems();
    std::copy(items + at + 1, items + few()->size, items + at);
    --few()->size;
    return true;
}

void PointerList::clear() { free(); }

PointerList::Cursor PointerList::begin() const {
    if (const Index* index = many()) return index->begin();
    return {few() ? fewItems() : nullptr};
}

PointerList::Cursor PointerList::end() const {
    // A long list ends at a null node, which `cursorAt` gives too; a list without a block begins
    // and ends at null.
    if (many() || !few()) return Cursor{};
    return {fewItems() + few()->size};
}

PointerList::Cursor PointerList::next(Cursor cursor) const {
    if (const Index* index = many()) return index->next(cursor);
    // A short list's cursor is the address of a slot, so it must not be used after an insertion
    // that grows the block.
    return {static_cast<void* const*>(cursor.node) + 1};
}

void* PointerList::get(Cursor cursor) const {
    return many() ? static_cast<const Entry*>(cursor.node)->item : *static_cast<void* const*>(cursor.node);
}

}  // namespace qelcos
