// The pile-cap stiffness report of a flexibility estimation by load levels:
// per level, the flexibility matrix that the degree-of-freedom passes left in
// the point results work file (column d: the cap displacements per unit force
// of freedom d), inverted into the stiffness matrix at the cap origin.
#pragma once

#include "model/case_control.h"
#include "stiffness/stiffness_tables.h"

namespace torva {

// Writes nothing unless report_switch is 1. uncoupled 1 keeps only the
// diagonal of each flexibility matrix. n levels, ndof cap freedoms (3 or 6),
// `rows` the leading dimension of the matrices (6). A freedom that was not
// estimated at a level (its record is its unit vector, numbered 0 or below:
// zero applied force or no solution) gets the placeholder stiffness 1.0 and
// is named in a warning;
// a level whose flexibility matrix is singular is reported as singular, with
// no matrix. A work file that cannot be read back sets the status
// (read_scratch_records) and nothing is written.
void WRITE_CAP_STIFFNESS(int report_switch, int uncoupled, int n, int ndof, int rows,
                         const FArray<double, MAX_STIFFNESS_LEVELS>& levels, int& status);

// The stiffness matrix of level k (1..n) from the records of the work file
// (ndof per record, n records per freedom, freedom after freedom): flagged(d)
// set for the freedoms not estimated. False when the flexibility matrix is
// singular.
bool level_stiffness(const ScratchRecord* records, int count, int n, int ndof, int k, bool uncoupled,
                     FArray2<double, 6, 6>& stiffness, FArray<int, 6>& flagged);

}  // namespace torva
