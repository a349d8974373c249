// User-defined p-y curves on a two-curve set:
//   curve 1 at X = 120: (y, p) = (0, 0), (0.5, 100), (2, 200)
//   curve 2 at X = 240: (y, p) = (0, 0), (1, 300), (4, 600)
// On a curve the resistance is linear between points and held beyond the
// last; between the curves the secant modulus is linear in depth, and the
// reaction is the deeper curve's resistance. Hand values at X = 180, y = 0.75:
//   curve 1: 200 - 100 (2 - 0.75) / 1.5 = 116.667, Es1 = 155.556
//   curve 2: 300 - 300 (1 - 0.75) / 1 = 225,        Es2 = 300
//   Es = 300 - (300 - 155.556) x 60 / 120 = 227.778, reaction -225.
#include <gtest/gtest.h>

#include <string>

#include "core/unit_table.h"
#include "model/files.h"
#include "soil/py_user_curves.h"
#include "support/test_support.h"
#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyArrays;
using py_test::PyTest;

class UserCurves : public PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    GENERAL_OPTIONS.USER_PY_SWITCH = 1;
    UserPyCurves& u = USER_PY_CURVES;
    u.PY_SET_COUNT = 1;
    u.PY_CURVE_COUNT(1) = 2;
    const double depth[2] = {120.0, 240.0};
    const double y[2][3] = {{0.0, 0.5, 2.0}, {0.0, 1.0, 4.0}};
    const double p[2][3] = {{0.0, 100.0, 200.0}, {0.0, 300.0, 600.0}};
    for (int c = 1; c <= 2; ++c) {
      u.PY_CURVE_DEPTH(c, 1) = depth[c - 1];
      u.PY_CURVE_POINTS(c, 1) = 3;
      for (int k = 1; k <= 3; ++k) {
        u.PY_Y(k, c, 1) = y[c - 1][k - 1];
        u.PY_P(k, c, 1) = p[c - 1][k - 1];
      }
    }
    // Grid nodes 4 to 8 at X = 0, 60, 120, 180, 240.
    build_soil({{1, 0.0, 1200.0, 0.03, 5.0, 0.0, 0.01, 0.0}});
    build_piles(1, 4, 60.0, 24.0);
    PILE_GROUP_TABLE.GROUP_PY_SET(1) = 1;
  }
  void respond(PyArrays& a) {
    PY_USER_CURVES_PILE(1, a.y, a.es, a.move_y, a.move_z, a.move_force, a.reaction);
  }
};

TEST_F(UserCurves, InterpolatesBetweenCurvesAndBetweenPoints) {
  struct Case {
    int grid;       // the node's grid position (X = (grid - 4) x 60)
    double y;
    double es;      // by hand
    double reaction;
  };
  const Case cases[] = {
      {7, 0.75, 300.0 - (300.0 - 116.66666666666667 / 0.75) * 0.5, -225.0},  // between the curves
      {8, 0.75, 225.0 / 0.75, -225.0},                                       // on curve 2
      {6, 0.25, 50.0 / 0.25, -50.0},                                         // on curve 1 alone
      {8, 10.0, 600.0 / 10.0, -600.0},                                       // beyond the last point
      {8, -2.5, 450.0 / 2.5, 450.0},                                         // a negative deflection
      {7, 3.0, 500.0 / 3.0 - (500.0 / 3.0 - 200.0 / 3.0) * 0.5, -500.0},     // beyond curve 1's last point
  };
  for (const Case& k : cases) {
    PyArrays a;
    a.y(k.grid) = k.y;
    respond(a);
    EXPECT_NEAR(a.es(k.grid), k.es, 1.0e-9) << "grid " << k.grid << " y " << k.y;
    EXPECT_NEAR(a.reaction(k.grid - 3), k.reaction, 1.0e-9) << "grid " << k.grid << " y " << k.y;
  }
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
}

