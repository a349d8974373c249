// The allocator of the large work arrays: a large block starts on a 2 MB
// boundary, reads as zero and holds writes at both ends; blocks just below
// and above the threshold, vectors that grow across it and an empty block
// all behave as ordinary memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/large_pages.h"

namespace torva {
namespace {

TEST(LargePages, BlocksOnEitherSideOfTheThresholdHoldWhatIsWritten) {
  for (std::size_t bytes : {std::size_t{16}, LARGE_PAGE_BYTES - 8, LARGE_PAGE_BYTES, LARGE_PAGE_BYTES * 3 + 4104}) {
    unsigned char* b = static_cast<unsigned char*>(allocate_large(bytes));
    ASSERT_NE(b, nullptr);
    if (bytes >= LARGE_PAGE_BYTES && large_blocks_mapped()) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % LARGE_PAGE_BYTES, 0u) << bytes;
      EXPECT_EQ(b[0], 0) << bytes;
      EXPECT_EQ(b[bytes - 1], 0) << bytes;
    }
    b[0] = 7;
    b[bytes / 2] = 8;
    b[bytes - 1] = 9;
    EXPECT_EQ(b[0] + b[bytes / 2] + b[bytes - 1], 24) << bytes;
    free_large(b, bytes);
  }
  free_large(nullptr, LARGE_PAGE_BYTES);
}

TEST(LargePages, VectorsAndBlocksGrowAcrossTheThreshold) {
  std::vector<double, LargePageAllocator<double>> v;
  const std::size_t n = LARGE_PAGE_BYTES / sizeof(double) * 2 + 3;
  for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<double>(i));
  double sum = 0.0;
  for (double x : v) sum += x;
  EXPECT_EQ(sum, static_cast<double>(n) * static_cast<double>(n - 1) / 2);
  v.assign(5, 1.5);
  EXPECT_EQ(v[4], 1.5);

  LargeBlock<double> empty = make_large_block<double>(0);
  ASSERT_NE(empty.get(), nullptr);
  empty[0] = 1.0;
  for (int round = 0; round < 3; ++round) {
    LargeBlock<double> big = make_large_block<double>(3 * LARGE_PAGE_BYTES / sizeof(double) + 1);
    big[0] = round;
    big[3 * LARGE_PAGE_BYTES / sizeof(double)] = round;
    EXPECT_EQ(big[0], round);
  }
}

}  // namespace
}  // namespace torva
