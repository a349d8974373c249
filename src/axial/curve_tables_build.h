// The builders of the load-settlement and torque-rotation curve tables
// (TABLES H and I): the user curves copied, the generated curves built from
// the soil.
#pragma once

#include "axial/curve_build.h"

namespace torva {

// Builds the curve tables of model/curve_tables.h for every pile group.
void BUILD_CURVE_TABLES(int& status);

// One branch of a generated curve, with the arguments of BUILD_LS_CURVE.
using CurveBranchBuilder = void (*)(int set, int half, int curve, int group, int& status, int& n, CurveBranch& loads,
                                    CurveBranch& movements);

// Builds generated load-settlement curve c of pile group g from the two
// branches `build` returns (BUILD_LS_CURVE in a run): the pull-out branch
// negated and reversed into points 1 .. n, the origin at n + 1, the bearing
// branch at n + 2 .. 2n + 1. A branch of no points without a failure status,
// more than a curve holds, or halves of different lengths, set the
// internal-error status.
void build_generated_ls_curve(int c, int g, CurveBranchBuilder build, int& status);

}  // namespace torva
