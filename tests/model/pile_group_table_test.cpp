// The pile group table from the pile rows: a 2-D arrangement with battered
// rows in English units and a 3-D arrangement of rotated piles in SI units,
// checked against hand calculations of the heads (ft to in: x 12), the angles
// (by their sines and tangents), the connection codes, the multipliers and
// the embedded cap member.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "run/pile_test_input.h"
#include "support/test_support.h"

namespace torva {
namespace {

using pile_test::input_fixture;
using pile_test::load_input;
using torva_test::ScratchDir;

constexpr double kFoot = 12.0;  // inches

class PileGroups2D : public ::testing::Test {
 protected:
  void SetUp() override {
    const pile_test::Loaded loaded = load_input(input_fixture("piles-2d-batter.inp"));
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
  }
  ScratchDir dir_;
};

TEST_F(PileGroups2D, RowsGiveHeadsCountsConnectionsAndMultipliers) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  ASSERT_EQ(t.NPILES, 3);
  struct Row {
    double x_ft, y_ft, ground_ft, spacing_ft, piles, spring, axial_factor, p_mult, y_mult;
    int connect;
  };
  const Row rows[] = {
      {2.0, -3.0, 1.0, 3.0, 4.0, 0.0, 1.0, 0.8, 0.9, 2},
      {5.0, 3.0, 0.5, 4.0, 3.0, 2.5e9, 0.95, 0.7, 1.0, 3},
      {3.5, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1},
  };
  for (int g = 1; g <= 3; ++g) {
    const Row& r = rows[g - 1];
    SCOPED_TRACE("group " + std::to_string(g));
    EXPECT_DOUBLE_EQ(t.GROUP_X(g), r.x_ft * kFoot);
    EXPECT_DOUBLE_EQ(t.GROUP_Y(g), r.y_ft * kFoot);
    EXPECT_DOUBLE_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(g), r.x_ft * kFoot);
    EXPECT_DOUBLE_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_Y(g), r.y_ft * kFoot);
    EXPECT_DOUBLE_EQ(t.GROUP_GROUND(g), r.ground_ft * kFoot);
    EXPECT_DOUBLE_EQ(t.GROUP_SPACING_2D(g), r.spacing_ft * kFoot);
    EXPECT_EQ(t.GROUP_PILE_COUNT(g), r.piles);
    EXPECT_EQ(t.GROUP_SPRING_Z(g), r.spring);
    EXPECT_EQ(t.GROUP_AXIAL_FACTOR(g), r.axial_factor);
    EXPECT_EQ(GROUP_HEAD_CONNECTION.CONNECTY(g), r.connect);
    EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(g), r.p_mult);
    EXPECT_EQ(CLOSE_SPACING_FACTORS.Y_MULT(g), r.y_mult);
    EXPECT_EQ(t.GROUP_PROP(g), 1);
    EXPECT_EQ(t.GROUP_LS_CURVE(g), 0);
    EXPECT_EQ(t.GROUP_LS_SOURCE(g), 1);
    EXPECT_EQ(t.GROUP_Z(g), 0.0);
    EXPECT_EQ(t.GROUP_BETA(g), 0.0);
  }
}

TEST_F(PileGroups2D, SlopeAnglesInRadiansAreTheBatter) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  EXPECT_EQ(t.GROUP_ALPHA(1), 0.0);
  EXPECT_EQ(t.GROUP_BATTER_ANGLE(1), 0.0);
  // 45 degrees: a slope of 1 (the printed tangent), pi/4.
  EXPECT_NEAR(std::tan(t.GROUP_ALPHA(2)), 1.0, 1.0e-15);
  EXPECT_DOUBLE_EQ(t.GROUP_ALPHA(2), std::atan(1.0));
  EXPECT_EQ(t.GROUP_BATTER_ANGLE(2), t.GROUP_ALPHA(2));
  // -30 degrees: sine -1/2.
  EXPECT_NEAR(std::sin(t.GROUP_ALPHA(3)), -0.5, 1.0e-15);
  EXPECT_EQ(t.GROUP_BATTER_ANGLE(3), t.GROUP_ALPHA(3));
}

