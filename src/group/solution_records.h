// What a group solution writes besides its tables: its work files, the
// progress records on the status file, the copies of the pile warning
// blocks, the pile-failure warnings, and the outcome line of a solution on
// the solution-status file (with the warning of a foundation at its limit).
#pragma once

#include "group/limit_watch.h"

namespace torva {

// Connects a work file of the solution, emptied; status 103 when it cannot be
// created.
bool open_work_file(int unit, int& status);

// The progress record of one iteration on the status file: the plain form
// when the case has one pass or this is its last, otherwise the DOF form (or
// the POINT form in a point estimation, where `point_form` allows it).
void write_iteration_progress(int kind, int step, int iter, bool point_form);

// The progress record at the end of a load step (with the last converged
// factor) or, with `tcur` null, after the stepping.
void write_step_progress(int kind, int step, const double* tcur);

// The warning blocks of the pile evaluations at U, three records each, as many
// as `blocks`, copied to the results and runtime files.
void copy_warning_blocks(int blocks);

// The warnings of the pile failures that the last evaluation counted (in
// bearing, pull-out and, in 3-D, torsion; GROUP_STATUS raised to 3 for each
// kind), then their warning blocks; returns the number of blocks.
int write_pile_failure_warnings_3d();

// The outcome of a solution that stands at `last` (the last converged
// factor): line 1 at the full load, otherwise the partial-solution warning and
// line 2, which for a foundation at its limit (`limit`) says so, with the
// warning that names the cause and the pile groups.
void write_solution_outcome(double last, const LimitVerdict* limit = nullptr);

// The outcome line of a solution in which no factor converged, by the
// GROUP_STATUS of the last attempt: 6 a pile did not close, 7 a singular
// tangent, otherwise 3 (such a stepping says nothing of the foundation's
// limit).
void write_no_solution_outcome(int last_status);

}  // namespace torva
