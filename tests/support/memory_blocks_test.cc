/*
 * Checks the block allocator on top of a FaultPlatform. MemAlloc takes a size from 1 to 65,535,
 * gets and locks a platform block, and returns an aligned data area behind a header. MemFree takes
 * only that pointer, and the platform's count of live blocks shows whether everything was given
 * back.
 */
#include "support/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "testing/fault_platform.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::FaultPlatform;

TEST(MemoryBlocks, RefusesZeroAndOversizeWithoutAskingThePlatform) {
  FaultPlatform platform;
  EXPECT_EQ(MemAlloc(platform, 0), nullptr);
  EXPECT_EQ(MemAlloc(platform, 65536), nullptr);
  // A size this large would wrap to a small one if a header were added in 32 bits before the range
  // check.
  EXPECT_EQ(MemAlloc(platform, UINT32_MAX), nullptr);
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), 0);
  void* largest = MemAlloc(platform, 65535);
  ASSERT_NE(largest, nullptr);
  MemFree(largest);
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

// Odd sizes such as 3 and 17 show that alignment comes from the header and the block's start, not
// from the requested size.
TEST(MemoryBlocks, DataAreaIsAlignedAndCarriesItsHandle) {
  FaultPlatform platform;
  for (uint32_t size : {1u, 2u, 3u, 17u, 2048u}) {
    SCOPED_TRACE(size);
    void* block = MemAlloc(platform, size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    // The handle stands in front of the data area; on the heap stand-in it is the block's start.
    EXPECT_EQ(BlockHandle(block),
              reinterpret_cast<uintptr_t>(static_cast<char*>(block) - kBlockHeaderSize));
    MemFree(block);
  }
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST(MemoryBlocks, ManyLiveBlocksAtOnce) {
  // A full table holds far more than 65,535 rows, entries and strings at once.
  FaultPlatform platform;
  constexpr int kBlocks = 200000;
  std::vector<void*> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.push_back(MemAlloc(platform, 24));
    ASSERT_NE(blocks.back(), nullptr);
  }
  EXPECT_EQ(platform.LiveBlocks(), kBlocks);
  for (void* block : blocks) MemFree(block);
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST(MemoryBlocks, FailedAllocationOrLockLeavesNothingAllocated) {
  FaultPlatform platform;
  platform.FailAt(Call::kGlobalAlloc, 1);
  EXPECT_EQ(MemAlloc(platform, 10), nullptr);
  // Here the allocation succeeds and the lock fails, so MemAlloc has to free the block it already
  // holds. Each fault fires once, which lets the third allocation succeed without clearing.
  platform.FailAt(Call::kGlobalLock, 1);
  EXPECT_EQ(MemAlloc(platform, 10), nullptr);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  void* block = MemAlloc(platform, 10);
  EXPECT_NE(block, nullptr);
  MemFree(block);
}

TEST(MemoryBlocks, FreeOfNullDoesNothing) {
  MemFree(nullptr);
  BlockPtr<char> none;
  EXPECT_EQ(none.get(), nullptr);
}

TEST(MemoryBlocks, LoadRoutineSetsUpTheHeapUnlessItsSizeIsZero) {
  FaultPlatform platform;
  EXPECT_NE(LoadRoutine(platform, kLocalHeapSize), 0);
  EXPECT_EQ(LoadRoutine(platform, 0), 0);
}

}  // namespace
}  // namespace vorelkaw