TEST_F(PileGroups2D, CapMemberTakesTheSlotAfterTheGroups) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  // Highest head 2 ft, cap 1.5 ft thick: top at 0.5 ft = 6 in, length 18 in;
  // the first layer's top at 3 ft = 36 in puts the ground 30 in below it.
  EXPECT_EQ(t.MIN_HEAD_X, 24.0);
  EXPECT_EQ(t.CAP_MEMBER_TOP_X, 6.0);
  EXPECT_EQ(t.CAP_MEMBER_LENGTH, 18.0);
  EXPECT_EQ(t.CAP_MEMBER_WIDTH, 8.0 * kFoot);
  EXPECT_EQ(t.GROUP_X(4), 6.0);
  EXPECT_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(4), 6.0);
  EXPECT_EQ(t.GROUP_GROUND(4), 30.0);
  EXPECT_EQ(t.GROUP_PILE_COUNT(4), 1.0);
  EXPECT_EQ(t.GROUP_ALPHA(4), 0.0);
  EXPECT_EQ(t.GROUP_Y(4), 0.0);
  // Nothing beyond the cap member.
  EXPECT_EQ(t.GROUP_X(5), 0.0);
  EXPECT_EQ(t.GROUP_PILE_COUNT(5), 0.0);
  // The reader's multipliers of 1.0 stay for the cap member.
  EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(4), 1.0);
}

// The 2-D step converts its angles with the double pi but leaves the
// analysis' PI_VALUE at the reader's single-precision value.
TEST_F(PileGroups2D, PiValueKeepsTheReadersPrecision) {
  EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, sp(3.14159f));
}

class PileGroups3D : public ::testing::Test {
 protected:
  void SetUp() override {
    const pile_test::Loaded loaded = load_input(input_fixture("piles-3d-rotated.inp"));
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
  }
  ScratchDir dir_;
};

TEST_F(PileGroups3D, EveryRowIsOnePileWithItsHeadConnectionsAndMultipliers) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  ASSERT_EQ(t.NPILES, 3);
  struct Row {
    double x, y, z, ground, spring_z, spring_y, axial_factor, p_y, y_y, p_z, y_z;
    int connect_y, connect_z;
  };
  const Row rows[] = {
      {0.5, -1.5, -1.5, 0.0, 1.0e5, 2.0e5, 1.0, 0.8, 0.9, 0.7, 0.6, 1, 2},
      {1.0, 1.5, -1.5, 0.2, 0.0, 0.0, 0.9, 1.0, 1.0, 1.0, 1.0, 3, 3},
      {0.75, 0.0, 1.5, 0.0, 0.0, 0.0, 1.0, 0.5, 0.55, 0.6, 0.65, 2, 1},
  };
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  for (int g = 1; g <= 3; ++g) {
    const Row& r = rows[g - 1];
    SCOPED_TRACE("group " + std::to_string(g));
    EXPECT_EQ(t.GROUP_PILE_COUNT(g), 1.0);
    // Metres are internal.
    EXPECT_EQ(t.GROUP_X(g), r.x);
    EXPECT_EQ(t.GROUP_Y(g), r.y);
    EXPECT_EQ(t.GROUP_Z(g), r.z);
    EXPECT_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(g), r.x);
    EXPECT_EQ(t.GROUP_GROUND(g), r.ground);
    EXPECT_EQ(t.GROUP_SPRING_Z(g), r.spring_z);
    EXPECT_EQ(t.GROUP_SPRING_Y(g), r.spring_y);
    EXPECT_EQ(t.GROUP_AXIAL_FACTOR(g), r.axial_factor);
    EXPECT_EQ(GROUP_HEAD_CONNECTION.CONNECTY(g), r.connect_y);
    EXPECT_EQ(GROUP_HEAD_CONNECTION.CONNECTZ(g), r.connect_z);
    EXPECT_EQ(f.P_MULT(g), r.p_y);
    EXPECT_EQ(f.P_MULT_Y(g), r.p_y);
    EXPECT_EQ(f.Y_MULT(g), r.y_y);
    EXPECT_EQ(f.Y_MULT_Y(g), r.y_y);
    EXPECT_EQ(f.P_MULT_Z(g), r.p_z);
    EXPECT_EQ(f.Y_MULT_Z(g), r.y_z);
    EXPECT_EQ(t.GROUP_LS_SOURCE(g), 1);
    EXPECT_EQ(t.GROUP_TR_SOURCE(g), 1);
  }
}

