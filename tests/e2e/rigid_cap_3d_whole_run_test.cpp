// Whole 3-D runs through the real pile solvers, checked in the 3-D TABLE L
// of the results file.
//
// Four identical vertical shafts with pinned heads at the cap origin's level,
// Y = ±1.8 m and Z = ±1.2 m, on the linear user load-settlement curve
// k = 40000 kN / 0.4 m = 1.0E5 kN/m, with the axial load factor 0.8 (axial
// stiffness 0.8 k per shaft):
// - a vertical load V = 8000 kN settles V / (4 * 0.8 k) = 0.025 m;
// - a moment about Y, M = 600 kN-m, rotates the cap M / (0.8 k * sum z^2)
//   with sum z^2 = 4 * 1.2^2 = 5.76 m^2: 1.3020833E-3 rad;
// - a moment about Z, M = 900 kN-m, rotates it M / (0.8 k * sum y^2) with
//   sum y^2 = 4 * 1.8^2 = 12.96 m^2: 8.6805556E-4 rad.
// The heads are pinned and at the origin's level, so these rotations move
// them only along their axes and the laterally loaded shafts carry nothing.
//
// The same group as two rows of two piles in 2-D, under a vertical and a
// horizontal load along Y, must give the cap displacement of the 3-D run.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::Cap3D;
using torva_test::RunReports;
using torva_test::table_l_3d;

// Every load case of the fixture with the first load increment `increment`.
std::string with_increment(const std::string& increment) {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  const std::string from = "\n1.0E-5 1.0E-6 1.0 0.01\n";
  const std::string to = "\n1.0E-5 1.0E-6 " + increment + " 0.01\n";
  for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at + to.size()))
    input.replace(at, from.size(), to);
  return input;
}

// TABLE L of the three load cases against the hand values above.
void check_hand_values(const RunReports& r) {
  ASSERT_EQ(r.status, 0);
  const std::vector<Cap3D> caps = table_l_3d(r.results);
  ASSERT_EQ(caps.size(), 3u);
  const double k = 0.8 * 1.0e5;
  struct Expected {
    const char* what;
    int dof;  // 0-based component that moves
    double value;
  };
  const Expected expected[] = {
      {"vertical load", 0, 8000.0 / (4.0 * k)},
      {"moment about Y", 4, 600.0 / (k * 4.0 * 1.2 * 1.2)},
      {"moment about Z", 5, 900.0 / (k * 4.0 * 1.8 * 1.8)},
  };
  for (int c = 0; c < 3; ++c) {
    const Expected& e = expected[c];
    // The results file prints 6 significant digits.
    EXPECT_NEAR(std::fabs(caps[c].u[e.dof]), e.value, 1e-5 * e.value) << e.what;
    for (int d = 0; d < 6; ++d)
      if (d != e.dof) {
        EXPECT_NEAR(caps[c].u[d], 0.0, 1e-12) << e.what << ", component " << d + 1;
      }
    EXPECT_EQ(caps[c].iterations, 2) << e.what << ": linear, so the second iteration confirms the first";
  }
  std::size_t completed = 0;
  for (std::size_t at = r.solution_status.find("    1 ANALYSIS COMPLETED"); at != std::string::npos;
       at = r.solution_status.find("    1 ANALYSIS COMPLETED", at + 1))
    ++completed;
  EXPECT_EQ(completed, 3u);
}

TEST(RigidCap3DWholeRun, LinearAxialShaftsSettleAndRotateAsByHand) {
  // One step, steps of 0.3 that land exactly on the full load, and a first
  // increment above 1 (one step of the full load): the same cap.
  for (const char* increment : {"1.0", "0.3", "1.5"}) {
    SCOPED_TRACE(increment);
    check_hand_values(torva_test::run_input(with_increment(increment)));
  }
}

