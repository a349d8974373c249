// The table that the generated load-settlement curves leave for the axial load
// transfer during the solution: per pile property set, the head movement, head
// load, tip movement and tip load of each assumed tip movement of the curve's
// computation. Points 1 to 9 hold the pull-out branch (negated, largest
// pull-out first), point 10 zeros, points 11 to 19 the bearing branch, so the
// head movements ascend from point 1 to point 19.
//
// BUILD_LS_CURVE writes the row of a property set while the input echo builds
// the tables (serial work); a later curve of another pile group on the same
// set overwrites the row. Read-only during the analysis.
#pragma once

#include "core/farray.h"
#include "run/input_model.h"

namespace torva {

constexpr int LOAD_TRANSFER_POINT_SLOTS = 50;
constexpr int LOAD_TRANSFER_ZERO_POINT = 10;  // the origin between the two branches

struct LoadTransferTable {
  FArray2<double, PILE_GROUP_SLOTS, LOAD_TRANSFER_POINT_SLOTS> HEAD_MOVEMENT;  // (set, point)
  FArray2<double, PILE_GROUP_SLOTS, LOAD_TRANSFER_POINT_SLOTS> HEAD_LOAD;
  FArray2<double, PILE_GROUP_SLOTS, LOAD_TRANSFER_POINT_SLOTS> TIP_MOVEMENT;
  FArray2<double, PILE_GROUP_SLOTS, LOAD_TRANSFER_POINT_SLOTS> TIP_LOAD;
  void clear() {
    HEAD_MOVEMENT.clear();
    HEAD_LOAD.clear();
    TIP_MOVEMENT.clear();
    TIP_LOAD.clear();
  }
};
inline LoadTransferTable LOAD_TRANSFER_TABLE;

}  // namespace torva
