// A whole 2-D run of six pile groups gives the same reports when every
// analysis runs on one thread and when it runs on six: the cap displacement
// is summed over the pile groups in pile order whatever the team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::RunReports;

// The fixture with the thread count of its load case and combination set to n.
RunReports run_on(int threads) {
  return torva_test::run_input(torva_test::with_threads(torva_test::fixture_text("input/group-2d-threads.inp"), threads));
}

TEST(GroupThreads, SameReportsOnOneAndOnSixThreads) {
  const RunReports one = run_on(1);
  ASSERT_EQ(one.status, 0);
  ASSERT_NE(one.solution_status.find("LOAD CASE :     1"), std::string::npos);
  const RunReports six = run_on(6);
  ASSERT_EQ(six.status, 0);
  EXPECT_EQ(six.results, one.results);
  EXPECT_EQ(six.summary, one.summary);
  EXPECT_EQ(six.solution_status, one.solution_status);
  EXPECT_EQ(six.results_plot, one.results_plot);
  EXPECT_EQ(six.runtime, one.runtime);
}

}  // namespace
