// What a group solution hands to a stiffness estimation at its end, in 2-D
// and 3-D alike (nd = 3 or 6 cap freedoms): the records of a flexibility pass
// in the point and freedom work files, the test of a trial of a
// target-deflection point, and the stiffness output of an accepted point
// (the cap tangent on the equivalent-stiffness file before the pile springs,
// which the caller's final pass computes).
#pragma once

#include "model/small_algebra.h"

namespace torva {

// The point-results record of level or point `index` that gives no
// flexibility: the unit vector of freedom d among nd, numbered -index, which
// the cap stiffness report reads as a freedom that was not estimated.
void write_unit_vector_record(int index, int d, int nd);

// A flexibility pass without any solution: the negated level with zeros in
// the freedom work file, and the unit vector of the pass freedom in the point
// results (the report then shows the freedom as not estimated).
void write_flexibility_records_failed(int nd);

// A flexibility pass that solved: the level, the load of the pass freedom
// pt(d) and the displacements u; then u per unit load (u itself when the load
// of the pass freedom, `applied`, or pt(d) is zero) in both work files.
void write_flexibility_records_solved(int nd, const double* pt, double applied, const double* u);

// A solution of an estimation pass that stands below the full load of its
// pass (`last`, the last converged factor, below 1). A flexibility pass: true,
// with the point treated as one without a solution (its failure records, so
// that the report takes the freedom as not estimated at that level rather
// than at a load it did not reach) and the outcome line of a partial
// solution. A tested target-deflection trial: its factor becomes the factor
// it carried (ESTIMATION_FACTOR times `last`, with a note), so that its
// displacement is paired with that factor in the iteration; false. A point
// solved once: a warning that its stiffness is that of the load carried (its
// load line shows that load); false. False otherwise.
bool end_partial_estimation_solution(int nd, double last);

// A trial of a point of an estimation by points that has failed (outcome
// below 0: pile failure warnings at its solution): true, with its outcome
// line and nothing else. Its solution is not an analysis of the load case, so
// it prints no tables and does not enter the envelopes.
bool end_failed_trial(double last);

// How the test of a target-deflection trial ended.
enum class TargetTrial {
  rejected,  // the trial misses its target: the point goes on with another trial
  accepted,  // the trial is taken: its stiffness output follows
};

// The test of a trial with cap displacement u: the computed deflection of the
// target freedom, its error against the target on the run-time log, and the
// outcome word (0 when the trial is taken). A rejected trial has its outcome
// line; nothing else follows.
TargetTrial test_target_trial(int nd, const double* u);

// The cap tangent at the solution (rows of nd values) after the heading of
// the matrix on the equivalent-stiffness file.
void write_tangent_to_equiv_file(int nd, const Mat6& k);

}  // namespace torva
