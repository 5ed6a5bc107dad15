#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace qelcos {

/// Lets the items of one list keep their own places in it, so that the list, once long, needs no index
/// by item. An item keeps a place for each of its entries in the list, or declines one as the entry comes, and
/// the list then files that place itself. Places are never `kNoPlace`. Such a list reads its items to find
/// them, so ask it only about living ones.
struct PlaceKeeper {
    using Place = std::uint64_t;
    static constexpr Place kNoPlace = 0;

    /// The least of the places that `item` keeps in the owner's list; `kNoPlace` when it keeps none.
    Place (*earliestPlace)(const void* owner, const void* item);
    /// Changes one of the places of `item` in the owner's list from `from` to `to`, and tells whether the item
    /// keeps that place: a new entry comes from `kNoPlace`, and a removed one goes to it.
    bool (*movePlace)(const void* owner, const void* item, Place from, Place to);
    const void* owner;
};

/// The untyped half of `IndexedList`, compiled once.
class PointerList {
public:
    /// A place in the list. Any change of the list invalidates it.
    struct Cursor {
        const void* node = nullptr;
        /// Where a long list keeps the node.
        std::size_t chunk = 0;
        bool operator==(const Cursor&) const = default;
    };

    PointerList() = default;
    PointerList(PointerList&& other) noexcept : word_(std::exchange(other.word_, nullptr)) {}
    PointerList& operator=(PointerList&& other) noexcept;
    ~PointerList() {
        if (word_) free();
    }

    // A short list is walked here, where its callers can inline it; a long one by its index.
    std::size_t size() const {
        if (tag() == 0) return word_ ? few()->size : 0;
        return one() ? 1 : manySize();
    }
    void* at(std::size_t index) const {
        if (tag() == kIndexTag) return manyAt(index);
        return one() ? onlyItem() : fewItems()[index];
    }
    // Whether a holder hears a component is asked on every use of a name, so a short list is scanned inline.
    bool contains(const void* item) const {
        if (tag() == kIndexTag) return manyContains(item);
        if (one()) return item == onlyItem();
        if (!few()) return false;
        void* const* items = fewItems();
        return std::find(items, items + few()->size, item) != items + few()->size;
    }
    std::size_t indexOf(const void* item) const;
    /// The keeper, if any, counts from the first insertion that makes the list long.
    void insert(std::size_t index, void* item, const PlaceKeeper* keeper = nullptr);
    bool remove(const void* item);
    void clear();
    /// Room for `count` items in a short list, so that one filled in one go takes one block.
    void reserve(std::size_t count);
    /// A long list keeps its keeper, or takes this one, and tells the items that it lets go of.
    void assign(std::span<void* const> items, const PlaceKeeper* keeper = nullptr);

    Cursor begin() const {
        if (tag() == kIndexTag) return manyBegin();
        if (one()) return {this};
        return {few() ? fewItems() : nullptr};
    }
    Cursor end() const {
        if (!few()) return Cursor{};
        return {fewItems() + few()->size};
    }
    Cursor next(Cursor cursor) const {
        if (tag() == kIndexTag) return manyNext(cursor);
        if (one()) return {};
        return {static_cast<void* const*>(cursor.node) + 1};
    }
    void* get(Cursor cursor) const {
        if (tag() == kIndexTag) return manyGet(cursor);
        return one() ? onlyItem() : *static_cast<void* const*>(cursor.node);
    }

private:
    class Index;
    /// A short list's items follow its header in one block.
    struct Few {
        std::uint32_t size;
        std::uint32_t capacity;
    };

