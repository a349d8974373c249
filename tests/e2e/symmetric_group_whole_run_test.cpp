// Symmetric pile groups under a pure vertical load, whole runs with the
// default cap tolerances (no alternative tolerances): the cap must settle
// without turning, in a few iterations per load step.
//
// The rotation of such a cap is zero by symmetry. Summed in pile order, the
// reactions of mirror piles leave round-off, and the central difference over
// the rotation step (1.0E-8 rad) turns that round-off into a coupling of
// vertical force and rotation, so the first iteration of a step turned the
// cap by up to 1.0E-9 rad; the relative change of a rotation that is only
// round-off never settles. The reactions and the assembled tangent are now
// exact sums rounded once, and the convergence test treats a kind of cap
// movement that is round-off beside the other as converged.
//
// Hand values for linear axial curves: settlement = load / (number of piles x
// axial spring stiffness); the fixtures' user curve gives k = 100000 lb/in
// (2-D) or 100000 kN/m (3-D), times the axial load factor 0.8.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::RunReports;

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  int found = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++found;
  }
  EXPECT_GT(found, 0) << from;
}

// The iterations of every load step, and the total rotation of the step
// after every iteration, from the run-time log.
struct Iterations {
  std::vector<int> per_step;
  std::vector<double> tot_rot;
};

Iterations iterations(const std::vector<std::string>& runtime) {
  Iterations it;
  for (const std::string& line : runtime) {
    if (line.rfind("     STEP ", 0) == 0) it.per_step.push_back(0);
    if (line.rfind("     ITERATION ", 0) == 0 && !it.per_step.empty()) ++it.per_step.back();
    const std::size_t at = line.find("TotRot ");
    if (at != std::string::npos) it.tot_rot.push_back(std::stod(line.substr(at + 7)));
  }
  return it;
}

// The numbers of the first row after the TABLE L heading of the cap
// displacement that holds `n` of them (2-D: 3; 3-D: 3 translations, then 3
// rotations on the next row).
std::vector<double> cap_displacement(const std::string& results, int rows) {
  std::istringstream in(results);
  std::vector<double> u;
  bool after = false;
  for (std::string line; std::getline(in, line) && static_cast<int>(u.size()) < 3 * rows;) {
    if (line.find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") != std::string::npos) after = true;
    if (!after) continue;
    std::istringstream row(line);
    double v[3];
    if (row >> v[0] >> v[1] >> v[2]) u.insert(u.end(), v, v + 3);
  }
  return u;
}

void expect_completed_in_few_iterations(const RunReports& r, int steps, int most) {
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
  const Iterations it = iterations(r.runtime);
  EXPECT_EQ(static_cast<int>(it.per_step.size()), steps) << "no step failed";
  for (int n : it.per_step) EXPECT_LE(n, most);
}

// The 2-D fixture of four pinned piles on the linear curve (heads at Y = -15,
// -5, 5, 15 ft), one case of 800 kips in steps of 0.25; `close` moves the
// heads to Y = -0.3, -0.1, 0.1, 0.3 ft, where the round-off rotation was
// largest (the coupling divides by the sum of y^2).
std::string linear_2d(bool close) {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial.inp");
  const std::size_t second = input.find("0 0 1 1 1 100 100\n1.0E-5 1.0E-5 1.0 0.01\nMOMENT");
  EXPECT_NE(second, std::string::npos);
  if (second != std::string::npos) input.erase(second, input.find("LOAD COMBINATIONS") - second);
  replace_all(input, "LOAD CASES\n2 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  replace_all(input, "\n1.0E-5 1.0E-5 1.0 0.01\n", "\n1.0E-5 1.0E-5 0.25 0.01\n");
  replace_all(input, "\n400000.0 0.0 0.0 ", "\n800000.0 0.0 0.0 ");
  if (close) {
    replace_all(input, "\n0.0 -15.0 0.0 2.0\n", "\n0.0 -0.3 0.0 2.0\n");
    replace_all(input, "\n0.0 -5.0 0.0 2.0\n", "\n0.0 -0.1 0.0 2.0\n");
    replace_all(input, "\n0.0 5.0 0.0 2.0\n", "\n0.0 0.1 0.0 2.0\n");
    replace_all(input, "\n0.0 15.0 0.0 2.0\n", "\n0.0 0.3 0.0 2.0\n");
  }
  return input;
}

TEST(SymmetricGroupWholeRun, LinearPilesIn2DSettleAsByHandWithoutTurning) {
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "heads close to the origin" : "heads at 5 and 15 ft");
    const RunReports r = torva_test::run_input(linear_2d(close));
    // Linear: each step lands on its solution in the first iteration and the
    // second confirms it.
    expect_completed_in_few_iterations(r, 4, 2);
    for (double rot : iterations(r.runtime).tot_rot) EXPECT_EQ(rot, 0.0) << "the cap never turns";
    const std::vector<double> u = cap_displacement(r.results, 1);
    ASSERT_EQ(u.size(), 3u);
    const double settlement = 800000.0 / (4.0 * 0.8 * 100000.0);  // 2.5 in
    EXPECT_NEAR(u[0], settlement, 1e-5 * settlement);             // 6 significant digits printed
    EXPECT_EQ(u[1], 0.0);
    EXPECT_EQ(u[2], 0.0);
  }
}

