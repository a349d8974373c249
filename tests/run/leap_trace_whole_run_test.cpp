// The rest of the load tried in one step, where the stepping stopped short,
// is checked by a trace of the path from the last converged state instead of
// in halves. A group of three battered pipes whose steps of 0.05 stop at
// 83.75 % of case 1: their leap to the full load lands 1.3 pile diameters
// down a path that rises all the way. Checked in halves, which did not
// reach it, it was refused: steps of 0.05 named limits at 84.65 to 85.16 % in
// the three analyses, and the combination 85.17 % at every first increment,
// while case 1 completed with steps of 0.25 or the full load in one step.
// Traced, the path reaches the full load, and every first increment
// completes every analysis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "run/entry_reports.h"
#include "support/test_support.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

TEST(LeapTrace, ALeapOnAPathThatRisesToTheFullLoadStandsAtEveryFirstIncrement) {
  const std::string input = torva_test::fixture_text("input/battered-pipes-leap-along-the-path-3d.inp");
  for (const char* increment : {"0.05", "0.25", "1.0"}) {
    SCOPED_TRACE(increment);
    const Reports r = torva_test::run_entry(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0);
    int completed = 0;
    for (const std::string& line : torva_test::split_lines(r.solution_status))
      if (line.rfind("    1 ", 0) == 0) ++completed;
    EXPECT_EQ(completed, 3) << r.solution_status;
    if (std::string(increment) == "0.05") {
      // Its steps stop short: the leap carries it, and no limit is traced.
      EXPECT_TRUE(torva_test::runtime_has(r, "NO SMALLER STEP CONVERGES BEYOND    83.75 % OF THE LOAD"));
      EXPECT_FALSE(torva_test::runtime_has(r, "THE LIMIT IS TRACED ON FROM"));
    }
  }
}

// A group of eight H piles whose combination has a maximum near 85.8 % of
// its load. Steps of 0.25 stop below it, and a trace from there comes near
// the full load, where a traced step held at the full load would jump 5.5
// pile diameters to an equilibrium its arc never reached (the analysis then
// "completed" there). That step counts as failed, so the limit named agrees
// with the one steps of 0.05 name, within 2 points.
TEST(LeapTrace, ATracedStepThatLandsOnTheFullLoadByAJumpCountsAsFailed) {
  const std::string input = torva_test::fixture_text("input/h-piles-trace-lands-by-a-jump-3d.inp");
  std::vector<double> limits;
  for (const char* increment : {"0.05", "0.25"}) {
    SCOPED_TRACE(increment);
    const Reports r = torva_test::run_entry(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines;
    for (const std::string& line : torva_test::split_lines(r.solution_status))
      if (line.rfind("    1 ", 0) == 0 || line.rfind("    2 ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << r.solution_status;
    EXPECT_EQ(lines[0].rfind("    1 ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("    1 ", 0), 0u);
    ASSERT_NE(lines[2].find("% OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos) << lines[2];
    limits.push_back(std::atof(lines[2].substr(18, 8).c_str()));
  }
  EXPECT_NEAR(limits[0], limits[1], 2.0);
}

}  // namespace
}  // namespace torva
