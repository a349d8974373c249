// The axial head force of a pile on a user load-settlement curve: linear
// interpolation by hand between the points, a settlement on a point, the two
// readings beyond each end (the pile failed, or the end load held), the
// warning blocks and counters they produce only while warnings are collected,
// the 3-D wording, and a curve with a vertical step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axial/axial_head_force.h"
#include "axial/torsion_head_moment.h"
#include "core/unit_table.h"
#include "model/solution_control.h"
#include "model/curve_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::read_lines;
using torva_test::ScratchDir;

// Pile group 3 reads user curve 2: (-1, -50), (-0.2, -30), (0, 0), (0.5, 40), (2, 60).
class AxialHeadForce : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_curve_tables();
    SOLUTION_CONTROL.clear();
    PILE_GROUP_TABLE.NPILES = 3;
    PILE_GROUP_TABLE.GROUP_LS_CURVE(3) = 2;
    CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;
    u.COUNT = 2;
    const double x[] = {-1.0, -0.2, 0.0, 0.5, 2.0};
    const double f[] = {-50.0, -30.0, 0.0, 40.0, 60.0};
    u.POINTS(2) = 5;
    for (int k = 1; k <= 5; ++k) {
      u.DISP(k, 2) = x[k - 1];
      u.LOAD(k, 2) = f[k - 1];
    }
    ASSERT_TRUE(UNIT_TABLE.open_write(WARNINGS_SCRATCH, "warnings.txt"));
  }
  void TearDown() override {
    UNIT_TABLE.close(WARNINGS_SCRATCH);
    SOLUTION_CONTROL.clear();
    clear_input_model();
    clear_pile_tables();
    clear_curve_tables();
  }
  double force(double d, bool three_d = false) {
    SolverVector movement, profile;
    movement.fill(7.0);
    profile.fill(7.0);
    double n = -99.0;
    int status = 0;
    if (three_d) {
      HeadSix head;
      head(1) = d;
      AXIAL_HEAD_FORCE_3D(3, n, head, movement, profile, status);
    } else {
      HeadTriple head;
      head(1) = d;
      head(2) = 5.0;
      AXIAL_HEAD_FORCE_2D(3, n, head, movement, profile, status);
    }
    EXPECT_EQ(status, 0);
    for (int k = 1; k <= SOLVER_GRID_SLOTS; ++k) {
      EXPECT_EQ(movement(k), 0.0);
      EXPECT_EQ(profile(k), 0.0);
    }
    return n;
  }
  std::vector<std::string> blocks() {
    UNIT_TABLE.close(WARNINGS_SCRATCH);
    return read_lines("warnings.txt");
  }
  ScratchDir dir_;
};

TEST_F(AxialHeadForce, InterpolatesBetweenThePoints) {
  struct Case {
    double d, expected;
  };
  const Case cases[] = {
      {0.0, 0.0},     {0.25, 20.0},   // half way from (0, 0) to (0.5, 40)
      {0.5, 40.0},                    // on a point: that point's load
      {1.25, 50.0},                   // 40 + 20 * 0.75 / 1.5
      {-0.6, -40.0},                  // -50 + 20 * 0.4 / 0.8
      {-1.0, -50.0},  {2.0, 60.0},    // the two ends
  };
  for (int mode : {0, 1}) {
    GENERAL_OPTIONS.CURVE_END_MODE = mode;
    SOLUTION_CONTROL.WARNING_FILE_SWITCH = 1;
    for (const Case& c : cases) EXPECT_NEAR(force(c.d), c.expected, 1e-12) << c.d;
  }
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 0);
  EXPECT_EQ(SOLUTION_CONTROL.PULLOUT_FAILURES, 0);
  EXPECT_TRUE(blocks().empty());
}

TEST_F(AxialHeadForce, BeyondTheEndsWithWarningBlocks) {
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 1;
  GENERAL_OPTIONS.CURVE_END_MODE = 0;  // the pile fails: no force
  EXPECT_EQ(force(3.0), 0.0);
  EXPECT_EQ(force(-2.0), 0.0);
  GENERAL_OPTIONS.CURVE_END_MODE = 1;  // the end loads are held
  EXPECT_EQ(force(3.0), 60.0);
  EXPECT_EQ(force(-2.0), -50.0);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 2);
  EXPECT_EQ(SOLUTION_CONTROL.PULLOUT_FAILURES, 2);
  const std::vector<std::string> expected = {
      "",
      "     ** WARNING **  APPARENT FAILURE IN BEARING       PILE GROUP    3",
      "                    AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.0000E+00",
      "",
      "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    3",
      "                    AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE=  0.0000E+00",
      "",
      "     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP    3",
      "                    AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.6000E+02",
      "",
      "     ** WARNING **  MAXIMUM LOAD REACHED IN PULLOUT    PILE GROUP    3",
      "                    AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE= -0.5000E+02",
  };
  EXPECT_EQ(blocks(), expected);
}