    /// A list is one word, since most objects have two and most of those stay empty: zero when the list is
    /// empty; the item itself, tagged, when it holds one item whose address leaves the tag clear; else the
    /// address of a block that holds a short list, or that of a long list's index, tagged.
    static constexpr std::uintptr_t kTags = 3;
    static constexpr std::uintptr_t kIndexTag = 1;
    static constexpr std::uintptr_t kOneTag = 2;
    // The word is a pointer, and tags are added and taken off by pointer arithmetic, so that what it
    // points to is never made up from an integer.
    std::uintptr_t tag() const { return reinterpret_cast<std::uintptr_t>(word_) & kTags; }
    std::byte* untagged() const { return word_ - tag(); }
    static std::byte* tagged(void* address, std::uintptr_t tag) { return static_cast<std::byte*>(address) + tag; }
    bool one() const { return tag() == kOneTag; }
    void* onlyItem() const { return untagged(); }
    Few* few() const { return tag() ? nullptr : reinterpret_cast<Few*>(word_); }
    Index* many() const { return tag() == kIndexTag ? reinterpret_cast<Index*>(untagged()) : nullptr; }
    void** fewItems() const { return reinterpret_cast<void**>(few() + 1); }
    std::size_t manySize() const;
    bool manyContains(const void* item) const;
    void* manyAt(std::size_t index) const;
    Cursor manyBegin() const;
    Cursor manyNext(Cursor cursor) const;
    void* manyGet(Cursor cursor) const;
    void growFew();
    void free() noexcept;

    std::byte* word_ = nullptr;
};

/// A sequence of pointers in which no operation on one entry scans the others. A short list costs what
/// a vector costs. With `insertIfAbsent` it is a set that keeps the order of insertion.
template <class T>
class IndexedList {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        iterator() = default;
        iterator(const PointerList* list, PointerList::Cursor cursor) : list_(list), cursor_(cursor) {}

        T* operator*() const { return static_cast<T*>(list_->get(cursor_)); }
        iterator& operator++() { return *this = {list_, list_->next(cursor_)}; }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return cursor_ == other.cursor_; }

    private:
        const PointerList* list_ = nullptr;
        PointerList::Cursor cursor_;
    };
    using const_iterator = iterator;
    using value_type = T*;

    iterator begin() const { return {&list_, list_.begin()}; }
    iterator end() const { return {&list_, list_.end()}; }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return size() == 0; }
    T* operator[](std::size_t index) const { return static_cast<T*>(list_.at(index)); }
    T* front() const { return (*this)[0]; }
    T* back() const { return (*this)[size() - 1]; }
    bool contains(const T* item) const { return list_.contains(item); }

    /// The earliest position of `item`; `size()` when it is absent.
    std::size_t indexOf(const T* item) const { return list_.indexOf(item); }

    /// A copy to walk while the list changes.
    std::vector<T*> toVector() const {
        std::vector<T*> items;
        items.reserve(size());
        for (T* item : *this) items.push_back(item);
        return items;
    }

    /// An index beyond the end appends, here and in `moveTo`. A list whose items keep their places passes
    /// the same keeper to every insertion.
    void insert(std::size_t index, T* item, const PlaceKeeper* keeper = nullptr) {
        list_.insert(index, const_cast<std::remove_const_t<T>*>(item), keeper);
    }
    void push_back(T* item, const PlaceKeeper* keeper = nullptr) { insert(size(), item, keeper); }
    bool insertIfAbsent(T* item) {
        if (contains(item)) return false;
        push_back(item);
        return true;
    }
    void moveTo(T* item, std::size_t index, const PlaceKeeper* keeper = nullptr) {
        if (remove(item)) insert(index, item, keeper);
    }

    /// Takes out the earliest entry of `item`; false when there is none.
    bool remove(const T* item) { return list_.remove(item); }
    void clear() { list_.clear(); }
    void reserve(std::size_t count) { list_.reserve(count); }
    /// A list whose items keep their places keeps its keeper, or takes this one.
    void assign(std::span<T* const> items, const PlaceKeeper* keeper = nullptr) {
        std::vector<void*> untyped;
        untyped.reserve(items.size());
        for (T* item : items) untyped.push_back(const_cast<std::remove_const_t<T>*>(item));
        list_.assign(untyped, keeper);
    }

private:
    PointerList list_;
};

}  // namespace qelcos
