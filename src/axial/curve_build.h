// The generated load-settlement and torque-rotation curves of a pile group,
// and the estimated unit side friction and tip resistance of the soil.
//
// BUILD_LS_CURVE and BUILD_TR_CURVE run once per generated curve while the
// input echo prepares the analysis tables (serial work). Each call returns one
// branch of the curve: half 1 the pull-out (or negative twist) branch, half 2
// the bearing (or positive twist) branch, as n points of positive magnitudes
// in order of increasing movement; both halves of one curve return the same n.
#pragma once

#include "core/farray.h"

namespace torva {

// Points a returned branch can hold.
constexpr int CURVE_BRANCH_SLOTS = 50;
using CurveBranch = FArray<double, CURVE_BRANCH_SLOTS>;

// The load-settlement branch of pile group `group` on property set `set`:
// top loads and top movements (9 points). Keeps the row of property set `set`
// of LOAD_TRANSFER_TABLE (axial/load_transfer_table.h) for the axial load
// transfer of the solution and writes its listings on CURVE_LISTING_FILE and
// LOAD_TRANSFER_FILE; `curve` only numbers the listings. Status 32 or 33 (E50
// or cohesion zero at the tip of a driven pile in clay), the status of a soil
// look-up (22 to 27), or 130 (112) when the property set cannot carry a
// generated curve (see check_generated_curve_pile in axial/pile_load_transfer.h).
void BUILD_LS_CURVE(int set, int half, int curve, int group, int& status, int& n, CurveBranch& top_loads,
                    CurveBranch& top_movements);

// The torque-rotation branch: top torsional moments and top rotations
// (radians), 9 points; writes its listing on CURVE_LISTING_FILE. Status 34 or
// 35 (E50 or cohesion zero at the tip of a driven pile in clay), the status of
// a soil look-up, or 130 (112) as for BUILD_LS_CURVE.
void BUILD_TR_CURVE(int set, int half, int curve, int group, int& status, int& n, CurveBranch& top_moments,
                    CurveBranch& top_rotations);

// The estimated ultimate unit side friction and tip resistance at depth x in
// a layer of soil type `soil_type`, for driven piles and drilled shafts. A flag
// is 1 when the input gives no value there (below 1.0E-10) and the values are
// estimates; 0 when the input gives one (the values are then 0). A soil
// look-up may set the status (22 to 27).
void ESTIMATE_UNIT_SIDE_TIP(int soil_type, double x, int& side_flag, double& side_driven, double& side_drilled,
                            int& tip_flag, double& tip_driven, double& tip_drilled, int& status);

}  // namespace torva