TEST_F(AxialHeadForce, NoBlockNorCountWhileWarningsAreNotCollected) {
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 0;
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  EXPECT_EQ(force(3.0), 60.0);
  EXPECT_EQ(force(-2.0), -50.0);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 0);
  EXPECT_EQ(SOLUTION_CONTROL.PULLOUT_FAILURES, 0);
  EXPECT_TRUE(blocks().empty());
}

TEST_F(AxialHeadForce, ThreeDimensionalWording) {
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 1;
  GENERAL_OPTIONS.CURVE_END_MODE = 0;
  EXPECT_EQ(force(2.5, true), 0.0);
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  EXPECT_EQ(force(2.5, true), 60.0);
  EXPECT_NEAR(force(0.25, true), 20.0, 1e-12);
  const std::vector<std::string> lines = blocks();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    3");
  EXPECT_EQ(lines[4], "     ** WARNING **  REACHED MAXIMUM LOAD IN BEARING    PILE GROUP    3");
}

TEST_F(AxialHeadForce, StepInTheCurveAndMissingCurve) {
  // A curve with two points at one displacement: the load of the step's
  // upper point, never a division by zero.
  CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;
  u.POINTS(2) = 3;
  const double x[] = {-1.0, -1.0, 1.0};
  const double f[] = {-20.0, -10.0, 10.0};
  for (int k = 1; k <= 3; ++k) {
    u.DISP(k, 2) = x[k - 1];
    u.LOAD(k, 2) = f[k - 1];
  }
  EXPECT_EQ(force(-1.0), -10.0);
  EXPECT_EQ(force(0.5), 5.0);  // -10 + 20 * 1.5 / 2
  // A group whose curve has no points carries nothing and counts as exceeded.
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 1;
  u.POINTS(2) = 0;
  EXPECT_EQ(force(0.5), 0.0);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 1);
}

// The torsional head moment reads pile group 3's torque-rotation curve the
// same way, with no shortcut at zero twist (user curve 1, which does not pass
// through the origin): (-0.02, -900), (-0.01, -600), (0, 100), (0.01, 700),
// (0.03, 1000).
TEST_F(AxialHeadForce, TorsionalMomentFromTheTorqueRotationCurve) {
  PILE_GROUP_TABLE.GROUP_TR_CURVE(3) = 1;
  CurveFamily<MAX_USER_AXIAL_CURVES>& u = TORQUE_ROTATION_CURVES.USER;
  u.COUNT = 1;
  u.POINTS(1) = 5;
  const double x[] = {-0.02, -0.01, 0.0, 0.01, 0.03};
  const double t[] = {-900.0, -600.0, 100.0, 700.0, 1000.0};
  for (int k = 1; k <= 5; ++k) {
    u.DISP(k, 1) = x[k - 1];
    u.LOAD(k, 1) = t[k - 1];
  }
  auto moment = [](double twist) {
    HeadSix head;
    head(1) = 1.0;  // the axial movement plays no part
    head(4) = twist;
    double m = -99.0;
    TORSION_HEAD_MOMENT(3, m, head);
    return m;
  };
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 1;
  GENERAL_OPTIONS.CURVE_END_MODE = 0;
  EXPECT_EQ(moment(0.0), 100.0);               // read from the curve at zero twist
  EXPECT_NEAR(moment(0.005), 400.0, 1e-9);     // 100 + 600 * 0.5
  EXPECT_NEAR(moment(-0.015), -750.0, 1e-9);   // -900 + 300 * 0.5
  EXPECT_EQ(moment(0.01), 700.0);              // on a point
  EXPECT_EQ(SOLUTION_CONTROL.TORSION_FAILURES, 0);
  EXPECT_EQ(moment(0.05), 0.0);                // beyond the curve: failed
  EXPECT_EQ(moment(-0.03), 0.0);
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  EXPECT_EQ(moment(0.05), 1000.0);             // the end moments held
  EXPECT_EQ(moment(-0.03), -900.0);
  EXPECT_EQ(SOLUTION_CONTROL.TORSION_FAILURES, 4);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 0);
  EXPECT_EQ(SOLUTION_CONTROL.PULLOUT_FAILURES, 0);
  const std::vector<std::string> lines = blocks();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP    3");
  EXPECT_EQ(lines[2], "                    ROTATION =  0.5000E-01 >   0.3000E-01     T. MOMENT=  0.0000E+00");
  EXPECT_EQ(lines[10], "     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP    3");
  EXPECT_EQ(lines[11], "                    ROTATION = -0.3000E-01 >  -0.2000E-01     T. MOMENT= -0.9000E+03");
  // Without warnings collected the moments are the same and nothing counts.
  SOLUTION_CONTROL.TORSION_FAILURES = 0;
  SOLUTION_CONTROL.WARNING_FILE_SWITCH = 0;
  EXPECT_EQ(moment(0.05), 1000.0);
  EXPECT_EQ(SOLUTION_CONTROL.TORSION_FAILURES, 0);
}

}  // namespace
}  // namespace torva
