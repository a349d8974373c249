// The soil movement profile is used as the reader leaves it (depths in
// internal units after the conversion; MOVE_Y and MOVE_Z equal to the input
// movements until the group solution scales them); the echo only prints it.
// Here: its interpolation along depth for the per-node movements of the
// laterally loaded pile solutions.
#include "model/soil_movement.h"

#include <cmath>

#include "core/farray.h"
#include "model/input_model.h"
#include "model/table_builders.h"
#include "model/table_ends.h"

namespace torva {

void BUILD_SOIL_MOVEMENT(int& /*status*/) {}

void SOIL_MOVEMENT_AT_DEPTH(double depth, double& move_y, double& move_z) {
  move_y = 0.0;
  move_z = 0.0;
  const SoilMovement& m = SOIL_MOVEMENT;
  const int n = m.SOIL_MOVE_POINT_COUNT;
  if (n < 1) return;
  const double x = onto_table_ends(depth, m.MOVE_DEPTH(1), m.MOVE_DEPTH(n), RUN_CONSTANTS.DEPTH_TOLERANCE);
  if (x < m.MOVE_DEPTH(1) || x > m.MOVE_DEPTH(n)) return;
  if (n == 1) {  // x lies at the one point
    move_y = m.MOVE_Y(1);
    move_z = m.MOVE_Z(1);
    return;
  }
  int k = 2;
  while (k < n && m.MOVE_DEPTH(k) < x) ++k;
  const double d0 = m.MOVE_DEPTH(k - 1);
  const double d1 = m.MOVE_DEPTH(k);
  if (std::fabs(d1 - d0) < sp(1.0e-5f)) {
    move_y = 0.5 * (m.MOVE_Y(k - 1) + m.MOVE_Y(k));
    move_z = 0.5 * (m.MOVE_Z(k - 1) + m.MOVE_Z(k));
    return;
  }
  move_y = m.MOVE_Y(k - 1) + (x - d0) * (m.MOVE_Y(k) - m.MOVE_Y(k - 1)) / (d1 - d0);
  move_z = m.MOVE_Z(k - 1) + (x - d0) * (m.MOVE_Z(k) - m.MOVE_Z(k - 1)) / (d1 - d0);
}

}  // namespace torva
