// The parallel loops: every item runs once on any number of threads, an
// exception of an item comes back to the caller after the loop (that of the
// lowest item, whatever the thread count), and a loop inside a loop runs
// every one of its items.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/parallel_items.h"

namespace torva {
namespace {

TEST(ParallelItems, EveryItemRunsOnceOnAnyNumberOfThreads) {
  for (int threads : {0, 1, 2, 3, 8, 40}) {
    // Around the counts where a thread count starts handing out runs (8 a thread).
    for (int count : {0, 1, 2, 7, 23, 24, 25, 63, 64, 65, 1000}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count) + 1);
      parallel_items(threads, count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
      for (int i = 1; i <= count; ++i)
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << threads << " threads, item " << i << " of " << count;
      EXPECT_EQ(runs[0].load(), 0);
    }
  }
}

// A loop of a few long items (the six sums of a tangent) runs them on
// several threads, not all on the one that takes the first run of items.
TEST(ParallelItems, AFewLongItemsRunSideBySide) {
  std::vector<int> thread_of(7, -1);
  parallel_items(6, 6, [&](int i) {
    thread_of[static_cast<std::size_t>(i)] = omp_get_thread_num();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  const std::set<int> threads(thread_of.begin() + 1, thread_of.end());
  EXPECT_FALSE(threads.count(-1)) << "every item ran";
  EXPECT_GE(threads.size(), 2u);
}

// On one thread the items run in their order, the last ones too.
TEST(ParallelItems, OneThreadRunsTheItemsInOrder) {
  std::vector<int> order;
  parallel_items(1, 100, [&](int i) { order.push_back(i); });
  ASSERT_EQ(order.size(), 100u);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i - 1)], i);
}

// The last items of a loop handed out in runs go out one at a time: long
// items at the end of a loop run side by side, not as one thread's run while
// the others wait at the loop's end.
TEST(ParallelItems, TheLastItemsOfALoopInRunsGoOutOneAtATime) {
  const int count = 40;  // 4 threads: runs of 8, the last 8 items long
  std::vector<int> thread_of(count + 1, -1);
  parallel_items(4, count, [&](int i) {
    thread_of[static_cast<std::size_t>(i)] = omp_get_thread_num();
    if (i > count - 8) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  const std::set<int> last(thread_of.end() - 8, thread_of.end());
  EXPECT_FALSE(last.count(-1)) << "every item ran";
  EXPECT_GE(last.size(), 2u);
}

TEST(ParallelItems, TheExceptionOfTheLowestFailingItemReachesTheCaller) {
  for (int threads : {1, 4, 8}) {
    std::atomic<int> ran{0};
    try {
      parallel_items(threads, 50, [&](int i) {
        ran.fetch_add(1);
        if (i == 7 || i == 31) throw std::runtime_error("item " + std::to_string(i));
      });
      ADD_FAILURE() << "no exception on " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 7") << threads << " threads";
    }
    // The other items still ran: the loop is not left half done.
    EXPECT_EQ(ran.load(), 50) << threads << " threads";
  }
}

// Work beside the items: it runs once, every item runs once, and its
// exception comes back before any item's.
TEST(ParallelItemsBeside, TheSideRunsOnceBesideEveryItem) {
  for (int threads : {1, 3, 8}) {
    for (int count : {0, 1, 500}) {
      std::atomic<int> side{0}, items{0};
      parallel_items_beside(threads, count, [&](int) { items.fetch_add(1); }, [&] { side.fetch_add(1); });
      EXPECT_EQ(side.load(), 1) << threads << " threads, " << count << " items";
      EXPECT_EQ(items.load(), count) << threads << " threads";
    }
    std::atomic<int> items{0};
    try {
      parallel_items_beside(
          threads, 20,
          [&](int i) {
            items.fetch_add(1);
            if (i == 3) throw std::runtime_error("item 3");
          },
          [] { throw std::runtime_error("side"); });
      ADD_FAILURE() << "no exception on " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "side") << threads << " threads";
    }
    EXPECT_EQ(items.load(), 20) << threads << " threads";
  }
}

TEST(ParallelItems, ALoopInsideALoopRunsEveryItem) {
  std::atomic<int> sum{0};
  parallel_items(8, 8, [&](int i) { parallel_items(8, 8, [&](int j) { sum.fetch_add(i * j); }); });
  EXPECT_EQ(sum.load(), 36 * 36);
}

}  // namespace
}  // namespace torva
