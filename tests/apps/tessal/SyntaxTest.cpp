#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessal/Syntax.h"

namespace tessal::command {
namespace {

/// Blocks of every size, alive together and then made again from the freed ones, must never overlap.
TEST(TreeBlocks, BlocksOfEverySizeKeepTheirOwnBytes) {
    constexpr std::size_t kLargest = 700;
    for (int round = 0; round < 2; ++round) {
        std::vector<unsigned char*> blocks;
        for (std::size_t bytes = 1; bytes <= kLargest; ++bytes) {
            blocks.push_back(static_cast<unsigned char*>(takeTreeBlock(bytes)));
            std::memset(blocks.back(), static_cast<int>(bytes % 251), bytes);
        }
        for (std::size_t bytes = 1; bytes <= kLargest; ++bytes) {
            const unsigned char* block = blocks[bytes - 1];
            for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], bytes % 251) << bytes << " bytes, at " << i;
        }
        for (std::size_t bytes = 1; bytes <= kLargest; ++bytes) giveTreeBlock(blocks[bytes - 1], bytes);
    }
}

}  // namespace
}  // namespace tessal::command
