// Whole 3-D runs with the reduction factors for closely spaced piles computed
// during the solution, checked against factors worked out by hand and against
// the 2-D solution of the same group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::replace_once;
using torva_test::RunReports;

// The 3-D fixture (1200-mm shafts, pinned heads, linear axial curve) with one
// load case: V = 8000 kN and H = `hy` along Y, `hz` along Z, on the piles at
// (Y, Z) of `heads` and the close-spacing option `option`; `fixed_about_y`
// fixes the heads against bending about Y (they stay pinned in the X-Y plane).
std::string group_3d(const std::vector<std::pair<double, double>>& heads, int option, double hy, double hz,
                     bool fixed_about_y = false) {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  replace_once(input, "2 3 0 0 0 1 0 0 0", "2 3 0 0 0 1 0 " + std::to_string(option) + " 0");
  replace_once(input, "LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nMOMENT ABOUT Y");
  EXPECT_NE(second, std::string::npos);
  input.erase(second, input.find("LOAD COMBINATIONS") - second);
  std::ostringstream load;
  load << "8000.0 " << hy << " " << hz << " 0.0 0.0 0.0 0.0 0.0 0.0";
  replace_once(input, "8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", load.str());
  std::ostringstream rows;
  rows << "ARRANGEMENT OF PILE GROUPS\n" << heads.size() << "\n";
  for (const auto& [y, z] : heads)
    rows << (fixed_about_y ? "1 2" : "1 1") << " 1 0 1 0 0 0 0 1\n0.0 0.0 1.0 1.0 1.0 1.0 0.8\n0.0 " << y << " " << z
         << " 0.0 90.0 0.0 0.0\n";
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  input.replace(from, input.find("PILE GEOMETRY AND PROPERTIES") - from, rows.str());
  return input;
}

// The P-factors of the last reduction-factor table after a solution (the
// rows that follow the "GROUP NO" heading of a table whose title names
// `title`).
std::vector<double> printed_factors(const std::string& results, const std::string& title) {
  const std::size_t table = results.rfind(title);
  if (table == std::string::npos) return {};
  const std::size_t heading = results.find("GROUP NO", table);
  std::istringstream in(results.substr(results.find('\n', heading) + 1));
  std::vector<double> out;
  std::string line;
  std::getline(in, line);  // the blank line under the heading
  while (std::getline(in, line)) {
    std::istringstream row(line);
    int group = 0;
    double p = 0.0, y = 0.0;
    if (!(row >> group >> p >> y)) break;
    out.push_back(p);
  }
  return out;
}

