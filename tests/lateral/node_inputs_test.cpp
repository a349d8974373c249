// The per-node inputs of the pile solvers: the rigidity of a node from its
// moment-curvature set by curvature and axial load, the distributed load and
// the soil movement at the nodes, and the curve tables of the axial and
// torsional responses.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"
#include "llp_test_pile.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "axial/curve_tables_build.h"

namespace torva {
namespace {

using llp_test::LlpTest;

class NodeInputs : public LlpTest {
 protected:
  void SetUp() override {
    LlpTest::SetUp();
    llp_test::build_layer(12, 0.0, 3000.0, 50.0, 50.0);
    py_test::build_piles(1, 10, 10.0, 24.0);  // nodes every 10 in, head at 0
    llp_test::set_section(llp_test::Section{});
  }
  // Set 1: curve 1 at axial load 0 (M = 100 kappa up to 0.01, then held at
  // 1.0, reached at 0.02), curve 2 at axial load 1000 (M = 300 kappa to 0.01).
  void two_curve_set() {
    McCurveTable& t = MC_CURVE_TABLE;
    t.CURVE_COUNT(1) = 2;
    t.AXIAL_LOAD(1, 1) = 0.0;
    t.AXIAL_LOAD(1, 2) = 1000.0;
    const double phi[] = {0.0, 0.01, 0.02};
    const double m1[] = {0.0, 1.0, 1.0}, m2[] = {0.0, 3.0, 3.0};
    for (int c = 1; c <= 2; ++c) {
      t.POINT_COUNT(1, c) = 3;
      for (int q = 1; q <= 3; ++q) {
        t.MC_CURVATURE(1, c, q) = phi[q - 1];
        t.MC_MOMENT(1, c, q) = c == 1 ? m1[q - 1] : m2[q - 1];
      }
    }
    SECTION_LINK_TABLE.EIZ_SET(1, 1) = 1;
  }
  // Deflections with curvature kappa at node 2 (grid 5) only.
  SolverVector bend_at_node_2(double kappa) {
    SolverVector y;
    y(5) = -kappa * 100.0 / 2.0;  // |y4 - 2 y5 + y6| / h^2 = kappa
    return y;
  }
};

TEST_F(NodeInputs, RigidityByCurvatureAndAxialLoad) {
  two_curve_set();
  struct Case {
    double kappa, axial, ei;
  };
  // Zero curvature: the initial secant; on the held branch M(N) / kappa; an
  // axial load between the curves interpolates; outside them the end curve.
  for (const Case& c : {Case{0.0, 0.0, 100.0}, Case{0.005, -50.0, 100.0}, Case{0.015, 0.0, 1.0 / 0.015},
                        Case{0.04, 0.0, 25.0}, Case{0.005, 500.0, 200.0}, Case{0.005, 2000.0, 300.0},
                        Case{0.04, 1000.0, 75.0}}) {
    SolverVector ei;
    ei.fill(7.0);
    NODE_EIZ_BY_CURVATURE(1, c.axial, ei, bend_at_node_2(c.kappa));
    EXPECT_NEAR(ei(5), c.ei, 1.0e-9 * c.ei) << c.kappa << " " << c.axial;
    // A straight node takes the initial secant of its curves.
    EXPECT_NEAR(ei(8), 100.0 + (c.axial >= 1000.0 ? 200.0 : c.axial > 0.0 ? 200.0 * c.axial / 1000.0 : 0.0), 1.0e-9)
        << c.axial;
    EXPECT_EQ(ei(3), 7.0);  // only real nodes are written
    EXPECT_EQ(ei(15), 7.0);
  }
  // A section without a set keeps its rigidity; the other plane's set is separate.
  SolverVector ei;
  ei.fill(7.0);
  NODE_EIY_BY_CURVATURE(1, 0.0, ei, bend_at_node_2(0.01));
  EXPECT_EQ(ei(5), 7.0);
}

TEST_F(NodeInputs, DistributedLoadAlongThePile) {
  DistLoadNodes& d = DIST_LOAD_NODES;
  d.DL_FLAG(1) = 3;
  const double dist[] = {15.0, 35.0, 35.0}, load[] = {10.0, 30.0, 50.0};
  for (int k = 1; k <= 3; ++k) {
    d.DL_NODE_DEPTH(1, k) = dist[k - 1];
    d.DL_LOAD_Y(1, k) = load[k - 1];
    d.DL_LOAD_Z(1, k) = -load[k - 1];
  }
  PyNodeArray y, z;
  NODE_DIST_LOAD_Y(1, 1, y);
  NODE_DIST_LOAD_Z(1, 1, z);
  // Nodes at 0, 10 outside; 20 and 30 interpolated; 35 is no node; 40 outside.
  const double expected[] = {0.0, 0.0, 15.0, 25.0, 0.0};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_DOUBLE_EQ(y(j), expected[j - 1]) << j;
    EXPECT_DOUBLE_EQ(z(j), -expected[j - 1]) << j;
  }
  // Two points closer than the tolerance give their mean at a node on them.
  d.DL_NODE_DEPTH(1, 1) = 20.0;
  d.DL_NODE_DEPTH(1, 2) = 30.0;
  d.DL_NODE_DEPTH(1, 3) = 30.0;
  NODE_DIST_LOAD_Y(1, 1, y);
  EXPECT_DOUBLE_EQ(y(3), 10.0);
  EXPECT_DOUBLE_EQ(y(4), 30.0);
}

TEST_F(NodeInputs, SoilMovementAtTheNodes) {
  SoilMovement& m = SOIL_MOVEMENT;
  m.SOIL_MOVE_POINT_COUNT = 2;
  m.MOVE_DEPTH(1) = 5.0;
  m.MOVE_DEPTH(2) = 45.0;
  m.MOVE_Y(1) = 1.0;
  m.MOVE_Y(2) = 0.0;
  m.MOVE_Z(1) = 2.0;
  // 2-D: the movement along y times the cosine of the batter.
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(1) = 0.3;
  BUILD_SOIL_MOVE_TABLE(1);
  EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, PI);
  PyNodeArray y, z;
  NODE_SOIL_MOVE_Y(1, y);
  const double c = std::cos(0.3);
  EXPECT_DOUBLE_EQ(y(1), 0.0);  // above the first point
  EXPECT_DOUBLE_EQ(y(2), 0.875 * c);
  EXPECT_DOUBLE_EQ(y(5), 0.125 * c);
  EXPECT_DOUBLE_EQ(y(6), 0.0);  // below the last point
  // A node above the pile's ground line gets none.
  PILE_GROUP_TABLE.GROUP_GROUND(1) = 25.0;
  NODE_SOIL_MOVE_Y(1, y);
  EXPECT_DOUBLE_EQ(y(2), 0.0);
  EXPECT_DOUBLE_EQ(y(4), 0.375 * c);
  // 3-D vertical pile (alpha 0, beta pi/2, theta 0): Y and Z unchanged.
  GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  PILE_GROUP_TABLE.GROUP_GROUND(1) = 0.0;
  PILE_GROUP_TABLE.GROUP_BETA(1) = HALF_PI;
  BUILD_SOIL_MOVE_TABLE(1);
  NODE_SOIL_MOVE_Y(1, y);
  NODE_SOIL_MOVE_Z(1, z);
  EXPECT_DOUBLE_EQ(y(2), 0.875);
  EXPECT_DOUBLE_EQ(z(2), 1.75);
  SOIL_MOVEMENT.clear();
}

