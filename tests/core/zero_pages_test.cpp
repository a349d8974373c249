// Demand-zero memory, at the system's page and on a coarser boundary: it reads
// as zero, holds what is written anywhere in it, and reads as zero again once
// zeroed, on one thread or in slices side by side (more threads than pages
// included), also when offered for large pages.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "core/farray.h"
#include "core/zero_pages.h"

namespace torva {
namespace {

TEST(ZeroPages, ReadsZeroHoldsWritesAndZeroesAgainAtAnyAlignment) {
  constexpr std::size_t kBytes = (std::size_t{5} << 20) + 12345;  // not a whole number of pages
  for (std::size_t alignment : {std::size_t{0}, std::size_t{2} << 20})
    for (int threads : {1, 3, 8}) {
      ZeroPages pages(kBytes, alignment);
      // Offered for large pages on a 2 MB boundary: the same behaviour.
      if (alignment != 0 && threads != 1) pages.offer_large_pages();
      unsigned char* b = static_cast<unsigned char*>(pages.data());
      if (alignment != 0) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignment, 0u);
      }
      const std::size_t places[] = {0, 4095, 4096, std::size_t{2} << 20, kBytes / 2, kBytes - 1};
      for (std::size_t at : places) EXPECT_EQ(b[at], 0) << at;
      for (std::size_t at : places) b[at] = static_cast<unsigned char>(1 + at % 200);
      for (std::size_t at : places) EXPECT_EQ(b[at], 1 + at % 200) << at;
      pages.zero(threads);
      for (std::size_t at : places) EXPECT_EQ(b[at], 0) << at << ", " << threads << " threads";
      EXPECT_EQ(pages.bytes(), kBytes);
    }
}

TEST(ZeroPages, MoreThreadsThanPagesZeroEveryByte) {
  ZeroPages pages(100);
  unsigned char* b = static_cast<unsigned char*>(pages.data());
  b[0] = 7;
  b[99] = 9;
  pages.zero(8);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[99], 0);
}

// Pages the system will not drop (locked in memory) are zeroed by hand; the
// slices around them are dropped as usual.
TEST(ZeroPages, LockedPagesAreZeroedByHand) {
  const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  ZeroPages pages(64 * kPage);
  unsigned char* b = static_cast<unsigned char*>(pages.data());
  if (mlock(b + 30 * kPage, kPage) != 0) GTEST_SKIP() << "pages cannot be locked here";
  for (std::size_t at : {std::size_t{0}, 29 * kPage + 5, 30 * kPage + 7, 31 * kPage, 63 * kPage + 9}) b[at] = 1;
  pages.zero(3);
  for (std::size_t at : {std::size_t{0}, 29 * kPage + 5, 30 * kPage + 7, 31 * kPage, 63 * kPage + 9})
    EXPECT_EQ(b[at], 0) << at;
  munlock(b + 30 * kPage, kPage);
}

// A table on demand-zero pages and one held in the object both clear on
// several threads: every written value reads as zero again.
TEST(ZeroPages, TablesClearOnSeveralThreads) {
  static FArray3<double, 107, 25, 300> paged;  // 6.4 MB
  FArray2<double, 10, 10> held;
  paged(1, 1, 1) = 1.0;
  paged(107, 25, 300) = 2.0;
  paged(50, 12, 150) = 3.0;
  held(3, 4) = 4.0;
  paged.clear(4);
  held.clear(4);
  EXPECT_EQ(paged(1, 1, 1), 0.0);
  EXPECT_EQ(paged(107, 25, 300), 0.0);
  EXPECT_EQ(paged(50, 12, 150), 0.0);
  EXPECT_EQ(held(3, 4), 0.0);
}

}  // namespace
}  // namespace torva
