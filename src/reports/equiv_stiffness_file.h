// The equivalent-stiffness file: the linear springs that replace every pile
// after the nonlinear solution of a point of a stiffness estimation (the axial
// spring, in 3-D the torsional spring, and a lateral soil spring at every
// node), written at the end of the solution and read back as nodal springs.
//
// Layout (N = 3 in 2-D, 6 in 3-D; numbers by WRITE_REAL_FIELD):
//   "LOAD CASE : " and the case (I5)            the main loop, before the solution
//   5X "* EQV. STIFFNESS MATRIX AT ORIGIN *"    the group solution, then N rows:
//   5X and K(i, 1..N), width 19, 5 digits       the cap tangent at the solution
//   per pile group g = 1 .. NPILES (the writers below):
//     "* PILE GROUP *" and g (I6)
//     7X "* PILE TOP EQUIVALENT STIFFNESSES"
//     P, the axial spring (3-D: and the torsional spring), width 17, 8 digits
//     7X "* EQUIVALENT STIFFNESSES ALONG PILE"
//     6X and h, width 16, 8 digits
//     n + 1 node records, head first: 6X, the distance from the head (width
//     16) and the secant soil modulus (width 17; 3-D: one per bending plane)
// The same module writes and reads it, so the columns read are those written.
#pragma once

#include "model/small_algebra.h"

namespace torva {

// 5X "* EQV. STIFFNESS MATRIX AT ORIGIN *" and the nd rows of k (5X, then
// width 19, 5 digits) on `unit`: the cap tangent of a solution on this file,
// and the matrix of a point on the origin-stiffness file.
void WRITE_ORIGIN_MATRIX(int unit, int nd, const Mat6& k);

// Appends the pile-group sections of every pile group from the springs the
// lateral solutions left in EQV_STIFFNESS_COMPUTED (the file is connected).
void WRITE_EQV_STIFFNESS_2D();
void WRITE_EQV_STIFFNESS_3D();

// Reads the file (connected for reading by the caller, who closes it) into
// EQV_STIFFNESS_STORED: per pile group the axial force, the axial spring, in
// 3-D the torsional spring (in 3-D a node keeps the larger modulus of its two
// planes), and the nodal springs, modulus times h, half at the head and the
// tip. A file that ends early or holds a malformed number ends the run with
// status 150, the detail naming the file, line and item; nothing past its end
// is read.
void READ_EQV_STIFFNESS(int& status);

}  // namespace torva
