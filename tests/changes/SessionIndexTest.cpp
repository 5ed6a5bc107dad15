/*
 * Checks that SessionIndex maps each ID to the position it was first given. Each case fills a
 * fresh index and then offers every ID again with another position, which must be turned down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "changes/ChangeBatch.h"

namespace {

using qelcos::EventDispatcher::SessionIndex;

/// Each ID keeps the position of its first mention, however far the index has grown since, and however close
/// the IDs lie in their bits.
TEST(SessionIndexTest, KeepsTheFirstPositionOfEachIdThroughGrowth) {
    struct Case {
        const char* name;
        std::size_t reserved;
        std::vector<double> ids;
    };
    std::vector<double> wholeNumbers, powersOfTwo, fractions;
    for (int i = 0; i < 5000; ++i) wholeNumbers.push_back(i + 1);
    // Exact powers of two differ only in their exponent bits, while the fractions below lie so
    // close to 1 that they share their leading bits. The step of 1e-12 is still thousands of times
    // the spacing of doubles there, so all are distinct.
    for (int i = 0; i < 60; ++i) powersOfTwo.push_back(std::ldexp(1.0, i));
    for (int i = 1; i < 3000; ++i) fractions.push_back(1.0 + i * 1e-12);
    const Case cases[] = {
        {"whole numbers, unreserved", 0, wholeNumbers},
        {"whole numbers, reserved", wholeNumbers.size(), wholeNumbers},
        {"whole numbers, reserved for few", 3, wholeNumbers},
        {"powers of two", 0, powersOfTwo},
        {"IDs that differ in their lowest bits", 0, fractions},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SessionIndex index;
        index.reserve(test.reserved);
        for (std::size_t i = 0; i < test.ids.size(); ++i) {
            EXPECT_FALSE(index.contains(test.ids[i]));
            EXPECT_EQ(index.tryEmplace(test.ids[i], i), std::pair(i, true));
        }
        for (std::size_t i = 0; i < test.ids.size(); ++i) {
            // With 5000 IDs, the first is offered position 5000 and must still answer 0.
            EXPECT_EQ(index.tryEmplace(test.ids[i], i + test.ids.size()), std::pair(i, false));
        }
        EXPECT_FALSE(index.contains(-1));
    }
}

// The two zeros compare equal but differ in their sign bit, so telling IDs apart by bits alone
// would fail here.
TEST(SessionIndexTest, TakesMinusZeroForZero) {
    SessionIndex index;
    EXPECT_FALSE(index.contains(0));
    index.tryEmplace(-0.0, 7);
    EXPECT_TRUE(index.contains(0.0));
    EXPECT_EQ(index.tryEmplace(0.0, 8), (std::pair<std::size_t, bool>(7, false)));
}

}  // namespace
