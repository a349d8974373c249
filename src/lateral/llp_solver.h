// The laterally loaded pile: one pile of a pile group solved as a beam-column
// on its nonlinear p-y springs for a given head displacement and rotation and
// an already factored axial force, in one bending plane (2-D) or two (3-D).
//
// Called from the parallel loops of the group solutions, one pile group per
// call; a call writes only its own pile group's slots. It iterates to the
// case's pile tolerance and iteration limit; a pile that does not close raises
// GROUP_STATUS to 1 (the head outputs then hold the last iterate). A status
// set by the p-y response ends the call at once. In the result passes (PASS_KIND 1 or 2) it also stores
// the pile's profiles, head results and envelopes, or its equivalent springs.
#pragma once

#include "model/pile_vectors.h"

namespace torva {

// What every solution of one pile starts from, whatever its head displacement
// and axial force: the elastic rigidity of each bending plane along the grid
// and, in two planes, the starting soil moduli. They follow from the pile,
// section and soil tables and the pile's nodes alone. A caller that solves one
// pile again and again, with none of those changed in between, may hand every
// call the same LlpStart: a call finding a part not filled computes it and
// fills it (the moduli only when computing them wrote no text, so that a
// warning of the soil look-ups is written by every call as before); a call
// finding it filled takes it over, the same bits.
struct LlpStart {
  bool rigidity_filled = false;
  bool moduli_filled = false;
  SolverVector rigidity[2];  // grid positions 3 .. n + 6 of each plane
  SolverVector moduli;       // grid positions 4 .. n + 4
};

// One pile of group `group` in the single bending plane of the 2-D analysis.
// Returns the head shear and head moment of one pile, in pile axes. With
// `start`, the pile's rigidity is taken from it or kept in it (LlpStart).
void SOLVE_LLP_2D(int group, double lateral_disp, double rotation, double axial_force, double& head_shear,
                  double& head_moment, int& status, const HeadTriple& head_local, const Matrix3& to_cap,
                  SolverVector& axial_movement, SolverVector& axial_force_profile, LlpStart* start = nullptr);

// One pile of group `group` in two bending planes: plane y (pile axes 1 and 2)
// and plane z (axes 1 and 3), with the head fixity of CONNECTY and CONNECTZ and
// the torsional moment. Returns the head shears and moments of one pile. With
// `start`, the pile's start is taken from it or kept in it (LlpStart).
void SOLVE_LLP_3D(int group, double disp_y, double rot_y, double disp_z, double rot_z, double axial_force,
                  double torsion, double& shear_y, double& shear_z, double& moment_y, double& moment_z, int& status,
                  const HeadSix& head_local, const Matrix6& to_cap, SolverVector& axial_movement,
                  SolverVector& axial_force_profile, LlpStart* start = nullptr);

// What SOLVE_LLP_3D takes of one solution outside the result passes, and
// what it gives: the head displacements and rotations of the two planes and
// the axial force with its profile along the pile; the head shears and
// moments, and whether the solution closed.
struct LlpHeadInput {
  double disp_y = 0.0, rot_y = 0.0, disp_z = 0.0, rot_z = 0.0;
  double axial_force = 0.0;
  const SolverVector* axial_force_profile = nullptr;
};
struct LlpHeadOutput {
  double shear_y = 0.0, shear_z = 0.0, moment_y = 0.0, moment_z = 0.0;
  bool closed = false;
  bool quiet = false;  // closed, and its set-up wrote no text: the solution wrote nothing
};

// The head forces of one pile in pile axes as the group solution takes
// them: (N, V1, V2, T, -M2, M1) from the axial force, the torsional moment
// and the shears and moments of the two planes.
inline HeadSix pile_head_forces(double axial_force, double torsion, double shear_y, double shear_z, double moment_y,
                                double moment_z) {
  HeadSix f;
  f(1) = axial_force;
  f(2) = shear_y;
  f(3) = shear_z;
  f(4) = torsion;
  f(5) = -moment_z;
  f(6) = moment_y;
  return f;
}

// Two solutions side by side, of pile groups group[0] and group[1] (the same
// or two; two only inside a parallel loop over pile groups), each with its
// own status and start (null: none): what SOLVE_LLP_3D with start[s] would
// give and write for each, in less time (the two eliminations' chains
// overlap). Only outside the result passes, with the statuses 0, for piles
// of the same number of increments whose p-y response evaluates kept curves
// only (py_response_kept), without soil movement, user curves or rigidities
// that follow the curvature. The set-up of each (its start) writes what it
// would write alone, in its own group's slot; the iterations write nothing,
// and the warning of one that does not close is left to the caller
// (llp_not_closed), with out[s].closed false. Returns false, having done
// nothing, otherwise.
bool SOLVE_LLP_3D_PAIR(const int* group, const LlpHeadInput* in, LlpHeadOutput* out, int* status,
                       LlpStart* const* start);

// What a solution of pile group p that did not close leaves besides its last
// iterate: the warning, and GROUP_STATUS raised to 1.
void llp_not_closed(int p);

// Turns a pile-axis vector (x along the axis, y, z) of pile group p into cap
// axes with the group's orientation angles THETA, BETA and ALPHA.
void ROTATE_PILE_VECTOR_3D(int p, double x, double y, double z, double& gx, double& gy, double& gz);

}  // namespace torva
