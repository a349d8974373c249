// The table that the generated load-settlement curves leave for the axial load
// transfer during the solution: per generated curve, the head movement, head
// load, tip movement and tip load of each assumed tip movement of the curve's
// computation. Points 1 to 9 hold the pull-out branch (negated, largest
// pull-out first), point 10 zeros, points 11 to 19 the bearing branch, so the
// head movements ascend from point 1 to point 19.
//
// BUILD_LS_CURVE writes the row of its generated curve while the input echo
// builds the tables (serial work), so every pile group that uses a generated
// curve finds the row of that curve, whatever property set it was built for.
// Read-only during the analysis.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

constexpr int LOAD_TRANSFER_POINT_SLOTS = 50;
constexpr int LOAD_TRANSFER_ZERO_POINT = 10;  // the origin between the two branches
constexpr int LOAD_TRANSFER_POINTS = 19;      // points of a row: 9 pull-out, the origin, 9 bearing

struct LoadTransferTable {
  FArray2<double, MAX_GENERATED_LS_CURVES, LOAD_TRANSFER_POINT_SLOTS> HEAD_MOVEMENT;  // (curve, point)
  FArray2<double, MAX_GENERATED_LS_CURVES, LOAD_TRANSFER_POINT_SLOTS> HEAD_LOAD;
  FArray2<double, MAX_GENERATED_LS_CURVES, LOAD_TRANSFER_POINT_SLOTS> TIP_MOVEMENT;
  FArray2<double, MAX_GENERATED_LS_CURVES, LOAD_TRANSFER_POINT_SLOTS> TIP_LOAD;
  // Sets the origin of curve c (point 10) to zeros in every column.
  void clear_origin(int c) {
    HEAD_MOVEMENT(c, LOAD_TRANSFER_ZERO_POINT) = 0.0;
    HEAD_LOAD(c, LOAD_TRANSFER_ZERO_POINT) = 0.0;
    TIP_MOVEMENT(c, LOAD_TRANSFER_ZERO_POINT) = 0.0;
    TIP_LOAD(c, LOAD_TRANSFER_ZERO_POINT) = 0.0;
  }
  void clear() {
    HEAD_MOVEMENT.clear();
    HEAD_LOAD.clear();
    TIP_MOVEMENT.clear();
    TIP_LOAD.clear();
  }
};
inline LoadTransferTable LOAD_TRANSFER_TABLE;

}  // namespace torva
