// Tables given down to exactly the pile tip reach the tip node. The node
// coordinates are sums of increments and may end a rounding error past the
// length (30 m and 32 m in 100 increments by the sum, 28 m already by the
// product n h); the tip must still take the value given at the tip.
//
// The closed form: a pile on a uniform Winkler foundation Es = k b under a
// uniform load q over its whole length, its head displaced by q / Es and held
// against rotation, moves as one body (y = q / Es at every node) and carries no
// moment, no shear and no head force: the same as a free-floating pile under
// that load. Likewise a pile displaced with a uniform soil movement down to its
// tip carries no moment and feels no soil reaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lateral/pile_nodes.h"
#include "llp_test_pile.h"
#include "model/result_records.h"

namespace torva {
namespace {

using namespace llp_test;  // the test pile and its helpers

// A concrete pile in SI units (m, kN).
constexpr double kRigidity = 2.0e5;            // EI, kN m2
constexpr double kWidth = 0.6;                 // m
constexpr double kModulus = 2.0e4;             // subgrade modulus k, kN/m3
constexpr double kSpring = kModulus * kWidth;  // Es = k b, kN/m per m of deflection
constexpr int kIncrements = 100;
constexpr double kLoad = 30.0;      // q, kN/m
constexpr double kMovement = 0.01;  // m

// With 100 increments the tip coordinate ends below the length (20, 36 m),
// on it (25 m) or past it (28, 30, 32 m).
constexpr double kLengths[] = {20.0, 25.0, 28.0, 30.0, 32.0, 36.0};

// The moment scale of the problem, q / beta^2 (the held pile of the same load
// carries half of it at its head).
double moment_scale() {
  const double beta = std::pow(kSpring / (4.0 * kRigidity), 0.25);
  return kLoad / (beta * beta);
}

class TipNode : public LlpTest {
 protected:
  void SetUp() override {
    LlpTest::SetUp();
    GENERAL_OPTIONS.UNITS_SYSTEM = 2;
    RUN_CONTROL.PASS_KIND = 1;  // a result pass: the solver stores the profiles
  }
  void TearDown() override { SOIL_MOVEMENT.clear(); }

  // A pile of length len, head at 0, on an elastic subgrade from a hair above
  // the head down to soil_bottom; its nodes placed as a pile evaluation places
  // them; head held against rotation.
  void place_pile(double len, double soil_bottom) {
    const double hair = 1.0e-3;
    build_layer(12, -hair, soil_bottom, kModulus, kModulus);
    py_test::build_piles(1, kIncrements, len / kIncrements, kWidth, 0.0, -hair);
    PILE_PROPERTY_SETS.PILE_LENGTH(1) = len;  // as the input gives it
    PILE_SECTION_TABLE.TO(1, 1) = len;
    set_section(Section{kRigidity, kWidth});
    set_head(1, 2);
    SOLUTION_CONTROL.GROUP_STATUS.store(0);
    int status = 0;
    SET_PILE_NODES_2D(1, status);
    ASSERT_EQ(status, 0);
  }

  // Load case 1: set 1, q from the head (0) to the tip (len), on pile group 1.
  static void uniform_load_to_tip(double len) {
    DistLoadSets& s = DIST_LOAD_SETS;
    s.DIST_SET_COUNT = 1;
    s.DIST_SET_POINTS(1) = 2;
    s.DIST_SET_DEPTH(1, 1) = 0.0;
    s.DIST_SET_DEPTH(2, 1) = len;
    s.DIST_SET_LOAD(1, 1) = s.DIST_SET_LOAD(2, 1) = kLoad;
    LoadCaseTable& c = LOAD_CASE_TABLE;
    c.NUM_LOAD_CASES = 1;
    c.CASE_SCALE_FACTOR(1) = 1.0;
    c.CASE_NUM_DIST(1) = 1;
    DistLoadItem item;
    item.INI_PILE = 1;
    item.SET_Y = 1;
    item.FACTOR_Y = 1.0;
    c.CASE_DIST_ITEMS(1, 1) = item;
    BUILD_CASE_PILE_LOADS(1);
  }

