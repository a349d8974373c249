// The stiffness estimation by points and its iteration towards a target
// deflection: the heading of the estimation, the next load factor of the
// iteration, and the load and displacement lines of every point.
#pragma once

#include "model/case_control.h"
#include "model/load_vectors.h"

namespace torva {

// The heading of an estimation by points: method 1 by target deflection, any
// other value by the total applied load; the units of the load, displacement
// and stiffness tables that follow.
void WRITE_ESTIMATION_HEADER(int method, int analysis_type);

// Sets ESTIMATION_FACTOR to the next load factor of the target-deflection
// iteration from the trials of STIFFNESS_ESTIMATION_STATE (0 for the first
// trial of a case; otherwise the newest trial moved to its place in ascending
// factor order, and the factor interpolated, or extrapolated, linearly
// through the two trials that bracket the target). False, with the factor
// left alone, when the iteration cannot bracket the target: fewer than two
// trials to go on, or two bracketing trials with equal displacements.
bool NEXT_TARGET_FACTOR();

// One line on `unit`: the target freedom's name, its target and the computed
// value, with their units; nothing for an estimation that has no target
// (list entry n + 1 is 0).
void WRITE_TARGET_DEFLECTION(int unit, int n, int analysis_type, double computed, double target,
                             const FArray<double, MAX_STIFFNESS_LEVELS>& levels);

// The lines of point `point` of factor `factor`: its number and factor, the
// target line, and the load applied by its last solution and the cap
// displacement at the origin (3 components in 2-D, 6 in 3-D), in the results,
// summary and plot files.
void WRITE_POINT_LOAD_DISP(int n, int analysis_type, int point, double factor, double computed, double target,
                           const FArray<double, MAX_STIFFNESS_LEVELS>& levels, const CapVector& load,
                           const CapVector& displacement);

}  // namespace torva
