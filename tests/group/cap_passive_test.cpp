// The passive resistance of an embedded 3-D cap as an equivalent lateral load,
// from the pile quantities of the last evaluation, against the pressure
// diagram worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "group/cap_passive.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "soil/py_state.h"

namespace torva {
namespace {

// Two pile groups, the last with its head at X = 0.5; the ground lies
// `ground` below the heads (negative: above them) at both, the cap-level soil
// reactions are 30 and 50 (mean 40) and the cap is `thickness` thick.
void set_piles(double ground, double thickness) {
  clear_input_model();
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 2;
  PILE_GROUP_TABLE.GROUP_X(2) = 0.5;
  GROUP_HEAD_COORDS.GROUP_HEAD_X(2) = 0.5;
  PILE_CAP_DATA.CAP_THICKNESS = thickness;
  PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1) = ground;
  PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(2) = ground;
  PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1) = 30.0;
  PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(2) = 50.0;
}

Vec6 displacement(double y, double z) {
  Vec6 d;
  d(1) = 0.01;  // vertical movement and rotations play no part
  d(2) = y;
  d(3) = z;
  d(4) = 1e-3;
  return d;
}

TEST(CapPassive3D, CapEmbeddedDeeperThanItsThicknessMovingAlongYAndZ) {
  // Ground 2 above the heads, cap 1.5 thick: the pressure runs from
  // (2 - 1.5) x 40 / 2 = 10 at the cap top to 40 at the heads over 1.5, so
  // P = (10 + 40) / 2 x 1.5 = 37.5, acting 0.6 above the heads
  // ((10 x 1.5^2 / 2 + 30 x 1.5 / 2 x 1.5 / 3) / 37.5), at X = 0.5 - 0.6 =
  // -0.1; its moment M = -P x (-0.1) = 3.75. The cap moves 0.003 along +Y
  // and 0.001 along -Z: 3/4 of P along -Y, 1/4 along +Z.
  set_piles(-2.0, 1.5);
  Vec6 f;
  passive_force_3d(f, displacement(0.003, -0.001));
  EXPECT_NEAR(f(2), -0.75 * 37.5, 1e-12);
  EXPECT_NEAR(f(3), 0.25 * 37.5, 1e-12);
  EXPECT_NEAR(f(5), 0.25 * 3.75, 1e-12);
  EXPECT_NEAR(f(6), 0.75 * 3.75, 1e-12);
  EXPECT_EQ(f(1), 0.0);
  EXPECT_EQ(f(4), 0.0);
  EXPECT_NEAR(passive_position_3d(f), 0.5 - 0.6, 1e-12);
  EXPECT_NEAR(SOLUTION_CONTROL.CAP_HOR_MOVEMENT, std::sqrt(1e-5), 1e-15);
  EXPECT_EQ(SOLUTION_CONTROL.CAP_GROUND_MEAN, -2.0);
  EXPECT_EQ(SOLUTION_CONTROL.CAP_PRESSURE_MEAN, 40.0);
  // Along -Z alone: the whole force along +Z, acting at the same depth.
  passive_force_3d(f, displacement(0.0, -0.002));
  EXPECT_NEAR(f(3), 37.5, 1e-12);
  EXPECT_EQ(f(2), 0.0);
  EXPECT_NEAR(passive_position_3d(f), 0.5 - 0.6, 1e-12);
}

TEST(CapPassive3D, ShallowEmbedmentNoEmbedmentAndNoMovement) {
  // Ground 1.2 above the heads, cap 1.5 thick: a triangle of 40 over 1.2,
  // P = 24, acting 0.4 above the heads.
  set_piles(-1.2, 1.5);
  Vec6 f;
  passive_force_3d(f, displacement(-0.002, 0.0));
  EXPECT_NEAR(f(2), 24.0, 1e-12);
  EXPECT_NEAR(passive_position_3d(f), 0.5 - 0.4, 1e-12);
  // The ground at the pile heads: no resistance, the position at the heads.
  set_piles(0.0, 1.5);
  passive_force_3d(f, displacement(-0.002, 0.0));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(f(i), 0.0) << i;
  EXPECT_EQ(passive_position_3d(f), 0.5);
  // No horizontal movement: no force, but the movement is recorded.
  set_piles(-2.0, 1.5);
  SOLUTION_CONTROL.CAP_HOR_MOVEMENT = 7.0;
  passive_force_3d(f, displacement(0.0, 0.0));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(f(i), 0.0) << i;
  EXPECT_EQ(SOLUTION_CONTROL.CAP_HOR_MOVEMENT, 0.0);
}

}  // namespace
}  // namespace torva
