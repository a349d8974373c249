// The soil movement at a depth from the movement profile (TABLE J2): 0 above
// the first point and below the last, linear between two points, the mean of
// two points closer than 1.0E-5, and the current movements (the input times
// the load factor). Checked on a small table by hand.
#include <gtest/gtest.h>

#include <vector>

#include "model/input_model.h"
#include "model/soil_movement.h"

namespace torva {
namespace {

// Points at X 24, 120, 120.000001 and 240 with movements along Y 1.0, 0.6,
// 0.4, 0.0 and along Z 0.5, 0.3, 0.1, 0.0.
void set_profile() {
  clear_input_model();
  SoilMovement& m = SOIL_MOVEMENT;
  m.SOIL_MOVE_POINT_COUNT = 4;
  const double depth[] = {24, 120, 120.000001, 240}, y[] = {1.0, 0.6, 0.4, 0.0}, z[] = {0.5, 0.3, 0.1, 0.0};
  for (int k = 1; k <= 4; ++k) {
    m.MOVE_DEPTH(k) = depth[k - 1];
    m.MOVE_Y(k) = m.MOVE_Y_INPUT(k) = y[k - 1];
    m.MOVE_Z(k) = m.MOVE_Z_INPUT(k) = z[k - 1];
  }
}

TEST(SoilMovement, InterpolatedAlongTheMovementPoints) {
  set_profile();
  struct Case {
    double x, y, z;
  };
  const std::vector<Case> cases = {
      {0.0, 0.0, 0.0},    // above the first point
      {24.0, 1.0, 0.5},   // at the first point
      {72.0, 0.8, 0.4},   // halfway
      {120.0, 0.6, 0.3},  // at a point
      {120.0000005, 0.5, 0.2},  // between two points closer than 1.0E-5: their mean
      {180.0, 0.2, 0.05},
      {240.0, 0.0, 0.0},  // at the last point
      {241.0, 0.0, 0.0},  // below it
  };
  for (const Case& c : cases) {
    double y = -1.0, z = -1.0;
    SOIL_MOVEMENT_AT_DEPTH(c.x, y, z);
    EXPECT_NEAR(y, c.y, 1e-8) << c.x;  // the last interval starts at 120.000001
    EXPECT_NEAR(z, c.z, 1e-8) << c.x;
  }
}

// A depth summed from increments may end a rounding error outside a profile
// given down to it: within DEPTH_TOLERANCE of an end point it lies on the
// point; further out it is outside.
TEST(SoilMovement, DepthsARoundingErrorOutsideTheEndPointsLieOnThem) {
  set_profile();
  RUN_CONSTANTS.DEPTH_TOLERANCE = 1.0e-5;
  SoilMovement& m = SOIL_MOVEMENT;
  m.MOVE_Y(4) = 0.2;  // a movement at the last point
  m.MOVE_Z(4) = -0.1;
  struct Case {
    double x, y, z;
  };
  const std::vector<Case> cases = {
      {24.0 - 4.0e-15, 1.0, 0.5},    // above the first point by a rounding error
      {240.0 + 6.0e-14, 0.2, -0.1},  // below the last point by a rounding error
      {24.0 - 1.0e-3, 0.0, 0.0},     // outside by more than the tolerance
      {240.0 + 1.0e-3, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double y = -1.0, z = -1.0;
    SOIL_MOVEMENT_AT_DEPTH(c.x, y, z);
    EXPECT_NEAR(y, c.y, 1e-12) << c.x;
    EXPECT_NEAR(z, c.z, 1e-12) << c.x;
  }
}

TEST(SoilMovement, CurrentMovementsAtTheLoadFactorAndEdgeTables) {
  set_profile();
  // The group solution keeps the current movements at the load factor times the input.
  SoilMovement& m = SOIL_MOVEMENT;
  for (int k = 1; k <= 4; ++k) {
    m.MOVE_Y(k) = 0.5 * m.MOVE_Y_INPUT(k);
    m.MOVE_Z(k) = 0.5 * m.MOVE_Z_INPUT(k);
  }
  double y = 0.0, z = 0.0;
  SOIL_MOVEMENT_AT_DEPTH(72.0, y, z);
  EXPECT_NEAR(y, 0.4, 1e-12);
  EXPECT_NEAR(z, 0.2, 1e-12);
  // One point: its movement at its depth only.
  m.SOIL_MOVE_POINT_COUNT = 1;
  SOIL_MOVEMENT_AT_DEPTH(24.0, y, z);
  EXPECT_EQ(y, 0.5);
  EXPECT_EQ(z, 0.25);
  SOIL_MOVEMENT_AT_DEPTH(25.0, y, z);
  EXPECT_EQ(y, 0.0);
  // No soil movement.
  m.SOIL_MOVE_POINT_COUNT = 0;
  SOIL_MOVEMENT_AT_DEPTH(24.0, y, z);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
}

}  // namespace
}  // namespace torva
