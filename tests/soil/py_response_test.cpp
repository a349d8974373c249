// The p-y response and the frame of the models, on soft clay (the curve is
// checked on its own in py_soft_clay_test.cpp): the group and depth
// multipliers, the ground line and the nodes that no layer holds, a failed
// soil look-up, the tip-only layer, the cap-level pass and soil movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "py_test_pile.h"
#include "soil/py_curve_table.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::node_at;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::solve_pile;

constexpr double kGamma = 60.0 / 1728.0;

// The static soft-clay curve of c = 5, gamma 60 pcf, e50 0.01 and width b at
// depth z below the ground (layer 1).
double soft_clay(double z, double y, double b = 24.0) {
  const double c = 5.0;
  const double pu = std::min(c * b * (3.0 + kGamma * z / c + 0.5 * z / b), 9.0 * c * b);
  const double y50 = 2.5 * 0.01 * b;
  return y > 8.0 * y50 ? pu : 0.5 * pu * std::cbrt(y / y50);
}

// The curve is evaluated with a single-precision cube-root exponent.
double rel(double expected) { return 1.0e-7 * std::fabs(expected); }

class PyResponse : public PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    build_soil({{1, 0.0, 1200.0, kGamma, 5.0, 0.0, 0.01, 0.0}});
    build_piles(2, 60, 12.0, 24.0);
  }
};

// Es = Pg Pd p(y) / (y Yg Yd) and the reaction Pg Pd p(y) in solve mode; the
// stored curve is p(y) stretched to (y Yg Yd, Pg Pd p(y)).
TEST_F(PyResponse, GroupAndDepthMultipliersScaleTheCurve) {
  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.5;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH = 1;
  DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
  f.RFL_SET_COUNT = 1;
  f.RFL_POINT_COUNT(1) = 2;
  f.RFL_DEPTH(1, 1) = 0.0;
  f.RFL_DEPTH(1, 2) = 1000.0;
  for (int k = 1; k <= 2; ++k) {
    f.RFL_P_FACTOR(1, k) = 0.8;
    f.RFL_Y_FACTOR(1, k) = 1.25;
  }
  PILE_GROUP_TABLE.GROUP_RFL_SET(1) = 1;

  PyArrays a;
  const int i = node_at(1, 108.0);
  a.y(i) = 1.2;
  ASSERT_EQ(solve_pile(1, a), 0);
  const double p = soft_clay(108.0, 1.2);
  EXPECT_NEAR(a.es(i), 0.5 * 0.8 * p / (1.2 * 2.0 * 1.25), rel(p));
  EXPECT_NEAR(a.reaction(i), -0.5 * 0.8 * p, rel(p));
  // Below the floor: the modulus of the curve alone, no multiplier.
  a.y(i) = 0.0;
  ASSERT_EQ(solve_pile(1, a), 0);
  const double tol = 1.0e-14;
  EXPECT_NEAR(a.es(i), soft_clay(108.0, tol) / tol, 1.0e-5 * a.es(i));

  // Plot mode on a one-node pile at X = 108: the multiplier group of the
  // argument applies (group 2 has none).
  RUN_CONTROL.PY_CURVE_STAGE = 1;
  RUN_CONTROL.PY_PRINT_FLAG = 1;
  RUN_CONTROL.PY_PLOT_FLAG = 1;
  PY_CURVE_OUTPUT.PY_POINT_COUNT = 2;
  CURVE_DATA_STATE.PLOT_DEFLECTIONS(1) = 0.6;
  CURVE_DATA_STATE.PLOT_DEFLECTIONS(2) = 6.0;
  for (int group : {1, 2}) {
    ASSERT_EQ(place_one_node_pile(1, 108.0), 1);
    PyArrays b;
    int status = 0;
    PY_SOIL_RESPONSE(1, status, 1, group, b.y, b.es, b.move_y, b.move_z, b.move_force, b.reaction);
    ASSERT_EQ(status, 0);
    const double pg = group == 1 ? 0.5 : 1.0;
    const double yg = group == 1 ? 2.0 : 1.0;
    for (int k = 1; k <= 2; ++k) {
      const double y = CURVE_DATA_STATE.PLOT_DEFLECTIONS(k);
      EXPECT_NEAR(PY_CURVE_OUTPUT.PLOT_Y_POINTS(k), y * yg * 1.25, 1.0e-12) << group;
      EXPECT_NEAR(PY_CURVE_OUTPUT.PLOT_P_POINTS(k), pg * 0.8 * soft_clay(108.0, y), rel(soft_clay(108.0, y))) << group;
    }
    EXPECT_EQ(PY_CURVE_OUTPUT.PLOT_CURVE_STATE.CURVE_CODE, 1);
    EXPECT_EQ(PY_CURVE_OUTPUT.PLOT_CURVE_STATE.IN_SOIL, 1);
    EXPECT_DOUBLE_EQ(PY_CURVE_OUTPUT.PLOT_CURVE_STATE.DEPTH, 108.0);
  }
}

