// The 3-D reaction sum: a rigid cap on two vertical piles with axial springs
// only, against the hand calculation of the forces the piles exert on the cap
// at its origin, and the same sum, bit for bit, on one and on many threads
// for many inclined piles; the cap tangent stiffness of the same piles: its
// difference steps, the hand stiffness of the two axial piles, K d = F(d) for
// linear piles and the same K on one and on many threads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/exact_sum.h"
#include "group/cap_stiffness.h"
#include "group/flexible_cap.h"
#include "group/pile_reactions.h"
#include "group/pile_transforms.h"
#include "lateral/pile_nodes.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "torva/run_status.h"

namespace torva {
namespace {

double g_lateral = 0.0;  // lateral spring of the test piles, both planes

void lateral_springs(int, double dy, double ry, double dz, double rz, double, double, double& vy, double& vz,
                     double& my, double& mz, int&) {
  vy = g_lateral * dy;
  vz = g_lateral * dz;
  my = 10.0 * g_lateral * ry;
  mz = 10.0 * g_lateral * rz;
}

class PileReactions3D : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_curve_tables();
    clear_soil_tables();
    clear_pile_node_tables();
    CASE_CONTROL.clear();
    RUN_CONTROL.clear();
    PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = 10;
    PILE_PROPERTY_SETS.PILE_LENGTH(1) = 100.0;
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = 1;
    SOIL_LAYER_TABLE.LAYER_TOP(1) = 0.0;
    SOIL_LAYER_TABLE.LAYER_BOTTOM(1) = 1000.0;
    CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;  // stiffness 1000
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
  static void pile(int g, double x, double y, double z, double alpha, double beta, double theta) {
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.GROUP_X(g) = x;
    t.GROUP_Y(g) = y;
    t.GROUP_Z(g) = z;
    t.GROUP_ALPHA(g) = alpha;
    t.GROUP_BETA(g) = beta;
    t.GROUP_THETA(g) = theta;
    t.GROUP_PROP(g) = 1;
    t.GROUP_LS_CURVE(g) = 1;
    t.GROUP_PILE_COUNT(g) = 1.0;
    t.GROUP_AXIAL_FACTOR(g) = 1.0;
  }
  // n inclined piles spread over the cap.
  static void many_piles(int n) {
    PILE_GROUP_TABLE.NPILES = n;
    for (int g = 1; g <= n; ++g)
      pile(g, 0.1 * (g % 4), -90.0 + 3.0 * g, 12.0 * ((g % 5) - 2), 0.3 * (g % 7), M_PI / 2 - 0.05 * (g % 3),
           0.1 * (g % 2));
  }
  // A cap displacement with every component moving.
  static Vec6 moving_cap() {
    Vec6 d;
    const double ds[] = {0.05, 0.2, -0.1, 0.001, -0.002, 0.003};
    for (int k = 1; k <= 6; ++k) d(k) = ds[k - 1];
    return d;
  }
};

TEST_F(PileReactions3D, RigidCapOnTwoVerticalAxialPiles) {
  // Heads at (0, ±30, 0). A settlement v and a rotation θz about Z move the
  // heads by v - (±30) θz along X; each pushes back with -1000 times that, so
  // the piles exert (-2000 v, 0, 0) and, through r × F, the moment
  // -2 * 1000 * 30² θz about Z.
  g_lateral = 0.0;
  PILE_GROUP_TABLE.NPILES = 2;
  pile(1, 0.0, 30.0, 0.0, 0.0, M_PI / 2, 0.0);
  pile(2, 0.0, -30.0, 0.0, 0.0, M_PI / 2, 0.0);
  Vec6 d, f;
  d(1) = 0.05;
  d(6) = 0.001;
  int status = 0;
  SUM_PILE_REACTIONS_3D(f, d, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(f(1), -2000.0 * 0.05, 1e-9);
  EXPECT_NEAR(f(6), -2.0 * 1000.0 * 900.0 * 0.001, 1e-9);
  for (int k : {2, 3, 4, 5}) EXPECT_NEAR(f(k), 0.0, 1e-9) << k;
}

// A pile whose solution gives a value that is not a number fails as one that
// did not close, on the rigid cap and as a spring of the flexible cap's
// plate: the step is retried, and no NaN reaches the cap.
TEST_F(PileReactions3D, ANotANumberFromAPileFailsItAsNotClosed) {
  g_lateral = std::nan("");
  PILE_GROUP_TABLE.NPILES = 1;
  pile(1, 0.0, 30.0, 0.0, 0.0, M_PI / 2, 0.0);
  Vec6 d, f;
  d(2) = 0.1;
  int status = 0;
  SOLUTION_CONTROL.GROUP_STATUS = 0;
  SUM_PILE_REACTIONS_3D(f, d, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS, 1);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(f(k), 0.0) << k;

  SOLUTION_CONTROL.GROUP_STATUS = 0;
  PileGroupSprings springs;
  std::array<double, 6> at_point{}, force{};
  std::array<double, 36> tangent{};
  at_point[1] = 0.1;
  status = 0;
  springs.forces(1, at_point, force, status);
  EXPECT_EQ(status, STATUS_PLATE_PILE_SPRING);
  for (double v : force) EXPECT_EQ(v, 0.0);
  status = 0;
  springs.tangent(1, at_point, tangent, status);
  EXPECT_EQ(status, STATUS_PLATE_PILE_SPRING);
  for (double v : tangent) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(springs.pile_status, STATUS_PLATE_PILE_SPRING);
}

TEST_F(PileReactions3D, SameSumOnOneAndOnManyThreads) {
  g_lateral = 50.0;
  many_piles(60);
  const Vec6 d = moving_cap();
  auto sum = [&](int threads) {
    CASE_CONTROL.THREAD_LIMIT = threads;
    Vec6 f;
    int status = 0;
    SUM_PILE_REACTIONS_3D(f, d, status);
    EXPECT_EQ(status, 0);
    return f;
  };
  const Vec6 one = sum(1);
  for (int threads : {0, 3, 8}) {
    const Vec6 many = sum(threads);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(many(k), one(k)) << threads << " threads, component " << k;
  }
}

// The cap tangent stiffness assembled from the same piles.

TEST_F(PileReactions3D, CapStiffnessDifferenceStepsByUnitsSystem) {
  GENERAL_OPTIONS.UNITS_SYSTEM = 2;
  EXPECT_EQ(cap_translation_step(), 2.539999998986295E-9);
  EXPECT_EQ(cap_rotation_step(), 9.999999864239723E-12);
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  EXPECT_EQ(cap_translation_step(), 1.0000000116860974E-7);
  EXPECT_EQ(cap_rotation_step(), 9.999999864239723E-12);
}

TEST_F(PileReactions3D, CapStiffnessTwoVerticalAxialPilesGiveTheHandStiffness) {
  // Heads at (0, ±30, 0), axial stiffness 1000 each, no lateral springs: the
  // piles exert -2000 per unit settlement and, through the lever arm, a
  // moment about Z of -2 * 1000 * 30² per unit rotation about Z; every other
  // term is 0 (the two sides cancel).
  g_lateral = 0.0;
  PILE_GROUP_TABLE.NPILES = 2;
  pile(1, 0.0, 30.0, 0.0, 0.0, M_PI / 2, 0.0);
  pile(2, 0.0, -30.0, 0.0, 0.0, M_PI / 2, 0.0);
  Vec6 d;
  d(1) = 0.05;
  d(6) = 0.001;
  Mat6 k;
  int status = 0;
  ASSEMBLE_CAP_STIFFNESS(k, d, status);
  ASSERT_EQ(status, 0);
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) {
      double expected = 0.0;
      if (r == 1 && c == 1) expected = -2000.0;
      if (r == 6 && c == 6) expected = -2.0 * 1000.0 * 900.0;
      EXPECT_NEAR(k(r, c), expected, 1e-5 * 1.8e6) << r << ", " << c;
    }
  }
  EXPECT_NEAR(k(1, 1), -2000.0, 1e-5 * 2000.0);
  EXPECT_NEAR(k(6, 6), -1.8e6, 1e-5 * 1.8e6);
}

