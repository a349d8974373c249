// The load estimate that keeps processors busy with other work out of the
// engine's teams: the counters of /proc/stat summed over the processors the
// process may use, and the processors others kept busy between two samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/processor_load.h"

namespace torva {
namespace {

// The system line and two processors; processor 2 is not listed (offline).
const std::string kStat =
    "cpu  300 0 100 1000 20 0 5 0 0 0\n"
    "cpu0 100 0 50 500 10 0 5 0 0 0\n"
    "cpu1 200 0 50 500 10 0 0 0 7 0\n"
    "intr 12345 0 1 2\n"
    "ctxt 999\n"
    "procs_running 3\n";

TEST(ProcessorTimes, SumsTheListedProcessorsOnly) {
  ProcessorTimes t;
  ASSERT_TRUE(parse_processor_times(kStat, {}, t));
  EXPECT_EQ(t.processors, 2);
  EXPECT_EQ(t.total, 665.0 + 760.0);  // every state but the guest times (part of user)
  EXPECT_EQ(t.idle, 1020.0);          // idle and waiting for input or output
  EXPECT_EQ(t.running, 3);
  ASSERT_TRUE(parse_processor_times(kStat, {1, 2}, t));
  EXPECT_EQ(t.processors, 1);
  EXPECT_EQ(t.total, 760.0);
  EXPECT_FALSE(parse_processor_times(kStat, {2}, t));
  EXPECT_FALSE(parse_processor_times("cpu  1 2 3 4\n", {}, t));
}

LoadSample sample(double when, double total, double idle, double own, int running = 1) {
  LoadSample s;
  s.when = when;
  s.times.total = total;
  s.times.idle = idle;
  s.times.processors = 8;
  s.times.running = running;
  s.own = own;
  return s;
}

// Eight processors, 100 ms apart (10 ticks each, 80 in all): what others kept
// busy is what was not idle less the process's own time, in whole
// processors less half a processor for the ticks' rounding.
TEST(ProcessorLoad, OthersAreWhatWasNotIdleLessOurOwnTime) {
  struct Case {
    const char* what;
    double idle, own;
    int busy;
  } cases[] = {
      {"an idle machine", 80, 0, 0},
      {"our own eight threads", 0, 80, 0},
      {"eight busy processes and our one thread", 0, 10, 6},
      {"four busy processes", 40, 0, 3},
      {"a daemon at half a processor", 75, 0, 0},
      {"our threads and a rounding tick", 0, 79, 0},
  };
  for (const Case& c : cases) {
    ProcessorLoad load;
    load.busy_elsewhere(sample(0.0, 1000, 500, 0));
    EXPECT_EQ(load.busy_elsewhere(sample(0.1, 1080, 500 + c.idle, c.own)), c.busy) << c.what;
  }
}

// Before the counters' first estimate (one tick after the first sample) the
// tasks ready to run stand for the busy processors; then the counters take
// over, every 100 ms, the estimate kept in between.
TEST(ProcessorLoad, ReadyTasksStandInUntilTheCountersHaveTicked) {
  ProcessorLoad load;
  EXPECT_EQ(load.busy_elsewhere(sample(0.0, 1000, 500, 0, 9)), 8);  // eight others and the one asking
  EXPECT_TRUE(load.due(0.005));
  EXPECT_EQ(load.busy_elsewhere(sample(0.005, 1000, 500, 0, 1)), 0);
  EXPECT_EQ(load.busy_elsewhere(sample(0.02, 1016, 500, 2, 1)), 6);  // the counters: 7 processors less the half
  EXPECT_FALSE(load.due(0.05));
  EXPECT_EQ(load.busy_elsewhere(sample(0.05, 1040, 520, 3, 1)), 6);  // not due: kept
  EXPECT_EQ(load.busy_elsewhere(sample(0.13, 1096, 580, 3, 9)), 0);  // 80 ticks, all idle
  EXPECT_EQ(load.busy_elsewhere(sample(0.25, 1096, 580, 3, 9)), 0);  // counters that did not move change nothing
}

// Following the load is switched on by TORVA_THREADS_FOLLOW_LOAD=1 only:
// unset, empty or 0, every processor is available whatever the load.
TEST(ProcessorLoad, OnlyTheSwitchFollowsTheLoad) {
  const char* kept = std::getenv("TORVA_THREADS_FOLLOW_LOAD");
  const std::string before = kept != nullptr ? kept : "";
  const bool was_set = kept != nullptr;
  for (const char* value : {static_cast<const char*>(nullptr), "", "0"}) {
    if (value != nullptr)
      setenv("TORVA_THREADS_FOLLOW_LOAD", value, 1);
    else
      unsetenv("TORVA_THREADS_FOLLOW_LOAD");
    start_processor_load();
    EXPECT_EQ(available_processors(8), 8) << (value ? value : "unset");
    EXPECT_EQ(available_processors(1), 1);
    EXPECT_EQ(available_processors(0), 1);
  }
  // Switched on, the count stays within 1 and the processors whatever the
  // machine's load.
  setenv("TORVA_THREADS_FOLLOW_LOAD", "1", 1);
  start_processor_load();
  const int n = available_processors(8);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 8);
  if (was_set)
    setenv("TORVA_THREADS_FOLLOW_LOAD", before.c_str(), 1);
  else
    unsetenv("TORVA_THREADS_FOLLOW_LOAD");
  start_processor_load();
}

}  // namespace
}  // namespace torva
