// The geometry between the cap origin and a pile head, against hand
// calculations: a battered 2-D pile away from the origin (head displacement in
// pile axes, head forces back at the origin, and the four matrices that say
// the same), the 3-D matrices (rigid arm u + θ × r and M + r × F, pile axes
// as orthonormal columns), and the 3-D head force of a pile group.
#include <gtest/gtest.h>

#include <cmath>

#include "core/unit_table.h"
#include "group/cap_stiffness.h"
#include "group/pile_transforms.h"
#include "lateral/pile_nodes.h"
#include "model/curve_tables.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "torva/run_status.h"

namespace torva {
namespace {

// A pile with sin β = 0.6, cos β = 0.8 (β from the vertical), head at X = 1.5
// (below the origin) and Y = -2.
void battered_pile() {
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 1;
  PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(1) = std::asin(0.6);
  GROUP_HEAD_COORDS.GROUP_HEAD_X(1) = 1.5;
  GROUP_HEAD_COORDS.GROUP_HEAD_Y(1) = -2.0;
}

TEST(PileTransforms2D, BatteredPileHandCalculation) {
  battered_pile();
  const PileGeometry2D g = pile_geometry_2d(1);
  Vec3 cap, local;
  cap(1) = 0.1;
  cap(2) = 0.2;
  cap(3) = 0.01;
  cap_to_pile_head_2d(g, cap, local);
  // The head moves by (v - Y θ, h + X θ) = (0.12, 0.215); in pile axes
  // axial 0.8 * 0.12 + 0.6 * 0.215 = 0.225, lateral -0.6 * 0.12 + 0.8 * 0.215 = 0.1.
  EXPECT_NEAR(local(1), 0.225, 1e-15);
  EXPECT_NEAR(local(2), 0.1, 1e-15);
  EXPECT_EQ(local(3), 0.01);

  // Axial 100, shear 10, moment 5 at the head: in cap axes vertical
  // 0.8 * 100 - 0.6 * 10 = 74, horizontal 0.6 * 100 + 0.8 * 10 = 68; moment at
  // the origin 5 + X Fy - Y Fx = 5 + 1.5 * 68 + 2 * 74 = 255.
  Vec3 forces;
  pile_head_to_cap_2d(g, 100.0, 10.0, 5.0, forces);
  EXPECT_NEAR(forces(1), 74.0, 1e-12);
  EXPECT_NEAR(forces(2), 68.0, 1e-12);
  EXPECT_NEAR(forces(3), 255.0, 1e-12);

  Mat3 r1, r2, r3, r4;
  BUILD_PILE_TRANSFORMS_2D(1, r1, r2, r3, r4);
  // R4 R3 d and R1 R2 f give the same numbers.
  Vec3 head, in_pile, at_origin, in_cap, f;
  MULTIPLY_MATRIX3(head, r3, cap, 1);
  MULTIPLY_MATRIX3(in_pile, r4, head, 1);
  f(1) = 100;
  f(2) = 10;
  f(3) = 5;
  MULTIPLY_MATRIX3(in_cap, r2, f, 1);
  MULTIPLY_MATRIX3(at_origin, r1, in_cap, 1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(in_pile(k), local(k), 1e-15) << k;
    EXPECT_NEAR(at_origin(k), forces(k), 1e-12) << k;
  }
  EXPECT_EQ(r1(3, 1), 2.0);
  EXPECT_EQ(r1(3, 2), 1.5);
  EXPECT_EQ(r3(1, 3), 2.0);
  EXPECT_EQ(r3(2, 3), 1.5);
}

TEST(PileTransforms2D, VerticalPileAtTheOriginIsTheIdentity) {
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 1;
  Mat3 r1, r2, r3, r4;
  BUILD_PILE_TRANSFORMS_2D(1, r1, r2, r3, r4);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const double id = i == j ? 1.0 : 0.0;
      EXPECT_EQ(r1(i, j), id);
      EXPECT_EQ(r2(i, j), id);
      EXPECT_EQ(r3(i, j), id);
      EXPECT_EQ(r4(i, j), id);
    }
}

TEST(PileTransforms3D, RigidArmAndPileAxes) {
  clear_pile_tables();
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = 2;
  t.GROUP_X(1) = 1.0;
  t.GROUP_Y(1) = 2.0;
  t.GROUP_Z(1) = 3.0;
  t.GROUP_BETA(1) = M_PI / 2;  // vertical, α = θ = 0: pile axes are cap axes
  Mat6 tf, td, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(1, tf, td, to_cap, to_pile);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(to_cap(i, j), i == j ? 1.0 : 0.0, 1e-16) << i << "," << j;

  // Rotation θ = (0.01, 0, 0) at the origin: the head at r = (1, 2, 3) moves
  // by θ × r = (0, -0.03, 0.02).
  Vec6 d, head;
  d(4) = 0.01;
  MULTIPLY_MATRIX6(head, td, d, 1);
  EXPECT_NEAR(head(1), 0.0, 1e-18);
  EXPECT_NEAR(head(2), -0.03, 1e-16);
  EXPECT_NEAR(head(3), 0.02, 1e-16);
  EXPECT_EQ(head(4), 0.01);
  // A force (0, 0, 10) at the head: at the origin the moment r × F = (20, -10, 0).
  Vec6 f, at_origin;
  f(3) = 10.0;
  MULTIPLY_MATRIX6(at_origin, tf, f, 1);
  EXPECT_EQ(at_origin(3), 10.0);
  EXPECT_EQ(at_origin(4), 20.0);
  EXPECT_EQ(at_origin(5), -10.0);
  EXPECT_EQ(at_origin(6), 0.0);

  // An inclined, turned pile: axis 1 is (sin β, cos α cos β, sin α cos β), the
  // three axes are orthonormal and the rotation to pile axes is the transpose.
  t.GROUP_ALPHA(2) = 0.5;
  t.GROUP_BETA(2) = 1.2;
  t.GROUP_THETA(2) = 0.3;
  BUILD_PILE_TRANSFORMS_3D(2, tf, td, to_cap, to_pile);
  EXPECT_NEAR(to_cap(1, 1), std::sin(1.2), 1e-15);
  EXPECT_NEAR(to_cap(2, 1), std::cos(0.5) * std::cos(1.2), 1e-15);
  EXPECT_NEAR(to_cap(3, 1), std::sin(0.5) * std::cos(1.2), 1e-15);
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      double dot = 0.0;
      for (int k = 1; k <= 3; ++k) dot += to_cap(k, a) * to_cap(k, b);
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-15) << a << "," << b;
      EXPECT_EQ(to_pile(a, b), to_cap(b, a));
      EXPECT_EQ(to_cap(a + 3, b + 3), to_cap(a, b));
    }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// The calls of the lateral model below.
