// A whole run whose retried steps end once their line search has found no
// cut of the increment that reduces the out-of-balance force names the same
// limit, with every report but the run-time log as it was, in fewer
// iterations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group/group_solution_common.h"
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

}  // namespace
}  // namespace torva
