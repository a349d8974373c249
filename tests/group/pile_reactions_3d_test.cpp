// The 3-D reaction sum: a rigid cap on two vertical piles with axial springs
// only, against the hand calculation of the forces the piles exert on the cap
// at its origin, and the same sum, bit for bit, on one and on many threads
// for many inclined piles.
#include <gtest/gtest.h>

#include <cmath>

#include "group/pile_reactions.h"
#include "group/pile_transforms.h"
#include "lateral/pile_nodes.h"
#include "run/case_control.h"
#include "run/curve_tables.h"
#include "run/input_model.h"
#include "run/pile_tables.h"
#include "run/soil_tables.h"
#include "run/state.h"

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

TEST_F(PileReactions3D, SameSumOnOneAndOnManyThreads) {
  g_lateral = 50.0;
  const int n = 60;
  PILE_GROUP_TABLE.NPILES = n;
  for (int g = 1; g <= n; ++g)
    pile(g, 0.1 * (g % 4), -90.0 + 3.0 * g, 12.0 * ((g % 5) - 2), 0.3 * (g % 7), M_PI / 2 - 0.05 * (g % 3),
         0.1 * (g % 2));
  Vec6 d;
  const double ds[] = {0.05, 0.2, -0.1, 0.001, -0.002, 0.003};
  for (int k = 1; k <= 6; ++k) d(k) = ds[k - 1];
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

}  // namespace
}  // namespace torva