// The cap stiffness of linear piles is the stiffness that reproduces their
// forces.
TEST_F(PileReactions3D, CapStiffnessOfLinearPilesReproducesTheirForces) {
  // Every head force is linear in the head movement and 0 at rest, so F(d) = K d
  // for any d, whatever the inclination and position of the piles.
  g_lateral = 50.0;
  many_piles(20);
  const Vec6 d = moving_cap();
  Mat6 k;
  Vec6 f;
  int status = 0;
  ASSEMBLE_CAP_STIFFNESS(k, d, status);
  SUM_PILE_REACTIONS_3D(f, d, status);
  ASSERT_EQ(status, 0);
  for (int r = 1; r <= 6; ++r) {
    double kd = 0.0;
    for (int c = 1; c <= 6; ++c) kd += k(r, c) * d(c);
    EXPECT_NEAR(kd, f(r), 1e-4 * std::fabs(f(r)) + 1e-6) << r;
  }
}

// The head tangent can hand back its unperturbed evaluation: the head forces
// at the displacement itself, as PILE_HEAD_FORCES_3D gives them there.
TEST_F(PileReactions3D, TheTangentHandsBackTheHeadForcesAtItsDisplacement) {
  g_lateral = 50.0;
  PILE_GROUP_TABLE.NPILES = 1;
  pile(1, 0.0, 30.0, 0.0, 0.2, M_PI / 2 - 0.1, 0.1);
  Vec6 d = moving_cap(), alone, handed;
  Mat6 k;
  int status = 0;
  PILE_HEAD_FORCES_3D(1, alone, d, status);
  ASSERT_EQ(status, 0);
  PILE_TANGENT_STIFFNESS(1, k, d, status, &handed);
  ASSERT_EQ(status, 0);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(handed(c), alone(c)) << c;
  EXPECT_NE(alone(2), 0.0);
}

