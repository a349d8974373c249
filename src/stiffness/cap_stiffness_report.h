// The pile-cap stiffness report of a flexibility estimation by load levels.
#pragma once

#include "model/case_control.h"

namespace torva {

// From the point results of the degree-of-freedom passes; writes nothing
// unless report_switch is 1. n levels, ndof cap freedoms, `rows` the leading
// dimension of the matrices (6).
void WRITE_CAP_STIFFNESS(int report_switch, int report_arg, int n, int ndof, int rows,
                         const FArray<double, MAX_STIFFNESS_LEVELS>& levels);

}  // namespace torva