// Every soil type code from 1 to 14 but 5 (the user curves) reaches its own
// model: the node gets a modulus, and plot mode records the model's curve
// code. A code outside 1 to 14 is soft clay.
TEST_F(PyResponse, DispatchBySoilTypeCode) {
  struct Case {
    int type;
    int curve_code;
  };
  const Case cases[] = {{1, 1},  {2, 2},  {3, 3},  {4, 4},   {6, 6},  {7, 7},  {8, 8},  {9, 9},
                        {10, 10}, {11, 11}, {12, 6}, {13, 1}, {14, 1}, {0, 1}, {15, 1}, {-3, 1}};
  for (const Case& k : cases) {
    RUN_CONTROL.clear();
    build_soil({{k.type, 0.0, 1200.0, kGamma, 5.0, 100.0, 0.01, 0.5}});
    py_test::set_layer_item(1, 4, 30.0);
    py_test::set_layer_item(1, 6, 1000.0);
    build_piles(2, 60, 12.0, 24.0);
    PyArrays a;
    a.es.fill(999.0);
    const int i = node_at(1, 108.0);
    a.y(i) = 0.3;
    ASSERT_EQ(solve_pile(1, a), 0) << k.type;
    EXPECT_TRUE(std::isfinite(a.es(i)) && a.es(i) > 0.0 && a.es(i) != 999.0) << k.type << ": " << a.es(i);
    if (k.type == 0 || k.type > 14 || k.type < 0) {
      EXPECT_NEAR(a.es(i), soft_clay(108.0, 0.3) / 0.3, rel(soft_clay(108.0, 0.3))) << k.type;
    }

    RUN_CONTROL.PY_CURVE_STAGE = 1;
    RUN_CONTROL.PY_PRINT_FLAG = 1;
    RUN_CONTROL.PY_PLOT_FLAG = 1;
    PY_CURVE_OUTPUT.PY_POINT_COUNT = 0;
    ASSERT_EQ(place_one_node_pile(1, 108.0), 1);
    PyArrays b;
    int status = 0;
    PY_SOIL_RESPONSE(1, status, 1, 1, b.y, b.es, b.move_y, b.move_z, b.move_force, b.reaction);
    ASSERT_EQ(status, 0) << k.type;
    EXPECT_EQ(PY_CURVE_OUTPUT.PLOT_CURVE_STATE.CURVE_CODE, k.curve_code) << k.type;
    EXPECT_GT(PY_CURVE_OUTPUT.PLOT_P_POINTS(17), 0.0) << k.type;
  }
  EXPECT_STREQ(py_criterion_text(0), "");
  EXPECT_STREQ(py_criterion_text(5), "");
  EXPECT_STREQ(py_criterion_text(14), "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA");
}

// The ground of the pile lies above the top of the soil profile: the nodes
// between them are in no layer. No node keeps the modulus an earlier call or
// pile left in the array; reactions of unevaluated nodes are the caller's.
TEST_F(PyResponse, EveryNodeModulusIsWrittenOnEveryCall) {
  build_soil({{1, 24.0, 1200.0, kGamma, 5.0, 0.0, 0.01, 0.0}});
  build_piles(1, 60, 6.0, 24.0, 0.0, 12.0);
  PyArrays a;
  a.es.fill(999.0);
  a.reaction.fill(777.0);
  for (int j = 1; j <= 61; ++j) a.y(j) = 0.3;
  ASSERT_EQ(solve_pile(1, a), 0);
  for (double x : {0.0, 6.0, 12.0, 18.0}) {
    EXPECT_EQ(a.es(node_at(1, x)), 0.0) << x;
    EXPECT_EQ(a.reaction(node_at(1, x)), 777.0) << x;
  }
  const int i = node_at(1, 24.0);
  EXPECT_NEAR(a.es(i) * 0.3, soft_clay(12.0, 0.3), rel(soft_clay(12.0, 0.3)));
  // The ground below node 1 on return.
  EXPECT_EQ(PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1), 12.0);
}

// A look-up beyond its curve in layer 2: the status is set, the nodes not
// evaluated get no modulus, and the ground line is not applied.
TEST_F(PyResponse, FailedLookUpStopsTheLayerAndSkipsTheGroundLine) {
  build_soil({{1, 0.0, 60.0, kGamma, 5.0, 0.0, 0.01, 0.0}, {13, 60.0, 120.0, kGamma, 8.0, 0.0, 0.01, 0.5}});
  // Head 12 above the ground; the tip at 180 lies below the profile.
  build_piles(1, 16, 12.0, 24.0, -12.0, 12.0);
  PyArrays a;
  a.es.fill(999.0);
  for (int j = 1; j <= 17; ++j) a.y(j) = 0.3;
  EXPECT_EQ(solve_pile(1, a), STATUS_BEYOND_COHESION_CURVE);
  EXPECT_GT(a.es(node_at(1, 120.0)), 0.0);
  for (double x : {132.0, 144.0, 180.0}) EXPECT_EQ(a.es(node_at(1, x)), 0.0) << x;
  EXPECT_EQ(a.es(node_at(1, -12.0)), 0.0);
  // The absolute ground depth, not yet the depth below node 1 (12).
  EXPECT_EQ(PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1), 0.0);
}

