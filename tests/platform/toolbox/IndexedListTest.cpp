/*
 * Applies the same edits to an IndexedList and to a plain vector of pointers and compares the two
 * after them. The random test covers lookups, repeats and shrinking, the second test covers
 * crowded insertions, and the last one checks that a stale iterator is caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "toolbox/AddressSanitizer.h"
#include "toolbox/IndexedList.h"

namespace {

using qelcos::IndexedList;

// The list may hold one pointer several times. The vector search stops at the first match, so
// indexOf must give the first position, or the size when the item is absent.
TEST(IndexedList, BehavesLikeAVectorShortOrLongAndWithRepeats) {
    std::vector<int> items(150);
    IndexedList<int> list;
    std::vector<int*> expected;
    std::mt19937 random(1);
    for (int turn = 0; turn < 4000; ++turn) {
        int* item = &items[random() % items.size()];
        const auto found = std::ranges::find(expected, item);
        ASSERT_EQ(list.indexOf(item), static_cast<std::size_t>(found - expected.begin()));
        ASSERT_EQ(list.contains(item), found != expected.end());
        // It grows first and then runs nearly empty.
        if (turn < 2000 && random() % 3 != 0) {
            // The index can lie up to two past the end, where insert must append: with 10 entries,
            // index 12 puts the item at 10.
            const std::size_t index = random() % (expected.size() + 3);
            list.insert(index, item);
            expected.insert(expected.begin() + std::min(index, expected.size()), item);
            ASSERT_EQ(list[std::min(index, expected.size() - 1)], item);
        } else {
            // Removal takes out the first occurrence alone and tells whether there was one.
            ASSERT_EQ(list.remove(item), found != expected.end());
            if (found != expected.end()) expected.erase(found);
        }
        ASSERT_EQ(list.toVector(), expected);
    }
}

TEST(IndexedList, KeepsItsOrderUnderManyInsertionsAtOnePlace) {
    for (const std::size_t place : {0, 60}) {
        std::vector<int> items(5000);
        IndexedList<int> list;
        std::vector<int*> expected;
        for (int& item : items) {
            // The first 100 items are appended to make the list long. The other 4900 all go in at
            // one place, each pushing back those inserted before it.
            const std::size_t index = expected.size() < 100 ? expected.size() : place;
            list.insert(index, &item);
            expected.insert(expected.begin() + index, &item);
        }
        EXPECT_EQ(list.toVector(), expected);
        EXPECT_EQ(list.indexOf(expected[2500]), 2500U);
    }
}

TEST(IndexedListDeathTest, ReportsTheUseOfARemovedEntry) {
    if (!qelcos::kAddressSanitizer) GTEST_SKIP() << "Only AddressSanitizer sees a use after free.";
    // Long enough to keep its entries in the pool.
    std::vector<int> items(100);
    IndexedList<int> list;
    for (int& item : items) list.push_back(&item);
    const auto first = list.begin();
    list.remove(&items[0]);
    // The iterator still points at the removed entry. The pool keeps that memory allocated, so the
    // sanitizer reports poisoned memory and not a freed heap block.
    EXPECT_DEATH(std::ignore = *first, "use-after-poison");
}

}  // namespace
