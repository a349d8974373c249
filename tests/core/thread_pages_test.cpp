// Blocks handed to threads from runs of their own: they read as zero, never
// overlap, lie densely within a thread's run and in runs of 2 MB that no
// other thread takes from; a table out of room says so, and zero() hands
// everything back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "core/thread_pages.h"

namespace torva {
namespace {

constexpr std::size_t kRun = ThreadPages::RUN_BYTES;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

bool reads_zero(const void* p, std::size_t bytes) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::all_of(b, b + bytes, [](unsigned char c) { return c == 0; });
}

TEST(ThreadPages, ThreadsTakeDenseZeroBlocksFromRunsOfTheirOwn) {
  constexpr int kThreads = 6;
  constexpr int kBlocks = 150;              // more than one run's worth of blocks per thread
  constexpr std::size_t kBytes = 36 * 1000 + 3;  // rounded up to 36008
  ThreadPages pages(kThreads * 3);
  std::vector<std::vector<void*>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kBlocks; ++k) {
        void* b = pages.take(kBytes);
        taken[static_cast<std::size_t>(t)].push_back(b);
        if (b != nullptr) {
          EXPECT_TRUE(reads_zero(b, kBytes));
          static_cast<unsigned char*>(b)[kBytes - 1] = static_cast<unsigned char>(t + 1);
        }
      }
    });
  for (std::thread& th : threads) th.join();

  std::vector<std::pair<std::uintptr_t, int>> starts;  // every block and its thread
  for (int t = 0; t < kThreads; ++t) {
    const std::vector<void*>& mine = taken[static_cast<std::size_t>(t)];
    for (std::size_t k = 0; k < mine.size(); ++k) {
      ASSERT_NE(mine[k], nullptr) << "thread " << t << " block " << k;
      EXPECT_EQ(address(mine[k]) % 8, 0u);
      EXPECT_EQ(static_cast<unsigned char*>(mine[k])[kBytes - 1], t + 1);
      // Within a run a thread's blocks follow each other without a gap.
      if (k > 0 && address(mine[k]) / kRun == address(mine[k - 1]) / kRun) {
        EXPECT_EQ(address(mine[k]), address(mine[k - 1]) + 36008);
      }
      starts.emplace_back(address(mine[k]), t);
    }
  }
  std::sort(starts.begin(), starts.end());
  for (std::size_t k = 1; k < starts.size(); ++k) {
    EXPECT_GE(starts[k].first, starts[k - 1].first + 36008) << "blocks overlap";
    // Blocks of two threads never share a run (nor the page table that maps it).
    if (starts[k].second != starts[k - 1].second) {
      EXPECT_NE(starts[k].first / kRun, (starts[k - 1].first + 36007) / kRun);
    }
  }
}

TEST(ThreadPages, ARunOutOfRoomOrABlockLargerThanARunGivesNothing) {
  ThreadPages pages(2);
  EXPECT_EQ(pages.take(kRun + 1), nullptr);
  EXPECT_EQ(pages.take(0), nullptr);
  void* first = pages.take(kRun);
  void* second = pages.take(kRun / 2 + 8);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(address(second), address(first) + kRun);
  EXPECT_EQ(pages.take(kRun / 2), nullptr);  // the rest of the second run is too small, and no third run
  EXPECT_EQ(pages.take(kRun / 2), nullptr);  // still nothing after a failed take
}

// The room runs_for gives holds every block however the blocks fall on as
// many threads as the machine has processors, and one more: here each thread
// takes one block more than a run holds, so that every thread leaves a run
// nearly empty.
TEST(ThreadPages, RoomForEveryBlockOnEveryProcessorsThread) {
  constexpr std::size_t kBytes = 36 * 1000;  // 58 blocks a run
  const long configured = sysconf(_SC_NPROCESSORS_CONF);
  const std::size_t thread_count = static_cast<std::size_t>(configured > 0 ? configured : 1) + 1;
  const std::size_t blocks = thread_count * 59;
  ThreadPages pages(ThreadPages::runs_for(blocks, kBytes));
  EXPECT_EQ(pages.runs(), (blocks + 57) / 58 + thread_count);
  std::vector<int> failed(thread_count, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < thread_count; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < 59; ++k)
        if (pages.take(kBytes) == nullptr) ++failed[t];
    });
  for (std::thread& th : threads) th.join();
  for (std::size_t t = 0; t < thread_count; ++t) EXPECT_EQ(failed[t], 0) << "thread " << t;
}

TEST(ThreadPages, ZeroHandsEverythingBackAndTakesStartAgainFromTheFirstRun) {
  ThreadPages pages(1);
  auto* a = static_cast<unsigned char*>(pages.take(1000));
  ASSERT_NE(a, nullptr);
  a[0] = 7;
  a[999] = 9;
  pages.zero();
  auto* b = static_cast<unsigned char*>(pages.take(1000));
  EXPECT_EQ(b, a);  // the thread's run of before the zero is not continued
  EXPECT_TRUE(reads_zero(b, 1000));
  // Two tables taken from by turns never hand out the same memory.
  ThreadPages other(1);
  auto* c = static_cast<unsigned char*>(other.take(1000));
  auto* d = static_cast<unsigned char*>(pages.take(1000));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(d, nullptr);  // a new run was needed after the turn to the other table, and there is none
}

}  // namespace
}  // namespace torva