int LATERAL_CALLS = 0;

// A lateral model whose plane y responds with shear 2 dy and moment 5 ry, and
// whose plane z responds with shear 3 dz and moment 7 rz.
void lateral_springs(int, double dy, double ry, double dz, double rz, double, double, double& vy, double& vz,
                     double& my, double& mz, int&) {
  ++LATERAL_CALLS;
  vy = 2.0 * dy;
  my = 5.0 * ry;
  vz = 3.0 * dz;
  mz = 7.0 * rz;
}

// One 3-D pile group on a user load-settlement curve of stiffness 1000 in one
// soil layer deep enough for its 100 in, on the lateral springs above.
class PileHeadForces3D : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_curve_tables();
    clear_soil_tables();
    clear_pile_node_tables();
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = 1;
    t.GROUP_PROP(1) = 1;
    t.GROUP_LS_CURVE(1) = 1;
    t.GROUP_PILE_COUNT(1) = 3.0;
    t.GROUP_AXIAL_FACTOR(1) = 0.5;
    PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = 10;
    PILE_PROPERTY_SETS.PILE_LENGTH(1) = 100.0;
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = 1;
    SOIL_LAYER_TABLE.LAYER_TOP(1) = 0.0;
    SOIL_LAYER_TABLE.LAYER_BOTTOM(1) = 1000.0;
    CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;
    u.POINTS(1) = 2;
    u.DISP(1, 1) = -10.0;
    u.LOAD(1, 1) = -10000.0;
    u.DISP(2, 1) = 10.0;
    u.LOAD(2, 1) = 10000.0;
    LATERAL_HEAD_MODEL_3D = lateral_springs;
  }
  void TearDown() override {
    LATERAL_HEAD_MODEL_3D = nullptr;
    clear_input_model();
    clear_pile_tables();
    clear_curve_tables();
    clear_soil_tables();
    clear_pile_node_tables();
  }
};

