// The axial force at a pile head for the axial movement of that head, read
// from the pile group's load-settlement curve, with the bearing and pull-out
// warnings of a movement beyond the curve's ends.
//
// Called from the parallel pile evaluations of the group solutions, one pile
// group per call. The warning blocks go to the warnings work file through
// PILE_MESSAGES (held per pile group, written in pile order after the loop),
// and each block raises its counter of SOLUTION_CONTROL by one; both happen
// only while WARNING_FILE_SWITCH is 1.
#pragma once

#include "model/small_algebra.h"
#include "model/pile_vectors.h"

namespace torva {

// The load-settlement curve a pile group reads: GROUP_LS_CURVE c > 0 selects
// user curve c, c <= 0 the generated curve -c. Points (displacement, load),
// displacement ascending; a positive displacement is settlement.
struct LsCurveView {
  int count = 0;  // points, at most 50; 0 when the curve does not exist
  const double* disp = nullptr;  // the curve's column of the table
  const double* load = nullptr;
  double X(int k) const { return disp[k - 1]; }
  double F(int k) const { return load[k - 1]; }
};
LsCurveView LS_CURVE_OF_GROUP(int group);

// The axial head force of one pile of group `group` for the head displacement
// `head` (pile axes; component 1 the axial movement d). Both profiles are
// cleared. The force is the curve's interpolated load; beyond the last point
// (bearing) or below the first (pull-out) it is the end load when
// CURVE_END_MODE is 1, otherwise 0 (the pile taken as failed). The caller
// multiplies the force by GROUP_AXIAL_FACTOR.
void AXIAL_HEAD_FORCE_2D(int group, double& force, const HeadTriple& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& status);
// The same operation with the 3-D wording of the warnings.
void AXIAL_HEAD_FORCE_3D(int group, double& force, const HeadSix& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& status);

}  // namespace torva