// The curve tables: user curves copied, the zero curve numbers of the pile
// groups rewritten to minus their generated curve before it is built;
// 2-D leaves the torque curves alone.
TEST_F(NodeInputs, CurveTablesAndCurveNumbers) {
  GeneralOptions& o = GENERAL_OPTIONS;
  o.USER_LS_CURVES_SWITCH = 1;
  UserAxialCurvesInput& in = USER_AXIAL_CURVES_INPUT;
  in.LS_CURVE_COUNT = 1;
  in.LS_POINT_COUNT(1) = 2;
  in.LS_DISPLACEMENT(1, 1) = -0.5;
  in.LS_LOAD(1, 1) = -200.0;
  in.LS_DISPLACEMENT(2, 1) = 0.5;
  in.LS_LOAD(2, 1) = 300.0;
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = 3;
  t.GROUP_LS_CURVE(1) = 1;
  t.GROUP_LS_CURVE(2) = 0;
  t.GROUP_LS_SOURCE(2) = 2;
  t.GROUP_LS_CURVE(3) = 0;
  t.GROUP_LS_SOURCE(3) = 1;
  t.GROUP_TR_CURVE(2) = 0;
  GENERATED_CURVE_LISTS.LS_LIST_COUNT = 2;
  GENERATED_CURVE_LISTS.LS_LIST_GROUP(1) = 3;
  GENERATED_CURVE_LISTS.LS_LIST_GROUP(2) = 2;
  int status = 0;
  torva_test::ScratchDir scratch;
  ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.log"));
  BUILD_CURVE_TABLES(status);
  UNIT_TABLE.close(RUNTIME_FILE);
  // The property set has no sections: the generator refuses it, after the
  // numbers have been rewritten.
  EXPECT_EQ(status, STATUS_GENERATED_CURVE_PILE_DATA);
  status = 0;
  RUN_ERROR_DETAIL.clear();
  const AxialLoadDispCurves& a = AXIAL_LOAD_DISP_CURVES;
  EXPECT_EQ(a.USER.COUNT, 1);
  EXPECT_EQ(a.USER.LOAD(2, 1), 300.0);
  EXPECT_EQ(t.GROUP_LS_CURVE(1), 1);
  EXPECT_EQ(t.GROUP_LS_CURVE(2), -2);
  EXPECT_EQ(t.GROUP_LS_CURVE(3), -1);
  // The first generated curve failed: the family counts none as built.
  EXPECT_EQ(a.GENERATED.COUNT, 0);
  EXPECT_EQ(a.CURVE_PRINT_GROUPS(2), 2);
  EXPECT_EQ(a.GENERATED_CURVE_POINTS, 19);
  EXPECT_DOUBLE_EQ(LS_CURVE_SLOPE(1), 500.0);
  EXPECT_EQ(t.GROUP_TR_CURVE(2), 0);
  // Without soil layers nothing is generated and the zero numbers stay.
  clear_curve_tables();
  SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = 0;
  t.GROUP_LS_CURVE(2) = 0;
  BUILD_CURVE_TABLES(status);
  EXPECT_EQ(t.GROUP_LS_CURVE(2), 0);
  EXPECT_EQ(AXIAL_LOAD_DISP_CURVES.GENERATED.COUNT, 0);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// A generator branch of n points: loads 10 k and movements 0.1 k, k = 1 .. n.
int g_branch_points = 9;
void fake_branch(int, int half, int, int, int& status, int& n, CurveBranch& loads, CurveBranch& moves) {
  status = 0;
  n = half == 1 ? g_branch_points : (g_branch_points > 20 ? 9 : g_branch_points);
  for (int k = 1; k <= n && k <= CURVE_BRANCH_SLOTS; ++k) {
    loads(k) = 10.0 * k * half;
    moves(k) = 0.1 * k;
  }
}

TEST(GeneratedCurves, BranchesMirroredAboutTheOrigin) {
  clear_curve_tables();
  PILE_GROUP_TABLE.GROUP_PROP(1) = 1;
  AXIAL_LOAD_DISP_CURVES.GENERATED.COUNT = 1;
  int status = 0;
  g_branch_points = 9;
  build_generated_ls_curve(1, 1, fake_branch, status);
  ASSERT_EQ(status, 0);
  const CurveFamily<MAX_GENERATED_LS_CURVES>& f = AXIAL_LOAD_DISP_CURVES.GENERATED;
  ASSERT_EQ(f.POINTS(1), 19);
  EXPECT_DOUBLE_EQ(f.DISP(1, 1), -0.9);  // the negated last point of the pull-out branch
  EXPECT_DOUBLE_EQ(f.LOAD(1, 1), -90.0);
  EXPECT_DOUBLE_EQ(f.DISP(9, 1), -0.1);
  EXPECT_EQ(f.DISP(10, 1), 0.0);
  EXPECT_EQ(f.LOAD(10, 1), 0.0);
  EXPECT_DOUBLE_EQ(f.DISP(11, 1), 0.1);
  EXPECT_DOUBLE_EQ(f.LOAD(19, 1), 180.0);
  for (int k = 2; k <= 19; ++k) EXPECT_GT(f.DISP(k, 1), f.DISP(k - 1, 1));
  // The slope at rest is the segment from the last pull-out point to the origin.
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = -1;
  EXPECT_DOUBLE_EQ(LS_CURVE_SLOPE(1), 100.0);
  // A branch longer than a curve holds, or one of no points without a
  // failure status, is refused.
  for (int points : {30, 0}) {
    status = 0;
    g_branch_points = points;
    build_generated_ls_curve(1, 1, fake_branch, status);
    EXPECT_EQ(status, STATUS_INTERNAL_ERROR) << points;
    RUN_ERROR_DETAIL.clear();
  }
}

}  // namespace
}  // namespace torva