// Curves at X = 0 and X = 240 whose resistances double from the upper to the
// deeper one, (y, p) = (0, 0), (1, 100), (4, 200) and (0, 0), (1, 200),
// (4, 400): a node a quarter of the way down takes 1.25 times the upper
// curve's secant modulus, half way 1.5 times, three quarters 1.75 times. The
// reaction stays the deeper curve's resistance.
TEST_F(UserCurves, ModulusLinearInDepthAtUnevenPositions) {
  UserPyCurves& u = USER_PY_CURVES;
  u.PY_CURVE_DEPTH(1, 1) = 0.0;
  u.PY_CURVE_DEPTH(2, 1) = 240.0;
  const double y[3] = {0.0, 1.0, 4.0};
  const double p1[3] = {0.0, 100.0, 200.0};
  for (int c = 1; c <= 2; ++c) {
    for (int k = 1; k <= 3; ++k) {
      u.PY_Y(k, c, 1) = y[k - 1];
      u.PY_P(k, c, 1) = c * p1[k - 1];
    }
  }
  struct Case {
    int grid;      // X = (grid - 4) x 60
    double ratio;  // of the upper curve's secant modulus, by hand
  };
  const Case cases[] = {{4, 1.0}, {5, 1.25}, {6, 1.5}, {7, 1.75}, {8, 2.0}};
  for (const double defl : {0.5, 2.5}) {
    // Upper curve at 0.5: 50 / 0.5 = 100; at 2.5: (100 + 100 x 1.5 / 3) / 2.5 = 60.
    const double es_upper = defl == 0.5 ? 100.0 : 60.0;
    PyArrays a;
    for (const Case& k : cases) a.y(k.grid) = defl;
    respond(a);
    for (const Case& k : cases) {
      EXPECT_NEAR(a.es(k.grid), k.ratio * es_upper, 1.0e-9) << "grid " << k.grid << " y " << defl;
      EXPECT_NEAR(a.reaction(k.grid - 3), k.grid == 4 ? -es_upper * defl : -2.0 * es_upper * defl, 1.0e-9)
          << "grid " << k.grid << " y " << defl;
    }
  }
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
}

// A deflection of 0 is read at the floor: the slope of the first segment,
// with its digits (1.0E-14 against a point at 1 leaves none to a difference
// taken from the far end of the segment).
TEST_F(UserCurves, ZeroDeflectionTakesTheFirstSegment) {
  PyArrays a;
  respond(a);
  EXPECT_NEAR(a.es(8), 300.0, 1.0e-9);
  EXPECT_NEAR(a.es(7), 300.0 - (300.0 - 200.0) * 0.5, 1.0e-9);
}

TEST_F(UserCurves, GroupMultipliersOfThePile) {
  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.5;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  PyArrays a;
  a.y(8) = 0.75;
  respond(a);
  EXPECT_NEAR(a.es(8), 0.5 * 225.0 / (0.75 * 2.0), 1.0e-9);
  EXPECT_NEAR(a.reaction(5), -0.5 * 225.0, 1.0e-9);
}

// The head above the origin of the depth axis: no modulus there; the ground
// depth is left as the depth below node 1, as the p-y response leaves it.
TEST_F(UserCurves, HeadAboveTheOrigin) {
  build_piles(1, 4, 60.0, 24.0, -60.0, 30.0);  // grid 4 to 8 at X = -60 to 180
  PILE_GROUP_TABLE.GROUP_PY_SET(1) = 1;
  PyArrays a;
  a.es.fill(999.0);
  a.y(8) = 0.75;
  respond(a);
  EXPECT_EQ(a.es(4), 0.0);
  EXPECT_NEAR(a.es(8), 300.0 - (300.0 - 116.66666666666667 / 0.75) * 0.5, 1.0e-9);
  EXPECT_EQ(PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1), 30.0);
}

// A pile deeper than the last curve: the note on the results file, the group
// status of a pile that did not close, and no modulus left from before.
TEST_F(UserCurves, PileBelowTheLastCurve) {
  torva_test::ScratchDir dir;
  ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
  build_piles(1, 5, 60.0, 24.0);  // the tip at 300
  PyArrays a;
  a.es.fill(999.0);
  respond(a);
  UNIT_TABLE.close_all();
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 1);
  EXPECT_GT(a.es(8), 0.0);
  EXPECT_EQ(a.es(9), 0.0);
  const std::string text = torva_test::read_file(dir.path() / "results.txt");
  EXPECT_NE(text.find("  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE"), std::string::npos) << text;
}

// The same set read by a soil layer of code 5 for a pile group that names it
// by a negative number: the same moduli, and the layer's ultimate-resistance
// integral h x the last resistance interpolated by depth at every node.
TEST_F(UserCurves, LayerOfUserCurves) {
  build_soil({{1, 0.0, 120.0, 0.03, 5.0, 0.0, 0.01, 0.0}, {5, 120.0, 1200.0, 0.03, 0.0, 0.0, 0.0, 0.0}});
  build_piles(1, 4, 60.0, 24.0);
  PILE_GROUP_TABLE.GROUP_PY_SET(1) = -1;
  ASSERT_EQ(LAYER_NODE_RANGE.LAYER_FIRST_NODE(2, 1), 3);
  PyArrays a;
  a.y(4) = 0.75;  // node 4 at X = 180
  EXPECT_EQ(py_test::solve_pile(1, a), 0);
  EXPECT_NEAR(a.es(4), 300.0 - (300.0 - 116.66666666666667 / 0.75) * 0.5, 1.0e-9);
  EXPECT_NEAR(a.reaction(4), -225.0, 1.0e-9);
  // Nodes at 120, 180, 240: last resistances 200, 400, 600.
  EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 2), 60.0 * (200.0 + 400.0 + 600.0), 1.0e-9);
}

}  // namespace
}  // namespace torva