// A layer whose range is only the tip node is left out in solve mode.
TEST_F(PyResponse, TipOnlyLayerIsLeftOutInSolveMode) {
  // The same soil under another code below the tip (at the boundary the
  // look-ups read the deeper layer's strength).
  build_soil({{1, 0.0, 120.0, kGamma, 5.0, 0.0, 0.01, 0.0}, {13, 120.0, 600.0, kGamma, 5.0, 0.0, 0.01, 0.5}});
  build_piles(1, 10, 12.0, 24.0);  // tip at 120, the top of layer 2
  ASSERT_EQ(LAYER_NODE_RANGE.LAYER_FIRST_NODE(2, 1), 11);
  ASSERT_EQ(LAYER_NODE_RANGE.LAYER_LAST_NODE(2, 1), 11);
  PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 2) = 123.0;  // what layer 2's model would reset
  PyArrays a;
  for (int j = 1; j <= 11; ++j) a.y(j) = 0.3;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_EQ(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 2), 123.0);
  // The tip takes layer 1's curve.
  EXPECT_NEAR(a.es(11) * 0.3, soft_clay(120.0, 0.3), rel(soft_clay(120.0, 0.3)));
}

// CAP_OPTION 1 with the pile head below the ground: the cap-level pass gives
// CAP_LEVEL_REACTION with the cap width; node 1 returns with the pile width.
TEST_F(PyResponse, CapLevelPassUsesTheCapWidth) {
  build_soil({{1, -24.0, 1200.0, kGamma, 5.0, 0.0, 0.01, 0.0}});
  build_piles(1, 60, 12.0, 24.0, 0.0, -24.0);
  GENERAL_OPTIONS.CAP_OPTION = 1;
  PILE_CAP_DATA.CAP_WIDTH = 60.0;
  PILE_CAP_DATA.CAP_THICKNESS = 24.0;
  PyArrays a;
  a.y(1) = 0.5;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_NEAR(PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1), soft_clay(24.0, 0.5, 60.0), rel(soft_clay(24.0, 0.5, 60.0)));
  EXPECT_NEAR(a.es(1) * 0.5, soft_clay(24.0, 0.5, 24.0), rel(soft_clay(24.0, 0.5, 24.0)));
  // Without the option the reaction is not written.
  PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1) = -1.0;
  GENERAL_OPTIONS.CAP_OPTION = 0;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_EQ(PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1), -1.0);
}

// The models that walk the layer once (the rocks, elastic subgrade) and
// liquefied sand leave the cap-level reaction alone; the others store the
// resistance of node 1 with the cap width there, and return node 1 with the
// pile width (k large, so that no initial line k z y, the same for both
// widths, governs).
TEST_F(PyResponse, CapLevelPassByModel) {
  GENERAL_OPTIONS.CAP_OPTION = 1;
  PILE_CAP_DATA.CAP_WIDTH = 60.0;
  PILE_CAP_DATA.CAP_THICKNESS = 24.0;
  struct Case {
    int type;
    bool writes;
  };
  const Case cases[] = {{2, true},  {3, true},  {4, true},   {7, true},   {8, true},  {10, true},
                        {6, false}, {9, false}, {11, false}, {12, false}, {13, true}, {14, true}};
  for (const Case& k : cases) {
    build_soil({{k.type, -24.0, 1200.0, kGamma, 10.0, 1.0e6, 0.005, 0.5}});
    py_test::set_layer_item(1, 4, 30.0);
    py_test::set_layer_item(1, 6, 1.0e5);
    build_piles(1, 60, 12.0, 24.0, 0.0, -24.0);
    PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1) = -1.0;
    PyArrays a;
    a.y(1) = 0.05;
    ASSERT_EQ(solve_pile(1, a), 0) << k.type;
    const double cap = PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1);
    if (k.writes) {
      EXPECT_GT(cap, 0.0) << k.type;
      EXPECT_NE(cap, -a.reaction(1)) << k.type;
    } else {
      EXPECT_EQ(cap, -1.0) << k.type;
    }
    EXPECT_GT(-a.reaction(1), 0.0) << k.type;
  }
}

// With soil movement the curve is read at |y - m|, and the reaction points
// with the soil when it moves further than the pile.
TEST_F(PyResponse, SoilMovement) {
  SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT = 1;
  PyArrays a;
  const int i = node_at(1, 108.0);
  a.move_y(i) = 0.6;
  a.move_z(i) = 0.8;  // magnitude 1.0
  a.y(i) = 0.3;
  ASSERT_EQ(solve_pile(1, a), 0);
  const double p = soft_clay(108.0, 0.7);
  EXPECT_NEAR(a.reaction(i), p, rel(p));
  EXPECT_NEAR(a.es(i), p / 0.7, rel(p));
  EXPECT_NEAR(a.move_force(i), a.es(i) * 1.0, 1.0e-12);
  a.y(i) = 1.5;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_NEAR(a.reaction(i), -soft_clay(108.0, 0.5), rel(soft_clay(108.0, 0.5)));
}

}  // namespace
}  // namespace torva