  // The solved pile moves as one body by y0 with no moment along it and no
  // force at its head; the soil reaction Es (y - s) at the tip is `reaction`.
  static void expect_rigid_translation(const Head2D& head, double y0, double reaction) {
    ASSERT_EQ(head.status, 0);
    ASSERT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
    const int tip = kIncrements + 4;
    const AlongPileColumns& a = PILE_RESULTS.ALONG_PILE;
    EXPECT_NEAR(a(1, tip, 2), y0, 1.0e-9 * y0);
    EXPECT_NEAR(a(1, tip, 15), reaction, 1.0e-9 * kSpring * y0);
    double moment = 0.0;
    for (int i = 4; i <= tip; ++i) moment = std::max(moment, std::fabs(a(1, i, 9)));
    EXPECT_LT(moment, 1.0e-6 * moment_scale());
    EXPECT_NEAR(head.v, 0.0, 1.0e-9 * kLoad * kIncrements);
    EXPECT_NEAR(head.m, 0.0, 1.0e-6 * moment_scale());
  }
};

TEST_F(TipNode, UniformLoadToTheTipMovesThePileAsOneBody) {
  for (const double len : kLengths) {
    SCOPED_TRACE(len);
    place_pile(len, 4.0 * len);
    uniform_load_to_tip(len);
    const Head2D head = solve_2d(1, kLoad / kSpring, 0.0);
    EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, kIncrements + 4, 22), kLoad);
    expect_rigid_translation(head, kLoad / kSpring, kLoad);
  }
}

TEST_F(TipNode, PileMovesWithAUniformSoilMovementToTheTip) {
  for (const double len : kLengths) {
    SCOPED_TRACE(len);
    place_pile(len, 4.0 * len);
    SoilMovement& m = SOIL_MOVEMENT;
    m.SOIL_MOVE_POINT_COUNT = 2;
    m.MOVE_DEPTH(1) = 0.0;
    m.MOVE_DEPTH(2) = len;
    m.MOVE_Y(1) = m.MOVE_Y(2) = kMovement;
    const Head2D head = solve_2d(1, kMovement, 0.0);
    expect_rigid_translation(head, kMovement, 0.0);
    for (int i = 4; i <= kIncrements + 4; ++i) EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, i, 15), 0.0, 1.0e-9) << i;
  }
}

// The tip on the bottom of the deepest soil layer is in the soil: the nodes
// are placed and the subgrade modulus of the bottom springs the tip.
TEST_F(TipNode, TipOnTheBottomOfTheDeepestLayerIsInTheSoil) {
  for (const double len : kLengths) {
    SCOPED_TRACE(len);
    place_pile(len, len);
    uniform_load_to_tip(len);
    expect_rigid_translation(solve_2d(1, kLoad / kSpring, 0.0), kLoad / kSpring, kLoad);
  }
}

// User p-y curves that end at the tip serve the tip node: straight curves of
// slope Es at the head and at the tip are the elastic subgrade.
TEST_F(TipNode, UserCurvesEndingAtTheTipReachTheTipNode) {
  for (const double len : kLengths) {
    SCOPED_TRACE(len);
    GENERAL_OPTIONS.USER_PY_SWITCH = 1;
    UserPyCurves& u = USER_PY_CURVES;
    u.PY_SET_COUNT = 1;
    u.PY_CURVE_COUNT(1) = 2;
    for (int c = 1; c <= 2; ++c) {
      u.PY_CURVE_DEPTH(c, 1) = c == 1 ? 0.0 : len;
      u.PY_CURVE_POINTS(c, 1) = 2;
      u.PY_Y(2, c, 1) = 1.0;
      u.PY_P(2, c, 1) = kSpring;
    }
    place_pile(len, 4.0 * len);
    PILE_GROUP_TABLE.GROUP_PY_SET(1) = 1;
    int status = 0;
    SET_PILE_NODES_2D(1, status);  // the nodes of a pile on user curves
    ASSERT_EQ(status, 0);
    uniform_load_to_tip(len);
    expect_rigid_translation(solve_2d(1, kLoad / kSpring, 0.0), kLoad / kSpring, kLoad);
  }
}

}  // namespace
}  // namespace torva
