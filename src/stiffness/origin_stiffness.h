// The equivalent stiffness matrix of the foundation at the cap origin for the
// point of a stiffness estimation just solved: the linear head stiffness of
// every pile group on its equivalent springs, carried to the origin in cap
// axes and summed over the pile groups (in parallel, combined in pile order).
#pragma once

#include "core/farray.h"
#include "model/load_vectors.h"

namespace torva {

// A 6 x 6 cap matrix (the leading 3 x 3 block in 2-D).
using CapMatrix = FArray2<double, 6, 6>;

// The matrix alone, into `stiffness` (zeroed first): axial_flag 1 includes the
// axial-force terms of the beam-column elements. The trace of every pile group
// goes to the stiffness debug file in pile order.
void sum_origin_stiffness(int axial_flag, CapMatrix& stiffness);

// The matrix of the point and its reports: the origin-stiffness file, the
// point's load and displacement lines, the results and summary tables and
// the plot block. axial_flag as above; m the number of points; load and
// displacement those of the point's last group solution. The work matrices
// are not used; the status is not changed.
void COMPUTE_EQV_STIFFNESS(int& status, int axial_flag, int m, CapMatrix& work_1, CapMatrix& work_2,
                           const CapVector& load, const CapVector& displacement, CapMatrix& stiffness);

}  // namespace torva
