// Whole 2-D runs through the real pile solvers, checked in TABLE L of the
// results file against hand calculations.
//
// Four identical vertical piles with pinned heads at X = 0 and Y = -15, -5,
// 5, 15 ft, on the linear user load-settlement curve k = 100000 lb/in, with
// the axial load factor 0.8 (axial stiffness 0.8 k per pile):
// - a vertical load V = 400000 lb settles V / (4 * 0.8 k) = 1.25 in;
// - a moment M = 1.0E7 lb-in rotates the cap M / (0.8 k * sum y^2), with
//   sum y^2 = 2 (180^2 + 60^2) = 72000 in^2: 1.7361111E-3 rad. The heads lie
//   at the cap origin's level and are pinned, so the rotation moves them only
//   along their axes and the laterally loaded piles carry nothing.
// Both are linear: the first iteration lands on the solution and the second
// confirms it.
//
// Fixed-head piles on an elastic subgrade (p = k b y) against the cap
// stiffness assembled by hand from the semi-infinite beam's head stiffness:
// lateral 4 EI b^3, coupling 2 EI b^2, rotation 2 EI b (b = (k D / 4 EI)^1/4),
// transformed to the cap for a vertical and a battered row.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace {

using torva_test::names_file_name;
using torva_test::read_lines;
using torva_test::ScratchDir;

constexpr int kResults = 7, kSolutionStatus = 11;

struct CapResult {
  double vertical = 0.0, horizontal = 0.0, rotation = 0.0;
  int iterations = -1;
};

// The cap displacement and the iteration count of every TABLE L of a results file.
std::vector<CapResult> table_l(const std::vector<std::string>& lines) {
  std::vector<CapResult> out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") == std::string::npos) continue;
    CapResult r;
    for (std::size_t j = k + 1; j < lines.size(); ++j) {
      std::istringstream in(lines[j]);
      if (in >> r.vertical >> r.horizontal >> r.rotation) break;
    }
    for (std::size_t j = k + 1; j < lines.size() && r.iterations < 0; ++j) {
      const std::string key = "NUMBER OF ITERATIONS =";
      const std::size_t at = lines[j].find(key);
      if (at != std::string::npos) r.iterations = std::stoi(lines[j].substr(at + key.size()));
    }
    out.push_back(r);
  }
  return out;
}

TEST(RigidCapWholeRun, LinearAxialPilesSettleAndRotateAsByHand) {
  ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(names_file_name(5), torva_test::fixture_text("input/rigid-cap-linear-axial.inp"));
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const std::vector<CapResult> caps = table_l(read_lines(names_file_name(kResults)));
  ASSERT_EQ(caps.size(), 2u);
  const double k = 0.8 * 100000.0;
  // The results file prints 6 significant digits.
  EXPECT_NEAR(caps[0].vertical, 400000.0 / (4.0 * k), 1e-5 * 1.25);
  EXPECT_NEAR(caps[0].horizontal, 0.0, 1e-12);
  EXPECT_NEAR(caps[0].rotation, 0.0, 1e-12);
  EXPECT_EQ(caps[0].iterations, 2);
  const double theta = 1.0e7 / (k * 2.0 * (180.0 * 180.0 + 60.0 * 60.0));
  EXPECT_NEAR(std::fabs(caps[1].rotation), theta, 1e-5 * theta);
  EXPECT_NEAR(caps[1].vertical, 0.0, 1e-12);
  EXPECT_NEAR(caps[1].horizontal, 0.0, 1e-12);
  EXPECT_EQ(caps[1].iterations, 2);
  int completed = 0;
  for (const std::string& line : read_lines(names_file_name(kSolutionStatus)))
    if (line == "    1 ANALYSIS COMPLETED") ++completed;
  EXPECT_EQ(completed, 2);
}

// The pile head stiffness in pile axes (axial, lateral, rotation) of a
// fixed-head semi-infinite elastic pile, carried to the cap freedoms (vertical,
// horizontal, rotation at the origin) of a head at X = 0, Y = y with the
// batter angle a: K += n T^t Kp T, with T the head movement in pile axes per
// cap movement, a = c v + s h - y c t, l = -s v + c h + y s t, r = t.
using Mat = std::array<std::array<double, 3>, 3>;
void add_pile(Mat& k, double n, double y, double a, double ka, double kl, double kc, double kr) {
  const double c = std::cos(a), s = std::sin(a);
  const double t[3][3] = {{c, s, -y * c}, {-s, c, y * s}, {0.0, 0.0, 1.0}};
  const double kp[3][3] = {{ka, 0.0, 0.0}, {0.0, kl, kc}, {0.0, kc, kr}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) k[i][j] += n * t[p][i] * kp[p][q] * t[q][j];
}

