// The reduction factors along depth (TABLE J1): per set a list of depths with
// a p-multiplier and a y-multiplier each; a pile group names its set in
// GROUP_RFL_SET. The p-y models apply them when DEPTH_FACTOR_SWITCH is 1.
#pragma once

namespace torva {

// The depth multipliers Pd and Yd of a pile group at the depth X, and its set
// (GROUP_RFL_SET). Pd = Yd = 1 when the set is 0 or below (no set), or names
// no set of the table or a set without points, and when X lies above the
// set's first depth or below its last; the factors of the first point at its
// depth, of the last point at the last depth (a depth within DEPTH_TOLERANCE
// of an end point lies on it); otherwise the linear
// interpolation between the point before and the first point from the
// second on whose depth is at or below X. The caller tests the switch.
void PY_MULTIPLIERS_AT_DEPTH(int pile, int& set, double x, double& pd, double& yd);

// The same for a set given by its position in the table.
void depth_factors_of_set(int set, double x, double& pd, double& yd);

}  // namespace torva
