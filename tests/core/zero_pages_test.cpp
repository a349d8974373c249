// Demand-zero memory, on base pages and on large ones: it reads as zero, holds
// what is written anywhere in it, and reads as zero again once zeroed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "core/zero_pages.h"

namespace torva {
namespace {

TEST(ZeroPages, ReadsZeroHoldsWritesAndZeroesAgainOnEitherBacking) {
  constexpr std::size_t kBytes = (std::size_t{5} << 20) + 12345;  // not a whole number of pages
  for (ZeroPages::Backing backing : {ZeroPages::Backing::small, ZeroPages::Backing::large}) {
    ZeroPages pages(kBytes, backing);
    unsigned char* b = static_cast<unsigned char*>(pages.data());
    const std::size_t places[] = {0, 4095, 4096, std::size_t{2} << 20, kBytes / 2, kBytes - 1};
    for (std::size_t at : places) EXPECT_EQ(b[at], 0) << at;
    for (std::size_t at : places) b[at] = static_cast<unsigned char>(1 + at % 200);
    for (std::size_t at : places) EXPECT_EQ(b[at], 1 + at % 200) << at;
    pages.zero();
    for (std::size_t at : places) EXPECT_EQ(b[at], 0) << at;
    EXPECT_EQ(pages.bytes(), kBytes);
  }
}

// Large pages can back only memory that starts on a 2 MB boundary.
TEST(ZeroPages, LargeBackingStartsOnALargePageBoundary) {
  ZeroPages pages(std::size_t{3} << 20, ZeroPages::Backing::large);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages.data()) % (std::uintptr_t{2} << 20), 0u);
}

}  // namespace
}  // namespace torva
