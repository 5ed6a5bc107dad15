#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace qelcos {

/// Open addressing with linear probing: the probe, growth and load rule of the library's hash tables, each of which
/// keeps its own key, hash and layout. Each place holds a tag, which says whether the place is taken and is what a
/// probe reads first; a table whose tags are small keeps the rest of a place beside it, in `Value`s. At most three
/// places in four are taken, so that a probe that misses ends soon.
///
/// `Traits` gives `static Tag freeTag()`, `static bool isFree(const Tag&)` and `static constexpr std::size_t
/// kFirstPlaces`, a power of two. A home, which the user works out from the key and `mask()`, is where a key's run
/// starts.
template <class Tag, class Traits, class Value = void>
class ProbingTable {
    static constexpr bool kHasValues = !std::is_void_v<Value>;
    struct NoValues {};
    using Values = std::conditional_t<kHasValues, std::vector<std::conditional_t<kHasValues, Value, char>>, NoValues>;

public:
    /// The number of taken places.
    std::size_t size() const { return size_; }
    std::size_t places() const { return tags_.size(); }
    /// Keeps a hash to a place; valid while the table has places.
    std::size_t mask() const { return tags_.size() - 1; }

    const Tag& tag(std::size_t place) const { return tags_[place]; }
    bool isFree(std::size_t place) const { return Traits::isFree(tags_[place]); }

    /// The value beside a place, in a table with values.
    template <class V = Value>
    V& value(std::size_t place) {
        return values_[place];
    }
    template <class V = Value>
    const V& value(std::size_t place) const {
        return values_[place];
    }

    /// The first place from `home` on that is free, or whose tag `matches(tag, place)`.
    template <class Matches>
    std::size_t probe(std::size_t home, const Matches& matches) const {
        std::size_t at = home;
        while (!Traits::isFree(tags_[at]) && !matches(tags_[at], at)) at = next(at);
        return at;
    }

    /// The first free place from `home` on, for a key that the table lacks.
    std::size_t probeFree(std::size_t home) const {
        std::size_t at = home;
        while (!Traits::isFree(tags_[at])) at = next(at);
        return at;
    }

    /// Whether `count` taken places would break the load rule; a table without places is full.
    bool isTooFull(std::size_t count) const { return count * 4 > tags_.size() * 3; }

    /// The fewest places that hold `count` taken ones under the load rule, as growing would reach them.
    static std::size_t placesFor(std::size_t count) {
        std::size_t places = Traits::kFirstPlaces;
        while (count * 4 > places * 3) places *= 2;
        return places;
    }

    /// Room for `count` taken places in all, so that taking them grows the table at most here, once. `homeOf` is
    /// as for `grow`.
    template <class HomeOf>
    void reserve(std::size_t count, const HomeOf& homeOf) {
        if (isTooFull(count)) rehash(placesFor(count), homeOf);
    }

    /// Takes a free place that a probe found.
    void take(std::size_t place, Tag tag) {
        tags_[place] = std::move(tag);
        ++size_;
    }

    /// Gives a taken place another tag, of the same home.
    void retag(std::size_t place, Tag tag) { tags_[place] = std::move(tag); }

    /// Twice the places, or the first ones, with every taken place moved to the run of `homeOf(tag, mask)`.
    template <class HomeOf>
    void grow(const HomeOf& homeOf) {
        rehash(std::max(Traits::kFirstPlaces, tags_.size() * 2), homeOf);
    }

    /// `places`, a power of two that holds the taken ones, with every taken place moved as `grow` moves it. Kept
    /// out of line, since it is seldom run, so that a caller that probes and may grow stays small enough to inline.
    template <class HomeOf>
    [[gnu::noinline]] void rehash(std::size_t places, const HomeOf& homeOf) {
        std::vector<Tag> tags = std::exchange(tags_, std::vector<Tag>(places, Traits::freeTag()));
        [[maybe_unused]] Values values;
        if constexpr (kHasValues) values = std::exchange(values_, Values(places));
        // Kept in locals, which the stores below cannot be taken to change.
        const std::size_t mask = places - 1;
        Tag* const to = tags_.data();
        for (std::size_t from = 0; from < tags.size(); ++from) {
            if (Traits::isFree(tags[from])) continue;
            std::size_t at = homeOf(std::as_const(tags[from]), mask);
            while (!Traits::isFree(to[at])) at = (at + 1) & mask;
            to[at] = std::move(tags[from]);
            if constexpr (kHasValues) values_[at] = std::move(values[from]);
        }
    }

    /// `places` free places, for a user that files its keys again from a list of its own.
    void reset(std::size_t places) {
        tags_.assign(places, Traits::freeTag());
        if constexpr (kHasValues) values_.assign(places, Value());
        size_ = 0;
    }

    /// Frees a taken place, and moves back each later place of its run that may stand in the hole, so that no
    /// probe stops short of it. `homeOf` is as for `grow`.
    template <class HomeOf>
    void erase(std::size_t place, const HomeOf& homeOf) {
        const std::size_t mask = this->mask();
        Tag* const tags = tags_.data();
        std::size_t hole = place;
        tags[hole] = Traits::freeTag();
        --size_;
        for (std::size_t at = (hole + 1) & mask; !Traits::isFree(tags[at]); at = (at + 1) & mask) {
            const std::size_t home = homeOf(std::as_const(tags[at]), mask);
            if (((at - home) & mask) < ((at - hole) & mask)) continue;
            tags[hole] = std::move(tags[at]);
            tags[at] = Traits::freeTag();
            if constexpr (kHasValues) values_[hole] = std::move(values_[at]);
            hole = at;
        }
        if constexpr (kHasValues) values_[hole] = Value();
    }

    /// No places, and none of their memory.
    void clear() {
        std::vector<Tag>().swap(tags_);
        if constexpr (kHasValues) Values().swap(values_);
        size_ = 0;
    }

    /// Visits the value of each taken place, or its tag in a table without values, in the order of the places.
    template <class Visit>
    void forEach(const Visit& visit) const {
        const Tag* const tags = tags_.data();
        const std::size_t places = tags_.size();
        for (std::size_t at = 0; at < places; ++at) {
            if (Traits::isFree(tags[at])) continue;
            if constexpr (kHasValues) {
                visit(values_[at]);
            } else {
                visit(tags[at]);
            }
        }
    }

private:
    std::size_t next(std::size_t at) const { return (at + 1) & mask(); }

    std::vector<Tag> tags_;
    [[no_unique_address]] Values values_;
    std::size_t size_ = 0;
};

}  // namespace qelcos
