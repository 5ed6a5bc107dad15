#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "adt/AddressSanitizer.h"
#include "adt/IndexedList.h"

namespace {

using qelcos::IndexedList;

/// An item that keeps its places in one list, as a child keeps its places in its holders' lists.
struct Placed {
    std::vector<qelcos::PlaceKeeper::Place> places;

    static qelcos::PlaceKeeper::Place earliest(const void* /*owner*/, const void* item) {
        const auto& places = static_cast<const Placed*>(item)->places;
        return places.empty() ? qelcos::PlaceKeeper::kNoPlace : std::ranges::min(places);
    }
    static bool move(const void* /*owner*/, const void* item, qelcos::PlaceKeeper::Place from,
                     qelcos::PlaceKeeper::Place to) {
        auto& places = const_cast<Placed*>(static_cast<const Placed*>(item))->places;
        if (from != qelcos::PlaceKeeper::kNoPlace) places.erase(std::ranges::find(places, from));
        if (to != qelcos::PlaceKeeper::kNoPlace) places.push_back(to);
        return true;
    }
    /// Keeps the place of one entry at most, as a listener does, and leaves those of the others to the list.
    static bool moveOne(const void* owner, const void* item, qelcos::PlaceKeeper::Place from,
                        qelcos::PlaceKeeper::Place to) {
        const auto& places = static_cast<const Placed*>(item)->places;
        const bool keeps = from == qelcos::PlaceKeeper::kNoPlace ? places.empty() : places == std::vector{from};
        return keeps && move(owner, item, from, to);
    }
};

TEST(IndexedList, BehavesLikeAVectorShortOrLongAndWithRepeats) {
    const qelcos::PlaceKeeper keeper{&Placed::earliest, &Placed::move, nullptr};
    const qelcos::PlaceKeeper keepsOne{&Placed::earliest, &Placed::moveOne, nullptr};
    for (const qelcos::PlaceKeeper* kept : {static_cast<const qelcos::PlaceKeeper*>(nullptr), &keeper, &keepsOne}) {
        std::vector<Placed> items(150);
        IndexedList<Placed> list;
        std::vector<Placed*> expected;
        std::mt19937 random(1);
        for (int turn = 0; turn < 4000; ++turn) {
            Placed* item = &items[random() % items.size()];
            const auto found = std::ranges::find(expected, item);
            ASSERT_EQ(list.indexOf(item), static_cast<std::size_t>(found - expected.begin()));
            ASSERT_EQ(list.contains(item), found != expected.end());
            // It grows first and then runs nearly empty; on the way it moves entries about.
            if (turn < 2000 && random() % 3 != 0) {
                const std::size_t index = random() % (expected.size() + 3);
                list.insert(index, item, kept);
                expected.insert(expected.begin() + std::min(index, expected.size()), item);
                ASSERT_EQ(list[std::min(index, expected.size() - 1)], item);
            } else if (turn % 5 == 0 && found != expected.end()) {
                const std::size_t index = random() % (expected.size() + 3);
                list.moveTo(item, index, kept);
                expected.erase(found);
                expected.insert(expected.begin() + std::min(index, expected.size()), item);
            } else {
                ASSERT_EQ(list.remove(item), found != expected.end());
                if (found != expected.end()) expected.erase(found);
            }
            // Room asked for ahead, as a holder does for its names, keeps what the list holds.
            if (turn % 7 == 0) list.reserve(random() % 12);
            ASSERT_EQ(list.toVector(), expected);
        }
    }
}

TEST(IndexedList, KeepsItsOrderUnderManyInsertionsAtOnePlace) {
    const qelcos::PlaceKeeper keeper{&Placed::earliest, &Placed::move, nullptr};
    for (const qelcos::PlaceKeeper* kept : {static_cast<const qelcos::PlaceKeeper*>(nullptr), &keeper}) {
        for (const std::size_t place : {0, 60}) {
            std::vector<Placed> items(5000);
            IndexedList<Placed> list;
            std::vector<Placed*> expected;
            for (Placed& item : items) {
                const std::size_t index = expected.size() < 100 ? expected.size() : place;
                list.insert(index, &item, kept);
                expected.insert(expected.begin() + index, &item);
            }
            EXPECT_EQ(list.toVector(), expected);
            for (const std::size_t index : {0, 60, 2500, 4999}) EXPECT_EQ(list.indexOf(expected[index]), index);
        }
    }
}

// A list of one item keeps it in place of a block, which only an address with its low bits clear allows.
TEST(IndexedList, HoldsItemsAtAnyAddress) {
    char bytes[4] = {};
    for (char* first : {&bytes[0], &bytes[1], &bytes[2], &bytes[3]}) {
        char* second = &bytes[(first - bytes + 1) % 4];
        IndexedList<char> list;
        list.push_back(first);
        EXPECT_EQ(list.toVector(), std::vector<char*>{first});
        EXPECT_EQ(std::make_tuple(list.indexOf(first), list.indexOf(second), list.contains(second)),
                  std::make_tuple(0U, 1U, false));
        list.insert(0, second);
        EXPECT_EQ(list.toVector(), (std::vector<char*>{second, first}));
        EXPECT_TRUE(list.remove(second));
        EXPECT_FALSE(list.remove(second));
        EXPECT_EQ(list.toVector(), std::vector<char*>{first});
        EXPECT_TRUE(list.remove(first));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.begin(), list.end());
    }
}

TEST(IndexedListDeathTest, ReportsTheUseOfARemovedEntry) {
    if (!qelcos::kAddressSanitizer) GTEST_SKIP() << "Only AddressSanitizer sees a use after free.";
    // Long enough to keep its entries in chunks, whose free tails are watched.
    std::vector<int> items(100);
    IndexedList<int> list;
    for (int& item : items) list.push_back(&item);
    auto last = list.begin();
    for (std::size_t i = 1; i < items.size(); ++i) ++last;
    list.remove(&items.back());
    EXPECT_DEATH(std::ignore = *last, "use-after-poison");
}

}  // namespace
