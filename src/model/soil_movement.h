// The soil movement profile (TABLE J2): movement points at depths X (the
// global vertical coordinate) with the free-field soil movement along Y and
// Z. The group solution keeps the current movements MOVE_Y and MOVE_Z at the
// load factor times the input movements.
#pragma once

namespace torva {

// The current soil movement at the depth X, along Y and along Z: 0 above the
// first point or below the last (a depth within DEPTH_TOLERANCE of an end
// point lies on that point); otherwise interpolated linearly between the
// first point from the second on whose depth is not above X and the point
// before it, or the mean of their movements when they are closer than 1.0E-5.
// The movements are the current ones (already scaled by the load factor).
void SOIL_MOVEMENT_AT_DEPTH(double x, double& move_y, double& move_z);

}  // namespace torva
