// A whole 3-D run of a rigid cap on piles turned about their own axes
// (THETA not 0), two of them battered, checked against the rigid-cap
// equations assembled and solved here.
//
// The fixture's four piles have pinned heads at the cap's level (no head
// moment, no torsion), a linear load-settlement curve (axial stiffness
// ka = 40000 kN / 0.4 m = 1.0E5 kN/m) and a linear soil (elastic subgrade,
// no limit), and a section twice as stiff about one axis as the other
// (moments of inertia 1.0179E11 and 2.5E10 mm4), so that a pile resists a
// head movement along its axis 2 with k2 and along its axis 3 with k3 < k2:
// its head force in pile axes is (ka p1, k2 p2, k3 p3, 0, 0, 0) for the head
// movement p in pile axes. k2 and k3 are measured on the same piles standing
// vertical and not turned (pile axes = cap axes), under a horizontal load
// along Y and along Z.
//
// The pile axes in cap axes (X vertical): axis 1 along the pile, at the
// inclination beta from the horizontal and the azimuth alpha from Y towards
// Z; before the turn, axis 2 lies in the vertical plane of the pile, across
// it, and axis 3 is horizontal; THETA turns them about axis 1, from axis 2
// towards axis 3. With Q = (e1 e2 e3) and the head at r, the head moves by
// d = u + w x r for the cap movement (u, w) at the origin, and the cap
// stiffness is the sum over the piles of
//   [Q k Q^T, Q k Q^T R^T; R Q k Q^T, R Q k Q^T R^T], k = diag(ka, k2, k3),
// R the matrix of r x. The cap movement solves K (u, w) = P.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::RunReports;
using torva_test::table_l_3d;
using Vec3 = std::array<double, 3>;
using Vec6 = std::array<double, 6>;
using Mat6 = std::array<Vec6, 6>;

constexpr double kPi = 3.141592653589793;
constexpr double kAxial = 1.0e5;

struct Pile {
  Vec3 r;                     // head position X, Y, Z
  double alpha, beta, theta;  // degrees
};
// As in the fixture.
const Pile kPiles[4] = {{{0.0, -1.8, -1.2}, 0.0, 90.0, 30.0},
                        {{0.0, 1.8, -1.2}, 0.0, 90.0, -45.0},
                        {{0.0, -1.8, 1.2}, 30.0, 75.0, 60.0},
                        {{0.0, 1.8, 1.2}, -120.0, 80.0, 20.0}};
// Cap load in cap axes: forces X, Y, Z, moments about X, Y, Z.
const Vec6 kLoad = {1000.0, 300.0, -200.0, 150.0, 400.0, -250.0};

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The pile axes e1, e2, e3 in cap axes, as described above.
std::array<Vec3, 3> pile_axes(const Pile& p) {
  const double a = p.alpha * kPi / 180.0, b = p.beta * kPi / 180.0, t = p.theta * kPi / 180.0;
  const Vec3 e1 = {std::sin(b), std::cos(a) * std::cos(b), std::sin(a) * std::cos(b)};
  const Vec3 horizontal = {0.0, -std::sin(a), std::cos(a)};
  const Vec3 across = cross(horizontal, e1);  // in the vertical plane of the pile, across it
  Vec3 e2, e3;
  for (int i = 0; i < 3; ++i) {
    e2[i] = std::cos(t) * across[i] + std::sin(t) * horizontal[i];
    e3[i] = -std::sin(t) * across[i] + std::cos(t) * horizontal[i];
  }
  return {e1, e2, e3};
}

// The head movement of a pile for the cap movement c at the origin.
Vec3 head_movement(const Pile& p, const Vec6& c) {
  const Vec3 w = {c[3], c[4], c[5]};
  const Vec3 turn = cross(w, p.r);
  return {c[0] + turn[0], c[1] + turn[1], c[2] + turn[2]};
}

// The force of the pile on its head in cap axes, and its moment about the
// origin, for the cap movement c: Q k Q^T d and r x that force.
Vec6 pile_force_at_origin(const Pile& p, const Vec3& k, const Vec6& c) {
  const auto e = pile_axes(p);
  const Vec3 d = head_movement(p, c);
  Vec3 f = {0.0, 0.0, 0.0};
  for (int a = 0; a < 3; ++a) {
    const double local = k[a] * dot(e[a], d);
    for (int i = 0; i < 3; ++i) f[i] += e[a][i] * local;
  }
  const Vec3 m = cross(p.r, f);
  return {f[0], f[1], f[2], m[0], m[1], m[2]};
}

// The cap movement under kLoad: the stiffness column by column from unit
// movements, then Gaussian elimination with partial pivoting.
Vec6 cap_movement(const Vec3& k) {
  Mat6 m{};
  for (int j = 0; j < 6; ++j) {
    Vec6 unit{};
    unit[j] = 1.0;
    for (const Pile& p : kPiles) {
      const Vec6 f = pile_force_at_origin(p, k, unit);
      for (int i = 0; i < 6; ++i) m[i][j] += f[i];
    }
  }
  Vec6 rhs = kLoad;
  for (int c = 0; c < 6; ++c) {
    int best = c;
    for (int r = c + 1; r < 6; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[best][c])) best = r;
    std::swap(m[c], m[best]);
    std::swap(rhs[c], rhs[best]);
    for (int r = c + 1; r < 6; ++r) {
      const double f = m[r][c] / m[c][c];
      for (int j = c; j < 6; ++j) m[r][j] -= f * m[c][j];
      rhs[r] -= f * rhs[c];
    }
  }
  Vec6 u{};
  for (int r = 5; r >= 0; --r) {
    double s = rhs[r];
    for (int j = r + 1; j < 6; ++j) s -= m[r][j] * u[j];
    u[r] = s / m[r][r];
  }
  return u;
}

