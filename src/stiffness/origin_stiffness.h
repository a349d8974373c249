// The equivalent stiffness matrix of the foundation at the cap origin for the
// point of a stiffness estimation just solved.
#pragma once

#include "core/farray.h"
#include "model/load_vectors.h"

namespace torva {

// A 6 x 6 cap matrix (the leading 3 x 3 block in 2-D).
using CapMatrix = FArray2<double, 6, 6>;

// axial_flag 1: the pile stiffness includes the axial-force terms; m the
// number of points; result_1 and result_2 the cap load and displacement of the
// last group solution. Zeroes and fills `stiffness`, and reports it. A
// failure is stored in the status, which ends the run.
void COMPUTE_EQV_STIFFNESS(int& status, int axial_flag, int m, CapMatrix& work_1, CapMatrix& work_2,
                           const CapVector& result_1, const CapVector& result_2, CapMatrix& stiffness);

}  // namespace torva
