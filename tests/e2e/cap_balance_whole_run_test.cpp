// Whole runs whose cap iteration used to stop on a state out of balance: groups
// in clay whose p-y curves start with an infinite slope, under a load that does
// not drive a freedom (a vertical load alone, or a combination whose lateral
// loads nearly cancel). The freedom swung about zero at round-off size while
// the piles carried real force (each of the twelve pipes of the 3-D group
// some 0.5 kN sideways, 6 kN in all, with no lateral load). In every analysis
// the pile-head forces of TABLE M (in the cap's axes, times the piles of a
// 2-D row) must balance the load of TABLE L to 1E-5 of its largest force:
// statics of the rigid cap, independent of how the solution got there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/cap_statics.h"
#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::cap_analyses;
using torva_test::CapAnalysis;
using torva_test::fixture_text;
using torva_test::pile_head_force_sum;
using torva_test::run_input;
using torva_test::RunReports;

struct BalanceFixture {
  const char* name;
  int piles_per_row;  // 2-D: the piles of every row; 0 for a 3-D group
  std::size_t analyses;
  bool vertical_only;  // every analysis a vertical load alone
};

TEST(CapBalanceWholeRun, EveryCompletedAnalysisBalancesTheLoadOnTheCap) {
  const BalanceFixture fixtures[] = {
      {"vertical-load-clay-pipes-3d.inp", 0, 3, false},
      {"combination-clay-pipes-3d.inp", 0, 3, false},
      {"vertical-load-clay-rows-2d.inp", 4, 3, true},
  };
  for (const BalanceFixture& fx : fixtures) {
    const RunReports r = run_input(fixture_text(std::string("input/") + fx.name));
    ASSERT_EQ(r.status, 0) << fx.name;
    EXPECT_EQ(r.solution_status.find("    2 SOLUTION AT"), std::string::npos) << fx.name;
    const bool three_d = fx.piles_per_row == 0;
    const std::vector<CapAnalysis> all = cap_analyses(r.results_plot);
    ASSERT_EQ(all.size(), fx.analyses) << fx.name;
    for (std::size_t k = 0; k < all.size(); ++k) {
      const CapAnalysis& a = all[k];
      const std::vector<double> sum = pile_head_force_sum(a, three_d, fx.piles_per_row);
      ASSERT_EQ(sum.size(), three_d ? 3u : 2u) << fx.name << " " << k;
      double largest = 0.0;
      for (std::size_t c = 0; c < sum.size(); ++c) largest = std::max(largest, std::fabs(a.load[c]));
      ASSERT_GT(largest, 0.0) << fx.name << " " << k;
      for (std::size_t c = 0; c < sum.size(); ++c)
        EXPECT_NEAR(sum[c], a.load[c], 1.0e-5 * largest) << fx.name << ", analysis " << k << ", force " << c;
      if (fx.vertical_only) {
        for (std::size_t c = 1; c < sum.size(); ++c) EXPECT_EQ(a.load[c], 0.0) << fx.name << " " << k;
      }
    }
  }
}

// The vertical-only combination of the 3-D group (its two cases mirror each
// other's lateral loads): where the cap is in balance it has not moved
// sideways, and no pile carries more than a trace of sideways force (each
// carried 0.5 kN, some 4E-4 of its axial force, while the cap moved 8E-10 m).
TEST(CapBalanceWholeRun, AVerticalLoadLeavesNoSidewaysForceOnThePiles) {
  const RunReports r = run_input(fixture_text("input/vertical-load-clay-pipes-3d.inp"));
  ASSERT_EQ(r.status, 0);
  const std::vector<CapAnalysis> all = cap_analyses(r.results_plot);
  ASSERT_EQ(all.size(), 3u);
  const CapAnalysis& combination = all[2];
  for (std::size_t c = 1; c < combination.load.size(); ++c) ASSERT_EQ(combination.load[c], 0.0);
  for (const std::vector<double>& top : combination.pile_tops) {
    ASSERT_GE(top.size(), 9u);
    const double axial = std::fabs(top[6]), sideways = std::hypot(top[7], top[8]);
    EXPECT_LT(sideways, 1.0e-4 * axial) << "axial " << axial << ", sideways " << sideways;
  }
}

}  // namespace