std::array<double, 3> solve3(const Mat& k, const std::array<double, 3>& f) {
  const double det = k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1]) -
                     k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0]) +
                     k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
  std::array<double, 3> u{};
  for (int c = 0; c < 3; ++c) {  // Cramer's rule
    Mat m = k;
    for (int r = 0; r < 3; ++r) m[r][c] = f[r];
    u[c] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
           det;
  }
  return u;
}

// TABLE L of the elastic-subgrade fixture with piles of the given length (ft), 100 increments.
CapResult elastic_run(int length_ft) {
  ScratchDir dir;
  std::string input = torva_test::fixture_text("input/hetenyi-fixed-head.inp");
  const std::string l = std::to_string(length_ft) + ".0 1\n";
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n100 60.0 1\n", "\n100 " + l},
                                 std::pair<std::string, std::string>{"\n0.0 60.0 1\n", "\n0.0 " + l}}) {
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) input.replace(at, from.size(), to);
  }
  torva_test::write_names_file();
  torva_test::write_file(names_file_name(5), input);
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const std::vector<CapResult> caps = table_l(read_lines(names_file_name(kResults)));
  EXPECT_EQ(caps.size(), 1u);
  return caps.empty() ? CapResult{} : caps[0];
}

TEST(RigidCapWholeRun, FixedHeadPilesOnElasticSubgradeMatchTheHandStiffness) {
  // 16-in piles, EI = 4.415E6 * 5461.3 lb-in2, k = 500 lb/in3; two piles per
  // row, a vertical row at Y = -3 ft and a row battered 14.04 deg at Y = 3 ft,
  // axial 200000 lb/in; a horizontal load of 20000 lb.
  const double ei = 4.415e6 * 5461.3, b = std::pow(500.0 * 16.0 / (4.0 * ei), 0.25);
  const double ka = 200000.0, kl = 4.0 * ei * b * b * b, kc = 2.0 * ei * b * b, kr = 2.0 * ei * b;
  const double pi = std::acos(-1.0);
  Mat k{};
  add_pile(k, 2.0, -36.0, 0.0, ka, kl, kc, kr);
  add_pile(k, 2.0, 36.0, 14.04 * pi / 180.0, ka, kl, kc, kr);
  const std::array<double, 3> hand = solve3(k, {0.0, 20000.0, 0.0});
  // The finite-difference pile converges at first order in the increment
  // (b h = 0.12 at 60 ft, 0.06 at 30 ft, both long piles: b L >= 6): each
  // run lies within 12 % of the hand values, on the soft side, and the
  // extrapolation to a zero increment, 2 u(h/2) - u(h), within 1.5 %.
  const CapResult coarse = elastic_run(60), fine = elastic_run(30);
  const double run_coarse[3] = {coarse.vertical, coarse.horizontal, coarse.rotation};
  const double run_fine[3] = {fine.vertical, fine.horizontal, fine.rotation};
  // Translations are measured against the horizontal movement (the small
  // vertical one is a difference of the two rows' shares).
  const double scale[3] = {std::fabs(hand[1]), std::fabs(hand[1]), std::fabs(hand[2])};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(run_coarse[i], hand[i], 0.12 * scale[i]) << "component " << i + 1;
    EXPECT_NEAR(run_fine[i], hand[i], 0.06 * scale[i]) << "component " << i + 1;
    EXPECT_NEAR(2.0 * run_fine[i] - run_coarse[i], hand[i], 0.015 * scale[i]) << "component " << i + 1;
  }
  EXPECT_GT(std::fabs(run_coarse[1] - hand[1]), std::fabs(run_fine[1] - hand[1])) << "the finer pile is closer";
  EXPECT_GT(hand[0], 0.0) << "the battered row lifts the cap's origin";
  EXPECT_LT(hand[2], 0.0);
}

}  // namespace
