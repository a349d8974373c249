// The allocator of the large work arrays: a large block starts on a 2 MB
// boundary, reads as zero and holds writes at both ends; blocks just below
// and above the threshold, vectors that grow across it and an empty block
// all behave as ordinary memory. Where the block lies in its mapping is
// worked out for mappings the system may place anywhere on a page, not only
// on the 2 MB boundaries this system happens to give to large mappings.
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

TEST(LargePages, AlignedStartAtOrAfterAnyAddress) {
  constexpr std::uintptr_t M = LARGE_PAGE_BYTES;
  struct Case {
    std::uintptr_t at;
    std::size_t alignment;
    std::uintptr_t start;
  };
  const Case cases[] = {
      {0, M, 0},          {1, M, M},           {4096, M, M},           {M - 4096, M, M},
      {M, M, M},          {M + 4096, M, 2 * M}, {2 * M - 1, M, 2 * M},  {0x7f12345000, M, 0x7f12400000},
      {4097, 4096, 8192}, {8192, 4096, 8192},
  };
  for (const Case& c : cases) EXPECT_EQ(align_up(c.at, c.alignment), c.start) << std::hex << c.at;
}

// Mappings at page addresses on and off a 2 MB boundary: the block starts on
// the first boundary inside the mapping, holds every byte asked for and ends
// inside the mapping; the pieces before and after it are the rest.
TEST(LargePages, TheBlockLiesInsideItsMappingWhereverTheMappingStarts) {
  constexpr std::uintptr_t M = LARGE_PAGE_BYTES;
  const std::uintptr_t base = std::uintptr_t{0x7f0000000000};
  for (std::size_t bytes : {LARGE_PAGE_BYTES, LARGE_PAGE_BYTES + 1, LARGE_PAGE_BYTES * 3 + 4104})
    for (std::uintptr_t at : {base, base + 4096, base + M / 2, base + M - 4096}) {
      const LargeBlockPlace b = place_large_block(at, bytes);
      EXPECT_EQ(b.start % M, 0u) << std::hex << at;
      EXPECT_GE(b.start, at) << std::hex << at;
      EXPECT_LT(b.start - at, M) << std::hex << at;
      EXPECT_GE(b.kept, bytes);
      EXPECT_EQ(b.kept % M, 0u);
      EXPECT_LE(b.start + b.kept, at + b.mapped) << std::hex << at << " " << bytes;
      EXPECT_EQ(b.before, b.start - at);
      EXPECT_EQ(b.before + b.kept + b.after, b.mapped);
      // The mapping is what the block needs and one large page: on a
      // boundary, the whole large page comes back behind the block.
      EXPECT_EQ(b.mapped, b.kept + M);
      if (at % M == 0) {
        EXPECT_EQ(b.after, M);
      }
    }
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
