// The thread team of the parallel loops: every item runs once on any number of
// threads, an exception of an item comes back to the caller after the loop, an
// inner loop runs on its own thread, and idle workers sleep instead of
// spinning (the process takes no processor time while the team waits).
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/thread_team.h"

namespace torva {
namespace {

TEST(ThreadTeam, EveryItemRunsOnceOnAnyNumberOfThreads) {
  for (int threads : {1, 2, 3, 8, 40}) {
    for (int count : {0, 1, 2, 7, 1000}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count) + 1);
      run_team_items(threads, count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
      for (int i = 1; i <= count; ++i)
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << threads << " threads, item " << i << " of " << count;
      EXPECT_EQ(runs[0].load(), 0);
    }
  }
}

// The threads that ran the items of one loop of `count` items of `item_ms`
// milliseconds (`worker_ms` on a thread other than the caller's).
std::set<std::thread::id> loop_threads(int threads, int count, int item_ms, int worker_ms) {
  std::mutex m;
  std::set<std::thread::id> ids;
  const std::thread::id caller = std::this_thread::get_id();
  run_team_items(threads, count, [&](int) {
    const bool on_caller = std::this_thread::get_id() == caller;
    std::this_thread::sleep_for(std::chrono::milliseconds(on_caller ? item_ms : worker_ms));
    std::lock_guard<std::mutex> lock(m);
    ids.insert(std::this_thread::get_id());
  });
  return ids;
}

// Helpers that make the loops slower than the calling thread alone (here
// their items take 200 times as long) are woken no more; helpers that make
// them faster are woken again, after a number of calm loops. Loops of more items than
// threads and loops of one item per thread learn apart.
TEST(ThreadTeam, HelpersThatSlowTheLoopsDownAreLeftAsleep) {
  for (const int count : {16, 4}) {
    for (int loop = 0; loop < 4; ++loop) loop_threads(4, count, 1, 200);
    EXPECT_EQ(loop_threads(4, count, 1, 200).size(), 1u) << count;

    std::size_t most = 0;
    for (int loop = 0; loop < 80; ++loop) {
      const std::size_t used = loop_threads(4, count, 1, 1).size();
      EXPECT_LE(used, 4u) << count;
      if (loop >= 40) most = std::max(most, used);
    }
    EXPECT_GT(most, 1u) << count;
  }
  EXPECT_GE(team_worker_count(), 3);
}

TEST(ThreadTeam, AnExceptionComesBackAfterEveryItem) {
  std::atomic<int> done{0};
  EXPECT_THROW(run_team_items(4, 50,
                              [&](int i) {
                                if (i == 10) throw std::runtime_error("item 10");
                                done.fetch_add(1);
                              }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 49);
  // The team serves the next loop.
  std::atomic<int> next{0};
  run_team_items(4, 20, [&](int) { next.fetch_add(1); });
  EXPECT_EQ(next.load(), 20);
}

TEST(ThreadTeam, AnInnerLoopRunsOnItsOwnThread) {
  std::vector<std::atomic<int>> inner(8 * 8);
  run_team_items(8, 8, [&](int i) {
    const std::thread::id outer = std::this_thread::get_id();
    run_team_items(8, 8, [&](int j) {
      EXPECT_EQ(std::this_thread::get_id(), outer);
      inner[static_cast<std::size_t>((i - 1) * 8 + j - 1)].fetch_add(1);
    });
  });
  for (const std::atomic<int>& n : inner) EXPECT_EQ(n.load(), 1);
}

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1.0e-9 * static_cast<double>(t.tv_nsec);
}

// Workers that spun at the end of a loop would take processor time while the
// caller sleeps: seven spinning workers for a few milliseconds each after
// every one of the loops below.
TEST(ThreadTeam, IdleWorkersTakeNoProcessorTime) {
  std::atomic<long> sum{0};
  run_team_items(8, 64, [&](int i) { sum.fetch_add(i); });
  double idle = 0.0;
  for (int loop = 0; loop < 5; ++loop) {
    run_team_items(8, 8, [&](int i) { sum.fetch_add(i); });
    const double before = process_cpu_seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    idle += process_cpu_seconds() - before;
  }
  EXPECT_LT(idle, 0.01);
  EXPECT_EQ(sum.load(), 64 * 65 / 2 + 5 * 36);
}

}  // namespace
}  // namespace torva