// The vertical case alone, 192000 kN in steps of 0.25: the four shafts carry
// at most 4 * 0.8 * 40000 = 128000 kN (beyond the curve's end they carry
// nothing), 2/3 of the load. Steps 0.25 and 0.5 converge, 0.75 fails; the
// halved increments reach 0.625 and 0.65625, fail at 0.6875 and 0.671875,
// and the next increment (0.0078125) is below the minimum 0.01: the stepping
// ends at 65.625 % and names the limit. Traced on from there, the path rises
// to the curve's end and no further: the solution stands at 2/3 of the load,
// 66.67 %, with the settlement of the curve's end, 2/3 * 192000 / (4 * 0.8 k)
// = 0.4 m.
TEST(RigidCap3DWholeRun, LoadBeyondTheShaftsCapacityGivesAPartialSolution) {
  std::string input = with_increment("0.25");
  const std::string cases = "LOAD CASES\n3 0 0 0 0\n";
  input.replace(input.find(cases), cases.size(), "LOAD CASES\n1 0 0 0 0\n");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n1.0E-5 1.0E-6 0.25 0.01\nMOMENT ABOUT Y");
  ASSERT_NE(second, std::string::npos);
  input.erase(second, input.find("LOAD COMBINATIONS") - second);
  const std::string from = "8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
  input.replace(input.find(from), from.size(), "192000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  const RunReports r = torva_test::run_input(input);
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.solution_status.find("    2 SOLUTION AT    66.67 % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"),
            std::string::npos)
      << r.solution_status;
  EXPECT_NE(r.results.find("RESULTS ARE FOR    66.67% OF THE TOTAL LOAD"), std::string::npos);
  const std::vector<Cap3D> caps = table_l_3d(r.results);
  ASSERT_EQ(caps.size(), 1u);
  const double settlement = 2.0 / 3.0 * 192000.0 / (4.0 * 0.8 * 1.0e5);
  EXPECT_NEAR(caps[0].u[0], settlement, 1e-5 * settlement);
}

// The 3-D fixture with its load cases replaced by one vertical and horizontal
// (along Y) load, and its 2-D twin: two rows of two piles at Y = ±1.8 m.
std::string symmetric_3d() {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  auto replace = [&input](const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) input.replace(at, from.size(), to);
  };
  replace("LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nMOMENT ABOUT Y");
  const std::size_t end = input.find("LOAD COMBINATIONS");
  EXPECT_NE(second, std::string::npos);
  if (second != std::string::npos) input.erase(second, end - second);
  replace("8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "8000.0 300.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  return input;
}

std::string twin_2d(std::string input) {
  auto replace = [&input](const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) input.replace(at, from.size(), to);
  };
  replace("2 3 0 0 0 1 0", "2 2 0 0 0 1 0");
  // Load: vertical, horizontal, moment.
  replace("8000.0 300.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "8000.0 300.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  const std::size_t to = input.find("PILE GEOMETRY AND PROPERTIES");
  input.replace(from, to - from,
                "ARRANGEMENT OF PILE GROUPS\n2\n"
                "1 2 1 0 1 0 0\n0.0 2.4 1.0 1.0 0.8\n0.0 -1.8 0.0 0.0\n"
                "1 2 1 0 1 0 0\n0.0 2.4 1.0 1.0 0.8\n0.0 1.8 0.0 0.0\n");
  replace("GENERATED TORQUE-ROTATION CURVES\n1\n1\n", "");
  return input;
}