// The pile-top reactions in cap axes of every pile of the results plot file
// (the first six numbers after the global head movement).
std::vector<Vec6> pile_top_forces(const std::string& plot) {
  std::vector<std::string> lines;
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<Vec6> out;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k].find("* PILE TOP DISP. AND REACT. GLOBAL") == std::string::npos) continue;
    std::istringstream row(lines[k + 1]);
    double v[12] = {};
    int got = 0;
    while (got < 12 && row >> v[got]) ++got;
    if (got < 12) break;
    out.push_back({v[6], v[7], v[8], v[9], v[10], v[11]});
  }
  return out;
}

// The fixture's piles standing vertical and not turned, under a horizontal
// load H along Y, then along Z: k2 = H / (4 uY), k3 = H / (4 uZ).
Vec3 measured_stiffness() {
  using torva_test::replace_once;
  std::string input = torva_test::fixture_text("input/rotated-pinned-piles-3d.inp");
  for (const char* row : {"0.0 -1.8 -1.2 0.0 90.0 30.0 0.0", "0.0 1.8 -1.2 0.0 90.0 -45.0 0.0",
                          "0.0 -1.8 1.2 30.0 75.0 60.0 0.0", "0.0 1.8 1.2 -120.0 80.0 20.0 0.0"}) {
    std::string upright = row;
    const std::size_t angles = upright.find(' ', upright.find(' ', upright.find(' ') + 1) + 1);
    upright = upright.substr(0, angles) + " 0.0 90.0 0.0 0.0";
    replace_once(input, row, upright);
  }
  const std::size_t first = input.find("0 0 0 1 1 100 100");
  const std::size_t end = input.find("LOAD COMBINATIONS");
  std::string one_case = input.substr(first, end - first);
  replace_once(one_case, "1000.0 300.0 -250.0 -200.0 400.0 150.0 0.0 0.0 0.0", "0.0 400.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  std::string other = one_case;
  replace_once(other, "0.0 400.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0.0 0.0 0.0 400.0 0.0 0.0 0.0 0.0 0.0");
  input.replace(first, end - first, one_case + other);
  replace_once(input, "LOAD CASES\n1 0 0 0 0\n", "LOAD CASES\n2 0 0 0 0\n");
  const RunReports r = torva_test::run_input(input);
  EXPECT_EQ(r.status, 0) << r.solution_status;
  const auto caps = table_l_3d(r.results);
  EXPECT_EQ(caps.size(), 2u);
  if (caps.size() != 2u) return {kAxial, 0.0, 0.0};
  // Only the load's own direction moves.
  for (int c = 0; c < 2; ++c)
    for (int d = 0; d < 6; ++d)
      if (d != c + 1) {
        EXPECT_NEAR(caps[c].u[d], 0.0, 1.0e-9) << "case " << c + 1 << ", component " << d + 1;
      }
  return {kAxial, 400.0 / (4.0 * caps[0].u[1]), 400.0 / (4.0 * caps[1].u[2])};
}

TEST(RotatedPiles3DWholeRun, CapMovementAndPileForcesAsTheRigidCapEquations) {
  const Vec3 k = measured_stiffness();
  // The section's two stiffnesses differ, or a turn of the piles would not show.
  ASSERT_GT(k[1], 1.2 * k[2]);
  ASSERT_GT(k[2], 0.0);

  const RunReports r = torva_test::run_input(torva_test::fixture_text("input/rotated-pinned-piles-3d.inp"));
  ASSERT_EQ(r.status, 0) << r.solution_status;
  EXPECT_NE(r.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
  const auto caps = table_l_3d(r.results);
  ASSERT_EQ(caps.size(), 1u);
  const Vec6 expected = cap_movement(k);
  // The reference piles carry no axial force; the turned ones carry a few
  // hundred kN, which softens them laterally by about 2.0E-4: the tolerance
  // is 1.0E-3 of the largest translation and of the largest rotation.
  const double translations = std::max({std::fabs(expected[0]), std::fabs(expected[1]), std::fabs(expected[2])});
  const double rotations = std::max({std::fabs(expected[3]), std::fabs(expected[4]), std::fabs(expected[5])});
  for (int d = 0; d < 6; ++d) {
    EXPECT_NEAR(caps[0].u[d], expected[d], 1.0e-3 * (d < 3 ? translations : rotations)) << "component " << d + 1;
  }

  // Every pile's head force in cap axes (its moments are 0: pinned heads, no
  // torsion), from the expected cap movement; and they add up to the load.
  const std::vector<Vec6> forces = pile_top_forces(r.results_plot);
  ASSERT_EQ(forces.size(), 4u);
  Vec6 sum{};
  for (int i = 0; i < 4; ++i) {
    const Vec6 f = pile_force_at_origin(kPiles[i], k, expected);
    const double size = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (int d = 0; d < 3; ++d) {
      EXPECT_NEAR(forces[i][d], f[d], 1.0e-3 * size) << "pile " << i + 1 << ", force " << d + 1;
      EXPECT_NEAR(forces[i][d + 3], 0.0, 1.0e-9) << "pile " << i + 1 << ", moment " << d + 1;
    }
    const Vec3 force = {forces[i][0], forces[i][1], forces[i][2]};
    const Vec3 moment = cross(kPiles[i].r, force);
    for (int d = 0; d < 3; ++d) {
      sum[d] += force[d];
      sum[d + 3] += moment[d];
    }
  }
  for (int d = 0; d < 6; ++d) {
    EXPECT_NEAR(sum[d], kLoad[d], 1.0e-4 * std::fabs(kLoad[d])) << "equilibrium, component " << d + 1;
  }
}

}  // namespace