TEST_F(PileReactions3D, CapStiffnessSameStiffnessOnOneAndOnManyThreads) {
  g_lateral = 50.0;
  many_piles(40);
  const Vec6 d = moving_cap();
  auto assemble = [&](int threads) {
    CASE_CONTROL.THREAD_LIMIT = threads;
    Mat6 k;
    int status = 0;
    ASSEMBLE_CAP_STIFFNESS(k, d, status);
    EXPECT_EQ(status, 0);
    return k;
  };
  const Mat6 one = assemble(1);
  for (int threads : {0, 3, 8}) {
    const Mat6 many = assemble(threads);
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c) EXPECT_EQ(many(r, c), one(r, c)) << threads << " threads, " << r << ", " << c;
  }
}

// A group large enough for its sums to be made side by side, one component a
// thread: 150 pairs of vertical piles, each pair symmetric about the cap's
// origin (the second piles of the pairs after all the first ones, so that a
// running sum would keep round-off), under a settlement alone. The two piles
// of a pair push alike at heads opposite each other, so their moments cancel
// exactly: every moment of the sum, and every moment of the tangent's
// settlement column, is exactly 0, on one thread and on many. The vertical
// force and stiffness are the 300 axial springs' (stiffness 1000 each); the
// horizontal forces only the round-off of cos(pi/2) in the piles' axes.
TEST_F(PileReactions3D, ALargeSymmetricGroupSummedSideBySideCancelsExactly) {
  g_lateral = 0.0;
  constexpr int kPairs = 150;
  PILE_GROUP_TABLE.NPILES = 2 * kPairs;
  for (int k = 1; k <= kPairs; ++k) {
    const double y = 1.0 + 0.37 * k, z = 0.11 * k - 7.0;
    pile(k, 0.0, y, z, 0.0, M_PI / 2, 0.0);
    pile(kPairs + k, 0.0, -y, -z, 0.0, M_PI / 2, 0.0);
  }
  Vec6 d;
  d(1) = 0.05;
  for (int threads : {1, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    CASE_CONTROL.THREAD_LIMIT = threads;
    Vec6 f;
    Mat6 k;
    int status = 0;
    SUM_PILE_REACTIONS_3D(f, d, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(exact_sum_team(pile_loop_team(true, 2 * kPairs), 2 * kPairs) > 1, threads > 1);
    EXPECT_NEAR(f(1), -2.0 * kPairs * 1000.0 * 0.05, 1e-9 * 2.0 * kPairs * 50.0);
    for (int c = 2; c <= 3; ++c) EXPECT_NEAR(f(c), 0.0, 1e-9) << c;
    for (int c = 4; c <= 6; ++c) EXPECT_EQ(f(c), 0.0) << c;
    ASSEMBLE_CAP_STIFFNESS(k, d, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(k(1, 1), -2.0 * kPairs * 1000.0, 1e-6 * 2.0 * kPairs * 1000.0);
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(k(r, 1), 0.0) << r;
  }
}

}  // namespace
}  // namespace torva
