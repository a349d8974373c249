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

#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::fixture_text;
using torva_test::run_input;
using torva_test::RunReports;
using torva_test::split_lines;

std::vector<double> numbers_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// One analysis of the results-for-plotting file.
struct Analysis {
  std::vector<double> load, displacement, passive;
  std::vector<std::vector<double>> pile_tops;  // the global line of every pile group
};

std::vector<Analysis> analyses(const std::string& plot) {
  const std::vector<std::string> lines = split_lines(plot);
  std::vector<Analysis> out;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find("* TABLE L *") != std::string::npos) out.emplace_back();
    if (out.empty()) continue;
    Analysis& a = out.back();
    if (l.find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos) a.load = numbers_of(lines[i + 1]);
    if (l.find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos)
      a.displacement = numbers_of(lines[i + 1]);
    if (l.find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos) a.passive = numbers_of(lines[i + 1]);
    if (l.find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos)
      a.pile_tops.push_back(numbers_of(lines[i + 1]));
  }
  return out;
}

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
    const std::size_t first_force = three_d ? 6 : 3;  // after the displacements of a pile-top line
    const std::vector<Analysis> all = analyses(r.results_plot);
    ASSERT_EQ(all.size(), 3u) << fx.name << ": two cases and their combination";
    for (std::size_t k = 0; k < all.size(); ++k) {
      const Analysis& a = all[k];
      ASSERT_EQ(a.load.size(), three_d ? 6u : 3u) << fx.name << " " << k;
      ASSERT_EQ(a.displacement.size(), a.load.size()) << fx.name << " " << k;
      ASSERT_GE(a.passive.size(), 2u) << fx.name << " " << k;
      ASSERT_FALSE(a.pile_tops.empty()) << fx.name << " " << k;
      std::vector<double> sum(forces, 0.0);
      for (const std::vector<double>& top : a.pile_tops) {
        ASSERT_GE(top.size(), first_force + forces) << fx.name << " " << k;
        for (std::size_t c = 0; c < forces; ++c) sum[c] += (three_d ? 1 : fx.piles_per_row) * top[first_force + c];
      }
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
    const Analysis& combination = all[2];
    for (std::size_t c = 1; c < combination.load.size(); ++c) EXPECT_EQ(combination.load[c], 0.0) << fx.name;
  }
}

}  // namespace
