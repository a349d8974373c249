// The reduction factors along depth (TABLE J1) at a depth: 1 outside the
// set's depths or without a set, the point's factors at its depth, linear
// between two points. Checked on a small table by hand.
#include <gtest/gtest.h>

#include <vector>

#include "model/depth_reduction_factors.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {
namespace {

// Set 1: depths 0, 120, 240 with p-factors 0.5, 0.8, 1.0 and y-factors 1.0,
// 1.2, 1.5; set 2: one point at 60; set 3: no points.
void set_table() {
  clear_input_model();
  clear_pile_tables();
  DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
  f.RFL_SET_COUNT = 3;
  f.RFL_POINT_COUNT(1) = 3;
  const double depth[] = {0, 120, 240}, p[] = {0.5, 0.8, 1.0}, y[] = {1.0, 1.2, 1.5};
  for (int k = 1; k <= 3; ++k) {
    f.RFL_DEPTH(1, k) = depth[k - 1];
    f.RFL_P_FACTOR(1, k) = p[k - 1];
    f.RFL_Y_FACTOR(1, k) = y[k - 1];
  }
  f.RFL_POINT_COUNT(2) = 1;
  f.RFL_DEPTH(2, 1) = 60.0;
  f.RFL_P_FACTOR(2, 1) = 0.7;
  f.RFL_Y_FACTOR(2, 1) = 1.1;
  f.RFL_POINT_COUNT(3) = 0;
}

TEST(ReductionDepthFactors, InterpolatedAlongTheDepthsOfTheSet) {
  set_table();
  struct Case {
    int set;
    double x, pd, yd;
  };
  const std::vector<Case> cases = {
      {1, -1.0, 1.0, 1.0},  // above the first depth
      {1, 0.0, 0.5, 1.0},   // at the first point
      {1, 60.0, 0.65, 1.1},
      {1, 120.0, 0.8, 1.2},  // at an inner point
      {1, 180.0, 0.9, 1.35},
      {1, 240.0, 1.0, 1.5},  // at the last point
      {1, 241.0, 1.0, 1.0},  // below the last depth
      {2, 60.0, 0.7, 1.1},   // the one point of a set
      {2, 61.0, 1.0, 1.0},
      {3, 60.0, 1.0, 1.0},   // a set without points
      {0, 60.0, 1.0, 1.0},   // no set
      {-2, 60.0, 1.0, 1.0},
      {4, 60.0, 1.0, 1.0},   // beyond the sets given
  };
  for (const Case& c : cases) {
    double pd = 0.0, yd = 0.0;
    depth_factors_of_set(c.set, c.x, pd, yd);
    EXPECT_NEAR(pd, c.pd, 1e-15) << c.set << " at " << c.x;
    EXPECT_NEAR(yd, c.yd, 1e-15) << c.set << " at " << c.x;
  }
}

// A node depth summed from increments may end a rounding error outside a set
// given down to it (the tip): within DEPTH_TOLERANCE of an end point it takes
// that point's factors, not the 1 of a depth outside the set.
TEST(ReductionDepthFactors, DepthsARoundingErrorOutsideTheEndPointsLieOnThem) {
  set_table();
  RUN_CONSTANTS.DEPTH_TOLERANCE = 1.0e-5;
  struct Case {
    int set;
    double x, pd, yd;
  };
  const std::vector<Case> cases = {
      {1, -4.0e-15, 0.5, 1.0},         // above the first point by a rounding error
      {1, 240.0 + 6.0e-14, 1.0, 1.5},  // below the last point by a rounding error
      {2, 60.0 + 1.5e-14, 0.7, 1.1},   // the one point of a set
      {1, -1.0e-3, 1.0, 1.0},          // outside by more than the tolerance
      {1, 240.001, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    double pd = 0.0, yd = 0.0;
    depth_factors_of_set(c.set, c.x, pd, yd);
    EXPECT_NEAR(pd, c.pd, 1e-15) << c.set << " at " << c.x;
    EXPECT_NEAR(yd, c.yd, 1e-15) << c.set << " at " << c.x;
  }
}

TEST(ReductionDepthFactors, APileGroupUsesItsOwnSet) {
  set_table();
  PILE_GROUP_TABLE.NPILES = 2;
  PILE_GROUP_TABLE.GROUP_RFL_SET(1) = 0;
  PILE_GROUP_TABLE.GROUP_RFL_SET(2) = 1;
  int set = -1;
  double pd = 0.0, yd = 0.0;
  PY_MULTIPLIERS_AT_DEPTH(1, set, 60.0, pd, yd);
  EXPECT_EQ(set, 0);
  EXPECT_EQ(pd, 1.0);
  EXPECT_EQ(yd, 1.0);
  PY_MULTIPLIERS_AT_DEPTH(2, set, 60.0, pd, yd);
  EXPECT_EQ(set, 1);
  EXPECT_NEAR(pd, 0.65, 1e-15);
  EXPECT_NEAR(yd, 1.1, 1e-15);
}

}  // namespace
}  // namespace torva
