// The vectors and small matrices a pile evaluation passes between the group
// solution, the laterally loaded pile solver and the axial and torsional head
// forces.
#pragma once

#include "core/farray.h"

namespace torva {

// Positions of the solver grid: node j of the pile sits at position j + 3,
// two fictitious nodes beyond each end and one spare slot at each side.
constexpr int SOLVER_GRID_SLOTS = 107;
using SolverVector = FArray<double, SOLVER_GRID_SLOTS>;
using HeadTriple = FArray<double, 3>;   // (axial, lateral, rotation) in pile axes
using HeadSix = FArray<double, 6>;      // 3-D head displacements in pile axes
using Matrix3 = FArray2<double, 3, 3>;  // pile-axis forces to cap axes, 2-D
using Matrix6 = FArray2<double, 6, 6>;  // pile axes to cap axes, 3-D

}  // namespace torva
