// The reduction factors along depth are used as the reader leaves them (in
// internal units after the conversion); the echo only prints them. Here: their
// interpolation along depth for the p-y models.
#include "model/depth_reduction_factors.h"

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/table_builders.h"
#include "model/table_ends.h"

namespace torva {

void BUILD_DEPTH_REDUCTION_FACTORS(int& /*status*/) {}

void depth_factors_of_set(int set, double depth, double& pd, double& yd) {
  pd = 1.0;
  yd = 1.0;
  const DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
  if (set < 1 || set > f.RFL_SET_COUNT) return;
  const int n = f.RFL_POINT_COUNT(set);
  if (n < 1) return;
  // A node on an end point within the depth tolerance takes that point's factors.
  const double x = onto_table_ends(depth, f.RFL_DEPTH(set, 1), f.RFL_DEPTH(set, n), RUN_CONSTANTS.DEPTH_TOLERANCE);
  if (x < f.RFL_DEPTH(set, 1) || x > f.RFL_DEPTH(set, n)) return;
  if (x == f.RFL_DEPTH(set, 1)) {
    pd = f.RFL_P_FACTOR(set, 1);
    yd = f.RFL_Y_FACTOR(set, 1);
    return;
  }
  if (x == f.RFL_DEPTH(set, n)) {
    pd = f.RFL_P_FACTOR(set, n);
    yd = f.RFL_Y_FACTOR(set, n);
    return;
  }
  // Here n >= 2 and RFL_DEPTH(set, 1) < x < RFL_DEPTH(set, n): the point j
  // exists and the point before it lies above x, so the interval has a length.
  int j = 2;
  while (j < n && f.RFL_DEPTH(set, j) < x) ++j;
  const double d0 = f.RFL_DEPTH(set, j - 1);
  const double r = (x - d0) / (f.RFL_DEPTH(set, j) - d0);
  pd = f.RFL_P_FACTOR(set, j - 1) + r * (f.RFL_P_FACTOR(set, j) - f.RFL_P_FACTOR(set, j - 1));
  yd = f.RFL_Y_FACTOR(set, j - 1) + r * (f.RFL_Y_FACTOR(set, j) - f.RFL_Y_FACTOR(set, j - 1));
}

void PY_MULTIPLIERS_AT_DEPTH(int pile, int& set, double x, double& pd, double& yd) {
  set = PILE_GROUP_TABLE.GROUP_RFL_SET(pile);
  depth_factors_of_set(set, x, pd, yd);
}

}  // namespace torva
