// A whole 2-D run of ten pile groups gives the same reports when every
// analysis runs on one thread and when it runs on two, six or eight: the cap displacement
// is summed over the pile groups in pile order whatever the team. And the
// team a run prints in its run-time log is that of the thread-count rule.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::RunReports;

// The fixture with the thread count of its load case and combination set to n.
RunReports run_on(int threads) {
  return torva_test::run_input(torva_test::with_threads(torva_test::fixture_text("input/group-2d-threads.inp"), threads));
}

TEST(GroupThreads, SameReportsOnOneTwoSixAndEightThreads) {
  const RunReports one = run_on(1);
  ASSERT_EQ(one.status, 0);
  ASSERT_NE(one.solution_status.find("LOAD CASE :     1"), std::string::npos);
  for (int threads : {2, 6, 8}) {
    const RunReports many = run_on(threads);
    ASSERT_EQ(many.status, 0) << threads;
    torva_test::expect_same_reports(many, one, threads);
  }
}

// With the axial force along the piles computed by load transfer (piles on
// generated load-settlement curves, the case and the combination asking for
// it), the run completes and its reports do not depend on the team either.
TEST(GroupThreads, AxialLoadTransferRunGivesTheSameReportsOnOneAndOnThreeThreads) {
  std::string input = torva_test::fixture_text("input/small-2d.inp");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n2 5 1.0 0 0.0 0.0 0 0 0\n",
                                                                     "\n2 5 1.0 0 0.0 0.0 1 0 0\n"},
                                 {"\n2 5 0 0.0 0.0 0 0 0\n", "\n2 5 0 0.0 0.0 1 0 0\n"}}) {
    const std::size_t at = input.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    input.replace(at, from.size(), to);
  }
  const RunReports one = torva_test::run_input(torva_test::with_threads(input, 1));
  ASSERT_EQ(one.status, 0);
  EXPECT_NE(one.solution_status.find("ANALYSIS COMPLETED"), std::string::npos);
  const RunReports three = torva_test::run_input(torva_test::with_threads(input, 3));
  ASSERT_EQ(three.status, 0);
  EXPECT_EQ(three.results, one.results);
  EXPECT_EQ(three.results_plot, one.results_plot);
  EXPECT_EQ(three.runtime, one.runtime);
}

// The engine's thread-count rule: the number the case asks for, capped
// at the number of processors; when the case asks for none, the processors
// less 2, or less 1 below four processors, and at least 1; never more than the
// pile groups. The processors are the runtime's count (omp_get_num_procs).
int rule_team(int asked, int processors, int groups) {
  int n = processors;
  if (asked != 0)
    n = std::min(n, asked);
  else if (n >= 4)
    n -= 2;
  else if (n >= 2)
    n -= 1;
  return std::max(1, std::min(n, groups));
}

// Every "Number Processors" line of the run-time log (after each analysis and
// at the end of the run) gives the rule's team for the case's count and the
// input's pile groups, whatever the length of the piles, over the processor
// count the run read at its start (omp_get_max_threads).
TEST(GroupThreads, NumberProcessorsLinesGiveTheTeamOfTheRule) {
  const int processors = omp_get_num_procs();
  struct Case {
    const char* fixture;
    int groups;  // pile groups of the input
    int asked;   // the thread count of its cases and combinations
    const char* what;
  };
  const Case cases[] = {
      {"input/group-2d-threads.inp", 10, 0, "none asked: the processors less 2 (6 of 8)"},
      {"input/small-2d.inp", 2, 0, "none asked, two pile groups"},
      {"input/linear-group-3d.inp", 4, 0, "none asked, 3-D, four pile groups"},
      {"input/small-2d.inp", 2, 8, "more than the pile groups asked for"},
      {"input/group-2d-threads.inp", 10, 3, "a count asked for"},
      {"input/group-2d-threads.inp", 10, 1, "one thread asked for"},
      {"input/group-2d-threads.inp", 10, processors + 1, "more than the processors asked for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + ", " + std::to_string(c.asked) + " asked: " + c.what);
    const RunReports r = torva_test::run_input(torva_test::with_threads(torva_test::fixture_text(c.fixture), c.asked));
    ASSERT_EQ(r.status, 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "     Number Processors : %2d/%2d",
                  rule_team(c.asked, processors, c.groups), omp_get_max_threads());
    // One line after each analysis (at least one) and one at the end.
    ASSERT_GE(r.processors.size(), 2u);
    for (const std::string& line : r.processors) EXPECT_EQ(line, expected);
  }
}

}  // namespace