// The 3-D fixture's shafts replaced by a symmetric 3 x 3 group at Y = -2.3,
// 0, 2.3 m and Z = -1.7, 0, 1.7 m, pinned, on the linear curve; a vertical
// load of 8000 kN in steps of 0.25.
std::string linear_3d_nine() {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nMOMENT ABOUT Y");
  EXPECT_NE(second, std::string::npos);
  if (second != std::string::npos) input.erase(second, input.find("LOAD COMBINATIONS") - second);
  replace_all(input, "LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  replace_all(input, "\n1.0E-5 1.0E-6 1.0 0.01\n", "\n1.0E-5 1.0E-6 0.25 0.01\n");
  std::string rows = "ARRANGEMENT OF PILE GROUPS\n9\n";
  for (const char* z : {"-1.7", "0.0", "1.7"})
    for (const char* y : {"-2.3", "0.0", "2.3"})
      rows +=
          std::string("1 1 1 0 1 0 0 0 0 1\n0.0 0.0 1.0 1.0 1.0 1.0 0.8\n0.0 ") + y + " " + z + " 0.0 90.0 0.0 0.0\n";
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  input.replace(from, input.find("PILE GEOMETRY AND PROPERTIES") - from, rows);
  return input;
}

TEST(SymmetricGroupWholeRun, LinearShaftsIn3DSettleAsByHandWithoutTurning) {
  const RunReports r = torva_test::run_input(linear_3d_nine());
  expect_completed_in_few_iterations(r, 4, 2);
  // What is left of a rotation comes from the axes of the shafts, which a
  // right angle in radians leaves 6.1E-17 off the vertical: far below the
  // 1.0E-18 rad that the sums in pile order made.
  for (double rot : iterations(r.runtime).tot_rot) EXPECT_LE(rot, 1.0e-24);
  const std::vector<double> u = cap_displacement(r.results, 2);
  ASSERT_EQ(u.size(), 6u);
  const double settlement = 8000.0 / (9.0 * 0.8 * 100000.0);
  EXPECT_NEAR(u[0], settlement, 1e-5 * settlement);
  for (int k = 1; k < 6; ++k) EXPECT_NEAR(u[k], 0.0, 1e-12) << "component " << k + 1;
}

// Four fixed-head 16-in concrete piles 60 ft long in soft clay over sand
// (the soil of the 2-D example), at Y = -7.5, -2.5, 2.5, 7.5 ft, on generated
// load-settlement curves, 800 kips in steps of 0.25: every step converges in
// a few iterations and the cap only settles.
TEST(SymmetricGroupWholeRun, NonlinearBentSettlesInAFewIterationsPerStep) {
  const RunReports r = torva_test::run_input(torva_test::fixture_text("input/symmetric-bent-vertical-load.inp"));
  expect_completed_in_few_iterations(r, 4, 4);
  for (double rot : iterations(r.runtime).tot_rot) EXPECT_EQ(rot, 0.0);
  const std::vector<double> u = cap_displacement(r.results, 1);
  ASSERT_EQ(u.size(), 3u);
  EXPECT_GT(u[0], 0.0);
  EXPECT_EQ(u[1], 0.0);
  EXPECT_EQ(u[2], 0.0);
}

}  // namespace
