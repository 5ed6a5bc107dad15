#include "toolbox/IndexedList.h"

#include <algorithm>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <limits>
#include <memory_resource>

#include "toolbox/AddressSanitizer.h"

namespace qelcos {
namespace {

/// Up to this length a scan of the vector beats the index.
constexpr std::size_t kShortList = 48;

/// Labels rise along the list and leave gaps, so that an entry can go between two others.
using Label = std::uint64_t;
constexpr Label kEndLabel = std::numeric_limits<Label>::max();
constexpr Label kUsualGap = Label{1} << 32;

struct Entry {
    /// Mutable because relabelling never changes the order.
    mutable Label label;
    void* item;
};

/// A pool whose free blocks AddressSanitizer watches, so that a use of an entry after its removal is
/// reported as it would be for memory from the heap.
class WatchedPool final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        void* block = pool_.allocate(bytes, alignment);
        unpoisonMemory(block, bytes);
        return block;
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        // The pool keeps its books outside the blocks, so it never reads a poisoned one. Poisoned before it
        // goes back, since a block too large for the pool goes straight back to the heap.
        poisonMemory(block, bytes);
        pool_.deallocate(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::unsynchronized_pool_resource pool_;
};

namespace mi = boost::multi_index;
using Entries = mi::multi_index_container<Entry,
                                          mi::indexed_by<mi::ranked_unique<mi::member<Entry, Label, &Entry::label>>,
                                                         mi::hashed_non_unique<mi::member<Entry, void*, &Entry::item>>>,
                                          std::pmr::polymorphic_allocator<Entry>>;

}  // namespace

struct PointerList::Index {
    using Position = Entries::const_iterator;

    /// Keeps the entries together. Scattered among the objects that they list, each would cost a cache miss.
    WatchedPool pool;
    Entries entries{Entries::allocator_type(&pool)};

    Position findEarliest(const void* item) const {
        const auto [first, last] = entries.get<1>().equal_range(const_cast<void*>(item));
        if (first == last) return entries.end();
        return entries.iterator_to(
            *std::min_element(first, last, [](const Entry& a, const Entry& b) { return a.label < b.label; }));
    }

    void insertBefore(Position next, void* item) {
        if (labelAt(next) - labelBefore(next) < 2) spreadLabelsAround(next);
        const Label low = labelBefore(next);
        entries.insert(next, {low + std::min((labelAt(next) - low) / 2, kUsualGap), item});
    }

    Cursor cursorAt(Position position) const { return {position == entries.end() ? nullptr : &*position}; }

private:
    Label labelBefore(Position position) const { return position == entries.begin() ? 0 : std::prev(position)->label; }
    Label labelAt(Position position) const { return position == entries.end() ? kEndLabel : position->label; }

    /// Widens a window until its labels are sparse, then spaces them evenly. Asking a wider window for
    /// wider gaps keeps the amortised cost logarithmic, even when every insertion is at one place.
    void spreadLabelsAround(Position crowded) {
        Position first = crowded;
        Position last = crowded;
        std::size_t count = 0;
        Label gap = 0;
        do {
            for (std::size_t steps = count / 2 + 1; steps > 0; --steps) {
                if (first != entries.begin()) --first, ++count;
                if (last != entries.end()) ++last, ++count;
            }
            gap = (labelAt(last) - labelBefore(first)) / (count + 1);
        } while (gap <= count);
        for (Label label = labelBefore(first); first != last; ++first) first->label = label += gap;
    }
};

PointerList::PointerList() = default;
PointerList::PointerList(PointerList&&) noexcept = default;
PointerList& PointerList::operator=(PointerList&&) noexcept = default;
PointerList::~PointerList() = default;

std::size_t PointerList::size() const { return many_ ? many_->entries.size() : few_.size(); }

void* PointerList::at(std::size_t index) const { return many_ ? many_->entries.nth(index)->item : few_[index]; }

bool PointerList::contains(const void* item) const {
    if (!many_) return indexOf(item) < few_.size();
    const auto& byItem = many_->entries.get<1>();
    return byItem.find(const_cast<void*>(item)) != byItem.end();
}

std::size_t PointerList::indexOf(const void* item) const {
    if (many_) return many_->entries.rank(many_->findEarliest(item));
    return std::find(few_.begin(), few_.end(), item) - few_.begin();
}

void PointerList::insert(std::size_t index, void* item) {
    if (few_.size() == kShortList) {
        auto many = std::make_unique<Index>();
        for (void* earlier : few_) many->insertBefore(many->entries.end(), earlier);
        many_ = std::move(many);
        few_ = std::vector<void*>();
    }
    if (many_) {
        many_->insertBefore(index < size() ? many_->entries.nth(index) : many_->entries.end(), item);
    } else {
        few_.insert(few_.begin() + std::min(index, few_.size()), item);
    }
}

bool PointerList::remove(const void* item) {
    if (many_) {
        const auto found = many_->findEarliest(item);
        if (found == many_->entries.end()) return false;
        many_->entries.erase(found);
    } else {
        const auto found = std::find(few_.begin(), few_.end(), item);
        if (found == few_.end()) return false;
        few_.erase(found);
    }
    return true;
}

void PointerList::clear() {
    few_.clear();
    many_.reset();
}

PointerList::Cursor PointerList::begin() const {
    return many_ ? many_->cursorAt(many_->entries.begin()) : Cursor{few_.data()};
}

PointerList::Cursor PointerList::end() const { return many_ ? Cursor{} : Cursor{few_.data() + few_.size()}; }

PointerList::Cursor PointerList::next(Cursor cursor) const {
    if (!many_) return {static_cast<void* const*>(cursor.node) + 1};
    return many_->cursorAt(std::next(many_->entries.iterator_to(*static_cast<const Entry*>(cursor.node))));
}

void* PointerList::get(Cursor cursor) const {
    return many_ ? static_cast<const Entry*>(cursor.node)->item : *static_cast<void* const*>(cursor.node);
}

}  // namespace qelcos