// The cap displacement at the origin of the last TABLE L: `n` values.
std::vector<double> cap_displacement(const std::string& results, int n) {
  const std::size_t at = results.rfind("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  std::vector<double> out;
  if (at == std::string::npos) return out;
  std::istringstream in(results.substr(at));
  std::string line;
  std::getline(in, line);
  while (static_cast<int>(out.size()) < n && std::getline(in, line)) {
    std::istringstream row(line);
    double v = 0.0;
    while (row >> v) out.push_back(v);
  }
  return out;
}

// The pairwise rule written out for a pile moving along +Y, distances in
// diameters: `ahead` is how far the pile stands ahead of the other along the
// movement (negative behind it), `aside` how far it stands to the side.
double pair_factor_by_hand(double ahead, double aside) {
  const double t = std::fabs(ahead), w = std::fabs(aside);
  const double lead = [](double s) { return std::min(1.0, 0.7 * std::pow(s, 0.26)); }(std::hypot(t, w));
  const double trail = [](double s) { return std::min(1.0, 0.48 * std::pow(s, 0.38)); }(std::hypot(t, w));
  const double side = [](double s) { return std::min(1.0, 0.64 * std::pow(s, 0.34)); }(std::hypot(t, w));
  if (t == 0.0) return w > 5.0 ? 1.0 : side;
  if (w == 0.0) return t > 8.0 ? 1.0 : (ahead > 0.0 ? lead : trail);
  if (std::hypot(t, w) > 8.0) return 1.0;
  const double phi = std::atan(w / t);
  const double inline_factor = ahead > 0.0 ? lead : trail;
  return std::min(1.0, std::hypot(side * std::sin(phi), inline_factor * std::cos(phi)));
}

TEST(CloseSpacing3DWholeRun, SquareGroupLoadedAlongYHasTheFactorsOfThePairwiseRule) {
  // A 3 x 3 group at three diameters (3.6 m for the 1.2-m shafts), rows along
  // Y; the cap moves along +Y, so the row at +Y leads.
  const double s = 3.6;
  std::vector<std::pair<double, double>> heads;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) heads.push_back({i * s, j * s});
  for (int option : {1, 2}) {
    SCOPED_TRACE(option);
    const RunReports r = torva_test::run_input(group_3d(heads, option, 600.0, 0.0));
    ASSERT_EQ(r.status, 0) << r.solution_status;
    ASSERT_NE(r.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
    const std::vector<double> printed = printed_factors(r.results, "GROUPS, COMBINED Y AND Z DIRECTIONS");
    ASSERT_EQ(printed.size(), heads.size());
    const std::vector<double> cap = cap_displacement(r.results, 6);
    ASSERT_EQ(cap.size(), 6u);
    EXPECT_GT(cap[1], 0.0);
    for (std::size_t a = 0; a < heads.size(); ++a) {
      double product = 1.0;
      for (std::size_t b = 0; b < heads.size(); ++b)
        if (b != a)
          product *=
              pair_factor_by_hand((heads[a].first - heads[b].first) / 1.2, (heads[a].second - heads[b].second) / 1.2);
      EXPECT_NEAR(printed[a], product, 6e-5) << "pile " << a + 1;
    }
    // The pile that leads the middle row resists more than the one it leads.
    EXPECT_GT(printed[7], printed[4]);
  }
}

// Three piles in a row along Y at two diameters, with their 2-D twin: three
// rows of one pile each. In 3-D their heads are fixed against bending out of
// the plane, which a row of pinned piles would not resist.
std::string twin_2d(std::string input) {
  replace_once(input, "2 3 0 0 0 1 0 1 0", "2 2 0 0 0 1 0 1 0");
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  input.replace(from, input.find("PILE GEOMETRY AND PROPERTIES") - from,
                "ARRANGEMENT OF PILE GROUPS\n3\n"
                "1 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 0.8\n0.0 -2.4 0.0 0.0\n"
                "1 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 0.8\n0.0 0.0 0.0 0.0\n"
                "1 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 0.8\n0.0 2.4 0.0 0.0\n");
  replace_once(input, "GENERATED TORQUE-ROTATION CURVES\n1\n1\n", "");
  return input;
}

TEST(CloseSpacing3DWholeRun, RowInTheXYPlaneMovesAsItsTwoDimensionalTwin) {
  const std::string three = group_3d({{-2.4, 0.0}, {0.0, 0.0}, {2.4, 0.0}}, 1, 600.0, 0.0, true);
  const RunReports r3 = torva_test::run_input(three);
  ASSERT_EQ(r3.status, 0) << r3.solution_status;
  const RunReports r2 = torva_test::run_input(twin_2d(three));
  ASSERT_EQ(r2.status, 0) << r2.solution_status;
  const std::vector<double> f3 = printed_factors(r3.results, "GROUPS, COMBINED Y AND Z DIRECTIONS");
  const std::vector<double> f2 = printed_factors(r2.results, "CLOSELY-SPACED PILE GROUPS\n");
  ASSERT_EQ(f3.size(), 3u);
  ASSERT_EQ(f2.size(), 3u);
  for (int g = 0; g < 3; ++g) EXPECT_DOUBLE_EQ(f3[g], f2[g]) << "group " << g + 1;
  EXPECT_LT(f3[0], f3[2]) << "the trailing pile is the weakest";
  const std::vector<double> u3 = cap_displacement(r3.results, 6);
  const std::vector<double> u2 = cap_displacement(r2.results, 3);
  ASSERT_EQ(u3.size(), 6u);
  ASSERT_EQ(u2.size(), 3u);
  // As for the group without reduction: the two solutions form their tangents
  // with different steps and agree to about 1.0E-3 of the movement.
  EXPECT_NEAR(u3[0], u2[0], 1e-3 * std::fabs(u2[0]));
  EXPECT_NEAR(u3[1], u2[1], 1e-3 * std::fabs(u2[1]));
  EXPECT_NEAR(u3[5], u2[2], 1e-3 * std::fabs(u2[2]) + 1e-12);
  EXPECT_NEAR(u3[2], 0.0, 1e-12);
}

TEST(CloseSpacing3DWholeRun, FactorsFromTheCapMovementAlsoInTwoDimensions) {
  // Option 2 (the factors from the cap movement during the solution) in 3-D
  // and in 2-D: the cap moves along +Y, so both give the factors of option 1,
  // which the echo computes for the load along +Y.
  const std::string three = group_3d({{-2.4, 0.0}, {0.0, 0.0}, {2.4, 0.0}}, 1, 600.0, 0.0, true);
  std::string three_2 = three;
  replace_once(three_2, "2 3 0 0 0 1 0 1 0", "2 3 0 0 0 1 0 2 0");
  std::string two_2 = twin_2d(three);
  replace_once(two_2, "2 2 0 0 0 1 0 1 0", "2 2 0 0 0 1 0 2 0");
  const RunReports r1 = torva_test::run_input(twin_2d(three));
  const RunReports r2 = torva_test::run_input(two_2);
  const RunReports r3 = torva_test::run_input(three_2);
  for (const RunReports* r : {&r1, &r2, &r3}) ASSERT_EQ(r->status, 0) << r->solution_status;
  const std::vector<double> f1 = printed_factors(r1.results, "CLOSELY-SPACED PILE GROUPS\n");
  const std::vector<double> f2 = printed_factors(r2.results, "CLOSELY-SPACED PILE GROUPS\n");
  const std::vector<double> f3 = printed_factors(r3.results, "GROUPS, COMBINED Y AND Z DIRECTIONS");
  ASSERT_EQ(f1.size(), 3u);
  EXPECT_EQ(f2, f1);
  EXPECT_EQ(f3, f1);
  EXPECT_LT(f1[0], 1.0);
  EXPECT_EQ(cap_displacement(r2.results, 3), cap_displacement(r1.results, 3));
}

// The pile-head forces in global axes (FOR. X to MOM Z) of every pile group
// of the last TABLE M.
std::vector<std::vector<double>> head_forces(const std::string& results) {
  std::vector<std::vector<double>> out;
  for (std::size_t at = results.find("FOR. X", results.rfind("* TABLE M *")); at != std::string::npos;
       at = results.find("FOR. X", at + 1)) {
    std::istringstream row(results.substr(results.find('\n', at) + 1));
    std::vector<double> v(6);
    for (double& x : v) row >> x;
    out.push_back(v);
  }
  return out;
}

TEST(CloseSpacing3DWholeRun, ATorqueOnACloseGroupCompletesAndBalancesAtEveryIncrement) {
  // Four shafts at three diameters under 8000 kN and a torque of 1500 kN-m,
  // the factors from the cap movement (options 1 and 2). The cap barely
  // translates, so the senses of its movement flip from one iteration to the
  // next: the factors are held at those of the last converged state, and the
  // run completes at every first increment. The pile heads then carry the
  // torque: the moments about X plus the lateral forces times their arms
  // give it back, and the lateral forces sum to nothing.
  const std::vector<std::pair<double, double>> heads = {{-1.8, -1.8}, {1.8, -1.8}, {-1.8, 1.8}, {1.8, 1.8}};
  for (int option : {1, 2})
    for (const char* increment : {"1.0", "0.25", "0.05"}) {
      SCOPED_TRACE(std::to_string(option) + " " + increment);
      std::string input = group_3d(heads, option, 0.0, 0.0);
      replace_once(input, "8000.0 0 0 0.0 0.0 0.0 ", "8000.0 0 0 0.0 0.0 1500.0 ");
      replace_once(input, "1.0E-5 1.0E-6 1.0 0.01", std::string("1.0E-5 1.0E-6 ") + increment + " 0.01");
      replace_once(input, "\n0 1 1.0 0 0.0 0.0 0 0 0\n", "\n1 1 1.0 0 0.0 0.0 0 0 0\n");  // the pile heads printed
      const RunReports r = torva_test::run_input(input);
      ASSERT_EQ(r.status, 0) << r.solution_status;
      ASSERT_NE(r.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
      const std::vector<std::vector<double>> f = head_forces(r.results);
      ASSERT_EQ(f.size(), heads.size());
      double fx = 0.0, fy = 0.0, fz = 0.0, mx = 0.0;
      for (std::size_t k = 0; k < heads.size(); ++k) {
        fx += f[k][0];
        fy += f[k][1];
        fz += f[k][2];
        mx += f[k][3] + heads[k].first * f[k][2] - heads[k].second * f[k][1];
      }
      // Five printed digits a value.
      EXPECT_NEAR(fx, 8000.0, 0.5);
      EXPECT_NEAR(fy, 0.0, 0.05);
      EXPECT_NEAR(fz, 0.0, 0.05);
      EXPECT_NEAR(mx, 1500.0, 0.5);
      const std::vector<double> printed = printed_factors(r.results, "GROUPS, COMBINED Y AND Z DIRECTIONS");
      ASSERT_EQ(printed.size(), heads.size());
      for (double p : printed) {
        EXPECT_GT(p, 0.5);
        EXPECT_LE(p, 1.0);
      }
    }
}

}  // namespace