TEST(RigidCap3DWholeRun, SymmetricGroupLoadedAlongYMovesAsItsTwoDimensionalTwin) {
  const std::string three = symmetric_3d();
  const RunReports r3 = torva_test::run_input(three);
  ASSERT_EQ(r3.status, 0) << r3.solution_status;
  const RunReports r2 = torva_test::run_input(twin_2d(three));
  ASSERT_EQ(r2.status, 0) << r2.solution_status;
  const std::vector<Cap3D> caps3 = table_l_3d(r3.results);
  ASSERT_EQ(caps3.size(), 1u);
  // 2-D TABLE L: vertical, horizontal, rotation in one row.
  std::vector<std::string> lines;
  std::istringstream in(r2.results);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  double u2[3] = {};
  bool found = false;
  for (std::size_t k = 0; k < lines.size() && !found; ++k)
    if (lines[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") != std::string::npos)
      found = torva_test::numbers_after(lines, k, u2, 3);
  ASSERT_TRUE(found);
  const Cap3D& c = caps3[0];
  EXPECT_GT(c.u[1], 0.0) << "the cap moves along the load";
  // The lateral pile solutions close to 1.0E-6 m on a head movement of about
  // 1.2E-3 m, and the two solutions form their tangents with different
  // steps: they agree to about 1.0E-3 of the movement, not to the last digit.
  EXPECT_NEAR(c.u[0], u2[0], 1e-3 * std::fabs(u2[0]));
  EXPECT_NEAR(c.u[1], u2[1], 1e-3 * std::fabs(u2[1]));
  EXPECT_NEAR(c.u[5], u2[2], 1e-3 * std::fabs(u2[2]) + 1e-12);
  EXPECT_NEAR(c.u[2], 0.0, 1e-12);
  EXPECT_NEAR(c.u[3], 0.0, 1e-12);
  EXPECT_NEAR(c.u[4], 0.0, 1e-12);
}

// One fixed-head shaft at the cap origin carries the whole cap load: its head
// takes V = 2000 kN and a moment M = 300 kN-m, about Y in case 1 and about Z in
// case 2 (single-shaft-unequal-inertias-3d.inp). Its section, D = 1.2 m and
// A = 1.130973 m2, has Iz = 1.0E11 mm4 = 0.1 m4 and Iy = 5.0E10 mm4 = 0.05 m4:
// a moment about Y bends it about its y axis, one about Z about its z axis.
// The head stress is M (D / 2) / I + V / A:
//   case 1: 300 x 0.6 / 0.05 + 2000 / 1.130973 = 3600 + 1768.39 = 5368.39 kPa;
//   case 2: 300 x 0.6 / 0.1 + 2000 / 1.130973 = 1800 + 1768.39 = 3568.39 kPa.
TEST(RigidCap3DWholeRun, TheHeadStressOfEachBendingPlaneTakesItsOwnMomentOfInertia) {
  const RunReports r = torva_test::run_input(torva_test::fixture_text("input/single-shaft-unequal-inertias-3d.inp"));
  ASSERT_EQ(r.status, 0) << r.solution_status;
  const double axial = 2000.0 / 1.130973;
  const double expected[] = {300.0 * 0.6 / 0.05 + axial, 300.0 * 0.6 / 0.1 + axial};
  // The summary's table of the head stresses, once per case: its row of pile group 1.
  std::vector<double> stresses;
  const std::vector<std::string> lines = torva_test::split_lines(r.summary);
  for (std::size_t k = 0; k + 2 < lines.size(); ++k) {
    if (lines[k] != "      PILE GROUP   STRESS, KN/ M**2") continue;
    std::istringstream row(lines[k + 2]);
    int group = 0;
    double stress = 0.0;
    ASSERT_TRUE(row >> group >> stress) << lines[k + 2];
    EXPECT_EQ(group, 1);
    stresses.push_back(stress);
  }
  ASSERT_EQ(stresses.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) EXPECT_NEAR(stresses[c], expected[c], 1e-4 * expected[c]) << "case " << c + 1;
}

// The 3-D example with every load case on `threads` threads.
std::string example_on(int threads) {
  std::string input = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/group-3d-si.inp");
  const std::string t = std::to_string(threads);
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\n0 0 0 1 1 100 100\n", "\n0 0 " + t + " 1 1 100 100\n"},
        {"\n0 0 0 0 100 100 100\n", "\n0 0 " + t + " 0 100 100 100\n"}}) {
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) input.replace(at, from.size(), to);
  }
  return input;
}

TEST(RigidCap3DWholeRun, ExampleGivesTheSameReportsOnOneAndOnSeveralThreads) {
  const RunReports one = torva_test::run_input(example_on(1));
  ASSERT_EQ(one.status, 0);
  EXPECT_EQ(table_l_3d(one.results).size(), 2u);
  for (int threads : {3, 4}) {
    const RunReports many = torva_test::run_input(example_on(threads));
    ASSERT_EQ(many.status, 0) << threads;
    torva_test::expect_same_reports(many, one, threads);
  }
}

}  // namespace
