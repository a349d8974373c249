// A whole 2-D run of ten pile groups gives the same reports when every
// analysis runs on one thread and when it runs on two, six or eight: the cap displacement
// is summed over the pile groups in pile order whatever the team.
#include <gtest/gtest.h>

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

}  // namespace