TEST_F(PileHeadForces3D, ForcesOfAnInclinedPile) {
  // β = π/4 from the horizontal, α = θ = 0: axis 1 is (sin β, cos β, 0), axis 2
  // (-cos β, sin β, 0). A head displacement (0.1, 0, 0) moves the pile
  // 0.1 sin β along its axis (N = 0.5 * 1000 * 0.1 sin β) and -0.1 cos β along
  // axis 2 (V1 = -0.2 cos β); the group pushes back on the cap with
  // -3 (N axis 1 + V1 axis 2).
  const double b = M_PI / 4;
  PILE_GROUP_TABLE.GROUP_BETA(1) = b;
  Vec6 d, f;
  d(1) = 0.1;
  int status = 0;
  PILE_HEAD_FORCES_3D(1, f, d, status);
  ASSERT_EQ(status, 0);
  const double n = 0.5 * 1000.0 * 0.1 * std::sin(b);
  const double v1 = -0.2 * std::cos(b);
  EXPECT_NEAR(f(1), -3.0 * (n * std::sin(b) - v1 * std::cos(b)), 1e-10);
  EXPECT_NEAR(f(2), -3.0 * (n * std::cos(b) + v1 * std::sin(b)), 1e-10);
  for (int k = 3; k <= 6; ++k) EXPECT_NEAR(f(k), 0.0, 1e-12) << k;
}

TEST_F(PileHeadForces3D, VerticalPileForcesInPileAxes) {
  // β = π/2, α = θ = 0: pile axes are cap axes, p = d and
  // F = -m (N, V1, V2, T, -M2, M1) with V1 = 2 p2, M1 = 5 (-p6), V2 = 3 p3, M2 = 7 p5.
  PILE_GROUP_TABLE.GROUP_BETA(1) = M_PI / 2;
  Vec6 d, f;
  const double ds[] = {0.2, 0.1, -0.3, 0.0, 0.01, 0.02};
  for (int k = 1; k <= 6; ++k) d(k) = ds[k - 1];
  int status = 0;
  PILE_HEAD_FORCES_3D(1, f, d, status);
  ASSERT_EQ(status, 0);
  const double n = 0.5 * 1000.0 * 0.2;
  const double expected[] = {-3 * n, -3 * 2 * 0.1, -3 * 3 * -0.3, 0.0, -3 * -(7 * 0.01), -3 * (5 * -0.02)};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(f(k), expected[k - 1], 1e-12) << k;
}

// A pile that reaches below the deepest layer gives no force and is not
// solved (its nodes below the soil have no layer), at its first evaluation as
// at the evaluations of a tangent that go on with the status set; the pile
// group is kept for the detail of the end-of-run report.
TEST_F(PileHeadForces3D, APileBelowTheDeepestLayerGivesNoForceAndIsNotSolved) {
  PILE_GROUP_TABLE.GROUP_BETA(1) = M_PI / 2;
  SOIL_LAYER_TABLE.LAYER_BOTTOM(1) = 50.0;
  Vec6 d, f;
  d(1) = 0.1;
  int status = 0;
  LATERAL_CALLS = 0;
  PILE_HEAD_FORCES_3D(1, f, d, status);
  EXPECT_EQ(status, STATUS_PILE_BELOW_DEEPEST_LAYER_3D);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(f(k), 0.0) << k;
  Mat6 k;
  PILE_TANGENT_STIFFNESS(1, k, d, status);
  EXPECT_EQ(status, STATUS_PILE_BELOW_DEEPEST_LAYER_3D);
  EXPECT_EQ(LATERAL_CALLS, 0);
  EXPECT_EQ(PILE_BELOW_DEEPEST_LAYER.load(), 1);
  // The same pile in the soil is solved.
  SOIL_LAYER_TABLE.LAYER_BOTTOM(1) = 1000.0;
  status = 0;
  PILE_HEAD_FORCES_3D(1, f, d, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LATERAL_CALLS, 1);
}

}  // namespace
}  // namespace torva
