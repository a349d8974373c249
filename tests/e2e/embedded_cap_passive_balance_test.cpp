// Whole runs of an embedded cap whose passive resistance acts as an
// equivalent lateral load, under a combination of two mirrored cases whose
// lateral loads and moments cancel: the combination is a vertical load only.
// Outside the retry of a failed step the passive force takes its full value
// in the sense of the cap's horizontal movement, so the iteration of such a
// load flips the cap from one side to the other about no movement. In every
// analysis, the pile-head forces of TABLE M (in the cap's axes, times the
// piles of a 2-D row) and the printed passive force must balance the load of
// TABLE L: statics of the rigid cap, independent of how the solution got
// there. The results-for-plotting file is read for its full precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cap_statics.h"
#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::fixture_text;
using torva_test::run_input;
using torva_test::RunReports;
using torva_test::CapAnalysis;
using torva_test::cap_analyses;
using torva_test::pile_head_force_sum;

struct Fixture {
  const char* name;
  int piles_per_row;  // 2-D: the piles of every row; 0 for a 3-D group
};

TEST(EmbeddedCapPassiveBalance, AVerticalOnlyCombinationBalancesWithThePrintedPassiveForce) {
  const Fixture fixtures[] = {
      {"embedded-cap-passive-vertical-combination-2d.inp", 4},
      {"embedded-cap-passive-vertical-combination-3d.inp", 0},
  };
  for (const Fixture& fx : fixtures) {
    const RunReports r = run_input(fixture_text(std::string("input/") + fx.name));
    ASSERT_EQ(r.status, 0) << fx.name;
    const bool three_d = fx.piles_per_row == 0;
    const std::size_t forces = three_d ? 3 : 2;       // X, Y (and Z)
    const std::vector<CapAnalysis> all = cap_analyses(r.results_plot);
    ASSERT_EQ(all.size(), 3u) << fx.name << ": two cases and their combination";
    for (std::size_t k = 0; k < all.size(); ++k) {
      const CapAnalysis& a = all[k];
      ASSERT_EQ(a.load.size(), three_d ? 6u : 3u) << fx.name << " " << k;
      ASSERT_EQ(a.displacement.size(), a.load.size()) << fx.name << " " << k;
      ASSERT_GE(a.passive.size(), 2u) << fx.name << " " << k;
      ASSERT_FALSE(a.pile_tops.empty()) << fx.name << " " << k;
      std::vector<double> sum = pile_head_force_sum(a, three_d, fx.piles_per_row);
      ASSERT_EQ(sum.size(), forces) << fx.name << " " << k;
      // The passive force acts against the movement: the 2-D force is
      // printed with its sign, the 3-D components as magnitudes.
      if (three_d) {
        sum[1] += std::copysign(a.passive[0], a.displacement[1]);
        sum[2] += std::copysign(a.passive[1], a.displacement[2]);
      } else {
        sum[1] += a.passive[0];
        if (a.passive[0] != 0.0) {
          EXPECT_EQ(a.passive[0] > 0.0, a.displacement[1] > 0.0)
              << fx.name << " " << k << ": the passive force takes the sense of the printed movement";
        }
      }
      double largest = 0.0;
      for (std::size_t c = 0; c < forces; ++c) largest = std::max(largest, std::fabs(a.load[c]));
      for (std::size_t c = 0; c < forces; ++c)
        EXPECT_NEAR(sum[c], a.load[c], 1.0e-5 * largest) << fx.name << ", analysis " << k << ", force " << c;
    }
    // The combination is a vertical load only.
    const CapAnalysis& combination = all[2];
    for (std::size_t c = 1; c < combination.load.size(); ++c) EXPECT_EQ(combination.load[c], 0.0) << fx.name;
  }
}

}  // namespace
