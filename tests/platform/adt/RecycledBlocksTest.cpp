#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "adt/RecycledBlocks.h"

namespace {

using tessal::host::BlockSlabs;

constexpr std::size_t kBlock = 24;

/// Blocks that are in use, each filled with its own number, so that a block handed out twice shows. Its slabs
/// cannot be copied, so neither can it.
class Blocks {
public:
    ~Blocks() {
        for (const auto& entry : live_) slabs.give(entry.first);
        slabs.trim();
    }

    void take(int count) {
        for (int i = 0; i < count; ++i) {
            void* block = slabs.take();
            const std::uint64_t mark = ++lastMark_;
            std::memcpy(block, &mark, sizeof mark);
            live_[block] = mark;
            order_.push_back(block);
        }
    }

    /// Frees every `step`-th block in use, in a shuffled order.
    void giveEvery(std::size_t step, unsigned seed) {
        std::vector<void*> chosen;
        std::size_t index = 0;
        for (const auto& entry : live_) {
            if (index++ % step == 0) chosen.push_back(entry.first);
        }
        std::shuffle(chosen.begin(), chosen.end(), std::mt19937(seed));
        for (void* block : chosen) {
            live_.erase(block);
            slabs.give(block);
        }
    }

    void expectIntact() const {
        for (const auto& [block, mark] : live_) {
            std::uint64_t held;
            std::memcpy(&held, block, sizeof held);
            ASSERT_EQ(held, mark);
        }
    }

    /// How often one of the blocks taken since `first` lies in another slab than the one before it.
    int slabChangesSince(std::size_t first) const {
        int changes = 0;
        for (std::size_t i = first + 1; i < order_.size(); ++i) {
            const auto slabOf = [](void* block) {
                return reinterpret_cast<std::uintptr_t>(block) / BlockSlabs::kSlabBytes;
            };
            changes += slabOf(order_[i]) != slabOf(order_[i - 1]);
        }
        return changes;
    }

    std::size_t taken() const { return order_.size(); }
    std::size_t inUse() const { return live_.size(); }

    BlockSlabs slabs{kBlock};

private:
    std::map<void*, std::uint64_t> live_;
    std::vector<void*> order_;
    std::uint64_t lastMark_ = 0;
};

constexpr int kPerSlab = static_cast<int>(BlockSlabs::kSlabBytes / kBlock) - 4;

TEST(RecycledBlocks, FreedBlocksAreReusedWithoutTouchingThoseInUse) {
    Blocks blocks;
    blocks.take(10 * kPerSlab);
    EXPECT_EQ(blocks.slabs.slabCount(), 10u);
    for (const std::size_t step : {3, 2, 5}) {
        const std::size_t before = blocks.inUse();
        blocks.giveEvery(step, static_cast<unsigned>(step));
        blocks.expectIntact();
        blocks.take(static_cast<int>(before - blocks.inUse()));
        blocks.expectIntact();
        // No more are in use than at the start, and they fit in the slabs made then.
        EXPECT_EQ(blocks.slabs.slabCount(), 10u);
    }
}

TEST(RecycledBlocks, SlabsThatEmptyGoBackAndTheOthersAreFilledOneByOne) {
    Blocks blocks;
    blocks.take(20 * kPerSlab);
    blocks.giveEvery(1, 7);
    // Only the slab being filled is kept.
    EXPECT_EQ(blocks.slabs.slabCount(), 1u);

    blocks.take(20 * kPerSlab);
    blocks.giveEvery(2, 8);
    const std::size_t first = blocks.taken();
    blocks.take(10 * kPerSlab);
    blocks.expectIntact();
    // Freed in a scattered order, the blocks are still handed out slab by slab.
    EXPECT_LE(blocks.slabChangesSince(first), 21);
    EXPECT_LE(blocks.slabs.slabCount(), 21u);
}

}  // namespace
