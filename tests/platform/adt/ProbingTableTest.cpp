#include <gmock/gmock.h>

#include <cstddef>
#include <map>
#include <vector>

#include "adt/ProbingTable.h"

namespace {

/// Keys 1 to 6, each with the home that a case gives it, in a table of eight places; a key's value is ten times it.
struct Keys {
    static int freeTag() { return 0; }
    static bool isFree(int key) { return key == 0; }
    static constexpr std::size_t kFirstPlaces = 8;
};
using Table = qelcos::ProbingTable<int, Keys, int>;

class Filed {
public:
    explicit Filed(std::vector<std::size_t> homes) : homes_(std::move(homes)) {}

    std::size_t homeOf(int key, std::size_t mask) const { return homes_[static_cast<std::size_t>(key - 1)] & mask; }
    std::size_t find(const Table& table, int key) const {
        return table.probe(homeOf(key, table.mask()), [&](int taken, std::size_t) { return taken == key; });
    }

private:
    std::vector<std::size_t> homes_;
};

/// Erasing moves back what would otherwise stand beyond the hole, across the end of the places too, and leaves in
/// place what may not stand in it; a value goes along with its key.
TEST(ProbingTableTest, FindsEveryOtherKeyAfterEachErase) {
    struct Case {
        const char* name;
        std::vector<std::size_t> homes;
    };
    const Case cases[] = {
        {"one run from one home", {2, 2, 2, 2, 2, 2}},
        {"a run over the end", {6, 6, 7, 7, 0, 6}},
        {"homes inside the run", {5, 6, 5, 7, 0, 1}},
        {"two runs that meet", {0, 0, 3, 1, 3, 2}},
    };
    for (const Case& test : cases) {
        for (int erased = 1; erased <= 6; ++erased) {
            SCOPED_TRACE(testing::Message() << test.name << ", erasing " << erased);
            const Filed filed(test.homes);
            const auto homeOf = [&](int key, std::size_t mask) { return filed.homeOf(key, mask); };
            Table table;
            table.grow(homeOf);
            for (int key = 1; key <= 6; ++key) {
                const std::size_t at = filed.find(table, key);
                ASSERT_TRUE(table.isFree(at));
                table.take(at, key);
                table.value(at) = 10 * key;
            }
            table.erase(filed.find(table, erased), homeOf);
            EXPECT_EQ(table.size(), 5U);
            EXPECT_TRUE(table.isFree(filed.find(table, erased)));
            std::map<int, int> found;
            table.forEach([&](int value) { found[value / 10] = value; });
            for (int key = 1; key <= 6; ++key) {
                if (key == erased) continue;
                const std::size_t at = filed.find(table, key);
                ASSERT_FALSE(table.isFree(at)) << key;
                EXPECT_EQ(table.value(at), 10 * key);
                EXPECT_EQ(found[key], 10 * key);
            }
            EXPECT_EQ(found.count(erased), 0U);
        }
    }
}

}  // namespace
