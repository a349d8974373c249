// A whole run whose retried steps end once their line search has found no
// cut of the increment that reduces the out-of-balance force names the same
// limit, with every report but the run-time log as it was, in fewer
// iterations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "group/step_retry.h"
#include "run/entry_reports.h"
#include "support/test_support.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

std::size_t lines_with(const std::vector<std::string>& lines, const std::string& text) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// A 3-D group whose lateral path softens until no step beyond 96.88 % of
// its load converges. Near that limit the retried steps' Newton increments
// point nowhere: even 1/256 of them makes the out-of-balance force larger.
TEST(FruitlessSearch, AFailingRunEndsItsHopelessStepsSoonerAndNamesTheSameLimit) {
  const std::string input = torva_test::fixture_text("input/lateral-softening-limit-3d.inp");
  const Reports ended = torva_test::run_entry_with(input, FRUITLESS_SEARCH_ENDS, true);
  const Reports stalled = torva_test::run_entry_with(input, FRUITLESS_SEARCH_ENDS, false);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.status, stalled.status);
  EXPECT_EQ(ended.results, stalled.results);
  EXPECT_EQ(ended.summary, stalled.summary);
  EXPECT_EQ(ended.solution_status, stalled.solution_status);
  EXPECT_EQ(ended.results_plot, stalled.results_plot);
  EXPECT_NE(ended.results.find("BEYOND IT THE SOFTENING FOUNDATION FINDS NO EQUILIBRIUM"), std::string::npos);
  const std::string note =
      "NO CUT OF THE INCREMENT HAS REDUCED THE OUT-OF-BALANCE FORCE IN 3 ITERATIONS: THE STEP FAILS";
  EXPECT_GT(lines_with(ended.runtime, note), 0u);
  EXPECT_EQ(lines_with(stalled.runtime, note), 0u);
  // Without that end, those steps went on to the stall.
  const std::size_t iterations = lines_with(ended.runtime, "     ITERATION ");
  const std::size_t before = lines_with(stalled.runtime, "     ITERATION ");
  EXPECT_LT(iterations, before);
  EXPECT_GT(lines_with(stalled.runtime, "THE ITERATION HAS MADE NO PROGRESS FOR 15 ITERATIONS"),
            lines_with(ended.runtime, "THE ITERATION HAS MADE NO PROGRESS FOR 15 ITERATIONS"));
}

// The percentages of the outcome lines "    2 SOLUTION AT  xx.xx % ..." of a
// solution-status file, in the order of the analyses (100 for a completed one).
std::vector<double> outcome_percents(const std::string& status) {
  std::vector<double> out;
  for (const std::string& line : torva_test::split_lines(status)) {
    if (line.rfind("    1 ANALYSIS COMPLETED", 0) == 0) out.push_back(100.0);
    if (line.rfind("    2 SOLUTION AT ", 0) == 0) out.push_back(std::atof(line.substr(18, 8).c_str()));
  }
  return out;
}

// Three H piles under an embedded cap taken as a member on p-y springs, a
// static case, its cyclic reverse and the vertical combination of half of
// each, all beyond the foundation's limit. The retried steps of the
// combination swing from side to side of the member's springs, with line
// searches in vain, and some converge after all: a step that lands far
// beyond its prediction is checked in halves, and a half ended by its vain
// searches would refuse a step the path reaches (the combination then named
// its limit at 78.12 % with a first increment of 0.25, against 91.25 % with
// 0.05). The halves go on to the stall, and each analysis names its limit
// within the stepping's resolution of what a first increment of 0.05 finds.
TEST(FruitlessSearch, CheckedHalvesGoOnAndTheLimitDoesNotDependOnTheStepping) {
  const std::string input = torva_test::fixture_text("input/embedded-cap-member-combination-limit-3d.inp");
  std::string fine = input;
  for (std::size_t at = 0; (at = fine.find(" 0.25 0.01", at)) != std::string::npos;) fine.replace(at, 10, " 0.05 0.01");
  const Reports quarter = torva_test::run_entry(input);
  const Reports twentieth = torva_test::run_entry(fine);
  EXPECT_GT(lines_with(quarter.runtime, "NO CUT OF THE INCREMENT HAS REDUCED THE OUT-OF-BALANCE FORCE"), 0u);
  const std::vector<double> a = outcome_percents(quarter.solution_status);
  const std::vector<double> b = outcome_percents(twentieth.solution_status);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_LT(a[k], 100.0) << "analysis " << k + 1;
    EXPECT_NEAR(a[k], b[k], 2.0) << "analysis " << k + 1;
  }
}

}  // namespace
}  // namespace torva
