// Whole runs that check what the group solution writes and applies besides
// its cap displacement, against counts and statics worked out by hand:
// - four shafts twisted beyond the ends of their torque-rotation curves: one
//   warning block of three lines for each, on the results and the run-time
//   files, and the host counts them with the summary warning;
// - four shafts in soil that moves along Y and along Z, under a vertical load
//   beyond their capacity: at the partial solution the cap has moved with the
//   soil by the load factor reached, along Y and along Z alike.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::fixture_text;
using torva_test::numbers_in;
using torva_test::run_input;
using torva_test::RunReports;
using torva_test::split_lines;

// The pile groups named by the torsion warning blocks of `lines`, each block
// checked for its three lines: a blank line, the heading that names the
// group, and the line of the rotation beyond the curve's end (`rotations`
// receives it) with the torque held at that end.
std::vector<int> torsion_blocks(const std::vector<std::string>& lines, std::vector<double>& rotations) {
  const std::string heading = "     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP";
  std::vector<int> groups;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(heading, 0) != 0) continue;
    groups.push_back(std::stoi(lines[k].substr(heading.size())));
    EXPECT_GE(k, 1u);
    if (k >= 1) {
      EXPECT_EQ(lines[k - 1].find_first_not_of(' '), std::string::npos) << "the block opens on a blank line";
    }
    EXPECT_LT(k + 1, lines.size());
    if (k + 1 >= lines.size()) break;
    const std::string& detail = lines[k + 1];
    EXPECT_EQ(detail.rfind("                    ROTATION =", 0), 0u) << detail;
    EXPECT_NE(detail.find("T. MOMENT=  0.5000E+02"), std::string::npos) << "the torque held at the curve's end";
    const std::vector<double> v = numbers_in(detail.substr(detail.find('=') + 1, 30));
    if (v.size() >= 2) {
      rotations.push_back(v[0]);
      EXPECT_EQ(v[1], 0.001) << "the last rotation of the curve";
    }
  }
  return groups;
}

TEST(PileFailureWarnings, EveryShaftTwistedBeyondItsCurveHasItsBlockOfThreeLines) {
  // A torque of 2000 kN-m on four shafts whose torque-rotation curves end at
  // 50 kN-m (held beyond): the curves carry 200 at most, the shear of the
  // pinned heads the rest. The four shafts stand symmetrically about the cap
  // origin, so each twists by the cap's rotation about X, beyond the 0.001
  // of the curve's end: four blocks, one for each shaft.
  const RunReports r = run_input(fixture_text("input/shafts-twisted-beyond-torque-curves-3d.inp"));
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
  const std::vector<torva_test::Cap3D> caps = torva_test::table_l_3d(r.results);
  ASSERT_EQ(caps.size(), 1u);
  const double twist = caps[0].u[3];
  EXPECT_GT(twist, 0.001) << "the cap turns beyond the curves' end";

  const std::set<int> every_shaft = {1, 2, 3, 4};
  for (const auto& [name, lines] : {std::pair<const char*, std::vector<std::string>>{"results", split_lines(r.results)},
                                    {"run-time log", r.runtime}}) {
    std::vector<double> rotations;
    const std::vector<int> groups = torsion_blocks(lines, rotations);
    EXPECT_EQ(groups.size(), 4u) << name;
    EXPECT_EQ(std::set<int>(groups.begin(), groups.end()), every_shaft) << name;
    ASSERT_EQ(rotations.size(), groups.size()) << name;
    for (double rotation : rotations) EXPECT_NEAR(rotation, twist, 1e-4 * twist) << name;
  }
  EXPECT_NE(r.results.find("     ** WARNING **  SOME PILES MAY FAIL IN TORSION!"), std::string::npos);
}

TEST(PileFailureWarnings, TheHostCountsEveryBlockWithTheSummaryWarning) {
  torva_test::ScratchDir dir;
  torva_test::write_file("shafts.inp", fixture_text("input/shafts-twisted-beyond-torque-curves-3d.inp"));
  const torva_test::CommandResult c = torva_test::run_command(std::string(TORVA_CLI_PATH) + " shafts.inp 2>&1");
  EXPECT_EQ(c.exit_code, 0) << c.output;
  // "SOME PILES REACHED MAXIMUM IN TORSION!" and one block for each shaft.
  EXPECT_NE(c.output.find("torva: 5 warnings in the run-time log shafts.runtime.log"), std::string::npos) << c.output;
}

TEST(SoilMovement, ThePartialSolutionMovesWithTheSoilByTheFactorItReached) {
  // The soil moves 0.01 m along Y and 0.02 m along Z at every depth, in
  // full at the full load. A pile moved with the soil as a rigid body meets
  // no soil reaction and bends not at all, so the cap, under no horizontal
  // load, stands where the soil has moved it: T 0.01 along Y and T 0.02
  // along Z at the load factor T. The vertical load, 192000 kN, is beyond
  // what the four linear load-settlement curves carry (40000 kN at 0.4 m
  // each, times the axial factor 0.8: 128000 kN), so the solution stands
  // at a factor T below 1 and settles T 192000 / (4 x 0.8 x 100000) m.
  const RunReports r = run_input(fixture_text("input/shafts-in-moving-soil-beyond-capacity-3d.inp"));
  ASSERT_EQ(r.status, 0);
  ASSERT_NE(r.solution_status.find("    2 SOLUTION AT "), std::string::npos) << r.solution_status;
  const std::vector<torva_test::Cap3D> caps = torva_test::table_l_3d(r.results);
  ASSERT_EQ(caps.size(), 1u);
  const double* u = caps[0].u;
  const double t = u[1] / 0.01;
  EXPECT_GT(t, 0.25);
  EXPECT_LT(t, 128000.0 / 192000.0 + 1e-6);
  const std::size_t at = r.solution_status.find("SOLUTION AT ");
  const std::vector<double> percent = numbers_in(r.solution_status.substr(at + 12, 9));
  ASSERT_EQ(percent.size(), 1u);
  EXPECT_NEAR(100.0 * t, percent[0], 0.006) << "the movement along Y is that of the factor reached";
  EXPECT_NEAR(u[2], 0.02 * t, 1e-4 * 0.02 * t) << "the movement along Z is that of the factor reached too";
  EXPECT_NEAR(u[0], t * 192000.0 / (4.0 * 0.8 * 100000.0), 1e-4 * u[0]);
}

}  // namespace