TEST_F(PileGroups3D, AnglesInRadiansAndTheBatterFromBeta) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const double quarter_pi = std::atan(1.0);
  // Group 1: vertical (BETA 90 degrees), no batter at all.
  EXPECT_EQ(t.GROUP_ALPHA(1), 0.0);
  EXPECT_DOUBLE_EQ(t.GROUP_BETA(1), 2.0 * quarter_pi);
  EXPECT_EQ(t.GROUP_BATTER_ANGLE(1), 0.0);
  EXPECT_EQ(t.GROUP_THETA(1), 0.0);
  // Group 2: ALPHA 30 (sine 1/2), BETA 80 (batter 10 degrees), THETA 45 (tangent 1).
  EXPECT_NEAR(std::sin(t.GROUP_ALPHA(2)), 0.5, 1.0e-15);
  EXPECT_NEAR(t.GROUP_BATTER_ANGLE(2), 10.0 * quarter_pi / 45.0, 1.0e-15);
  EXPECT_NEAR(std::sin(t.GROUP_BETA(2)), std::cos(10.0 * quarter_pi / 45.0), 1.0e-15);
  EXPECT_NEAR(std::tan(t.GROUP_THETA(2)), 1.0, 1.0e-15);
  // Group 3: ALPHA -60 (cosine 1/2, sine negative), BETA 70 (batter 20), THETA 90.
  EXPECT_NEAR(std::cos(t.GROUP_ALPHA(3)), 0.5, 1.0e-15);
  EXPECT_LT(t.GROUP_ALPHA(3), 0.0);
  EXPECT_NEAR(t.GROUP_BATTER_ANGLE(3), 20.0 * quarter_pi / 45.0, 1.0e-15);
  EXPECT_DOUBLE_EQ(t.GROUP_THETA(3), 2.0 * quarter_pi);
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(t.GROUP_ANGLE4(g), 0.0) << g;
}

TEST_F(PileGroups3D, CapMemberIsVerticalAndPiIsDouble) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  // Highest head 0.5 m, cap 1.2 m thick: top at -0.7 m; the ground surface at
  // 0 m lies 0.7 m below it.
  EXPECT_DOUBLE_EQ(t.GROUP_X(4), -0.7);
  EXPECT_DOUBLE_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(4), -0.7);
  EXPECT_DOUBLE_EQ(t.GROUP_GROUND(4), 0.7);
  EXPECT_EQ(t.CAP_MEMBER_LENGTH, 1.2);
  EXPECT_EQ(t.GROUP_PILE_COUNT(4), 1.0);
  EXPECT_EQ(t.GROUP_BETA(4), HALF_PI);
  EXPECT_EQ(t.GROUP_BATTER_ANGLE(4), 0.0);
  EXPECT_EQ(t.GROUP_Z(4), 0.0);
  EXPECT_EQ(t.GROUP_THETA(4), 0.0);
  EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, PI);
}

// Without pile rows the cap member takes slot 1, its top the cap thickness
// above X = 0.
TEST(PileGroupsEdge, NoRowPutsTheCapMemberInSlotOne) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  PILE_CAP_DATA.CAP_THICKNESS = 36.0;
  int status = 0;
  BUILD_PILE_GROUP_TABLE(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PILE_GROUP_TABLE.NPILES, 0);
  EXPECT_EQ(PILE_GROUP_TABLE.GROUP_X(1), -36.0);
  EXPECT_EQ(PILE_GROUP_TABLE.GROUP_GROUND(1), 36.0);  // no soil layer: ground surface at 0
}

// A table built for a larger arrangement is gone after clear_pile_tables: the
// next run's table holds only its own groups and cap member.
TEST(PileGroupsEdge, ClearedTablesKeepNothingOfTheLastBuild) {
  ScratchDir dir;
  ASSERT_EQ(load_input(input_fixture("piles-2d-batter.inp")).status, 0);
  ASSERT_EQ(PILE_GROUP_TABLE.GROUP_X(4), 6.0);
  const std::string two_rows = pile_test::replace_line(
      pile_test::replace_line(input_fixture("piles-2d-batter.inp"), "ARRANGEMENT OF PILE GROUPS\n3",
                              "ARRANGEMENT OF PILE GROUPS\n2"),
      "1 1 1 0 0 0 1\n0.0 0.0 1.0 1.0 1.0\n3.5 0.0 -30.0 0.0", "");
  ASSERT_NE(two_rows, input_fixture("piles-2d-batter.inp"));
  ASSERT_EQ(load_input(two_rows).status, 0);
  ASSERT_EQ(PILE_GROUP_TABLE.NPILES, 2);
  EXPECT_EQ(PILE_GROUP_TABLE.GROUP_X(3), 6.0);  // the cap member now
  for (int slot : {4}) {
    EXPECT_EQ(PILE_GROUP_TABLE.GROUP_X(slot), 0.0);
    EXPECT_EQ(PILE_GROUP_TABLE.GROUP_PILE_COUNT(slot), 0.0);
    EXPECT_EQ(PILE_GROUP_TABLE.GROUP_GROUND(slot), 0.0);
    EXPECT_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(slot), 0.0);
  }
  EXPECT_EQ(GROUP_HEAD_CONNECTION.CONNECTY(3), 0);
}

}  // namespace
}  // namespace torva
