// The passive resistance of an embedded 3-D cap as an equivalent lateral load,
// from the pile quantities of the last evaluation, against the pressure
// diagram worked out by hand; the two decisions of the check of a converged
// state: whether the force may have changed its sense within the last
// increment, and whether the reaction balances the load.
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

TEST(CapPassiveCheck, TheForceMayJumpWhereTheMovementTurnsOrLiesWithinTheStep) {
  // The horizontal movement at the converged state and where the reaction
  // was last evaluated (Y and Z, or Y alone in 2-D), and the translation step
  // of the tangent: no jump only where both point the same way and both lie
  // beyond the step.
  struct Case {
    const char* what;
    double moved[2], evaluated[2];
    int n;
    double step;
    bool may_jump;
  };
  const Case cases[] = {
      {"same way, far from no movement", {0.01, 0.002}, {0.012, 0.001}, 2, 1e-5, false},
      {"turned back along Y", {0.01, 0.0}, {-0.01, 0.0}, 2, 1e-5, true},
      {"turned back along Z", {0.0, -0.01}, {0.0, 0.01}, 2, 1e-5, true},
      {"square to each other", {0.0, 0.01}, {0.01, 0.0}, 2, 1e-5, true},
      {"the converged state within the step", {0.5e-5, 0.0}, {0.01, 0.0}, 2, 1e-5, true},
      {"the evaluated state within the step", {0.01, 0.0}, {0.5e-5, 0.0}, 2, 1e-5, true},
      {"exactly the step away", {0.5, 0.0}, {2.0, 0.0}, 2, 0.5, true},
      {"just beyond the step", {0.5, 0.0}, {2.0, 0.0}, 2, 0.4999, false},
      {"2-D: only Y counts", {0.01, 0.01}, {0.02, -0.01}, 1, 1e-5, false},
      {"2-D: turned back", {0.01, 0.0}, {-0.02, 0.0}, 1, 1e-5, true},
  };
  SOLUTION_CONTROL.PASSIVE_RAMP = 0.0;
  for (const Case& c : cases)
    EXPECT_EQ(passive_sense_may_jump(c.moved, c.evaluated, c.n, c.step), c.may_jump) << c.what;
  // Under the ramp of the retry the force passes through zero with the
  // movement: it never jumps.
  SOLUTION_CONTROL.PASSIVE_RAMP = 1e-3;
  for (const Case& c : cases) EXPECT_FALSE(passive_sense_may_jump(c.moved, c.evaluated, c.n, c.step)) << c.what;
  SOLUTION_CONTROL.PASSIVE_RAMP = 0.0;
}

TEST(CapPassiveCheck, TheReactionBalancesTheLoadToItsShare) {
  // A 2-D load (V, H, M) = (1000, 0, 0) and reactions about it; the lever arm
  // 10 weighs a moment as a force ten times smaller. The out-of-balance
  // force may be 1.0E-6 of the load's size: 1.0E-3.
  static_assert(PASSIVE_BALANCE == 1.0e-6, "the cases below are worked out for this share");
  struct Case {
    const char* what;
    double reaction[3];
    bool holds;
  };
  const Case cases[] = {
      {"the reaction equal to the load", {1000.0, 0.0, 0.0}, true},
      {"a horizontal force of half the share left", {1000.0, 5e-4, 0.0}, true},
      {"twice the share left", {1000.0, 2e-3, 0.0}, false},
      {"the load reversed", {-1000.0, 0.0, 0.0}, false},
      {"a moment of half the share times the lever", {1000.0, 0.0, 5e-3}, true},
      {"a moment of twice the share times the lever", {1000.0, 0.0, 2e-2}, false},
      {"forces and moment, each below, together beyond", {1000.0, 8e-4, 8e-3}, false},
  };
  const double load[3] = {1000.0, 0.0, 0.0};
  for (const Case& c : cases) EXPECT_EQ(passive_balance_holds(load, c.reaction, 3, 10.0), c.holds) << c.what;
  // 3-D: forces X, Y, Z, then the moments.
  const double load_3d[6] = {0.0, 300.0, -400.0, 0.0, 0.0, 0.0};
  const double near_3d[6] = {0.0, 300.0, -400.0 + 4e-4, 0.0, 0.0, 0.0};
  const double far_3d[6] = {0.0, 300.0, -400.0, 0.0, 0.0, 1e-2};
  EXPECT_TRUE(passive_balance_holds(load_3d, near_3d, 6, 10.0));
  EXPECT_FALSE(passive_balance_holds(load_3d, far_3d, 6, 10.0)) << "a moment about Z of 1E-3 times the lever";
}

}  // namespace
}  // namespace torva
