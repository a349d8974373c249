// The beam-column on soil springs that both laterally loaded pile solvers
// solve, once per bending plane: its finite-difference arrays on the solver
// grid, the head and tip conditions, the elimination of the five-diagonal
// system, the iteration on the secant soil moduli and the per-node results.
//
// Grid: node j of the pile at position j + 3 (head 4, tip M = n + 4), two
// fictitious nodes beyond each end (2, 3 and n + 5, n + 6), positions 1 and
// n + 7 spare and 0. The node equation at position i is the difference form of
//   EI y'''' + P y'' + Es y = q
// with the rigidity taken at i - 1, i, i + 1; the head imposes the deflection
// and one of zero moment, an imposed slope or a rotational spring; the tip is
// free (zero moment, zero shear with the axial-force term). The system is
// solved by forward elimination, Y(i) = RA(i) + RB(i) Y(i+1) + RC(i) Y(i+2),
// and back substitution; one solution costs O(n).
//
// Everything here works on arrays owned by the calling solver (on its stack):
// nothing is allocated and nothing is shared between threads.
#pragma once

#include "lateral/llp_solver.h"
#include "soil/py_state.h"

namespace torva {

// One bending plane.
struct BeamPlane {
  SolverVector y;           // deflection
  SolverVector ei;          // flexural rigidity
  SolverVector pa;          // axial force, positive in compression
  SolverVector q;           // lateral load per length: distributed load plus Es times the soil movement
  SolverVector ra, rb, rc;  // elimination coefficients
  // Results of a closed solution, real nodes 4 .. M (slope and moment also at M + 1).
  SolverVector slope;
  SolverVector moment;  // -EI y'' (the sign of the head moment the solver returns)
  SolverVector shear;
  SolverVector reaction;  // Es (y - soil movement): the soil's resistance, positive along +y
  PyNodeArray dl;         // distributed load, node-numbered
  PyNodeArray move;       // soil movement, node-numbered
};

// Which plane a rigidity update is for.
enum class BendingAxis { about_z, about_y };

// One pile evaluation: the pile, its grid and the soil moduli shared by the planes.
struct BeamPile {
  int p = 0;                     // pile group
  int s = 0;                     // property set
  int n = 0;                     // increments
  int m = 0;                     // grid position of the tip, n + 4
  double h = 0.0;                // increment length
  bool user_curves = false;      // the pile follows a user p-y set
  bool moving = false;           // soil movement is given
  bool axial_variation = false;  // axial force along the pile from the load transfer
  SolverVector k;                // secant soil modulus Es at every grid position
  // Work arrays of the p-y response, node-numbered (grid layout for user curves).
  PyNodeArray defl, es, move_force, reactions;
  PyNodeArray no_move;             // stays 0: the p-y response is handed relative deflections
  PyPileCurves* curves = nullptr;  // the p-y curves kept for the pile (PILE_PY_CURVES)
};

// Sets up the pile and plane arrays every solution starts from, on a pile
// and planes just constructed (all zero): fills the soil movement and
// distributed load of each plane at the nodes and the load Q from the
// distributed load, the axial force along the pile, and the elastic rigidity
// (with the moment-curvature rigidity at zero curvature when sets are given). `axes` gives the bending axis of each
// plane; no two planes share one. With `start`, the elastic rigidity is taken
// from it or kept in it (LlpStart).
void beam_setup(BeamPile& b, BeamPlane* planes, const BendingAxis* axes, int count, double axial_force,
                const SolverVector& axial_forces, LlpStart* start = nullptr);

// The head rows of the elimination: the imposed deflection `disp` and, by the
// connection code, zero moment (1), the head slope `head_slope` (2) or the
// rotational spring `spring` against that slope (any other code).
void beam_head_condition(BeamPlane& plane, int code, double disp, double head_slope, double spring, double h);

// Iterates the planes on the secant moduli until no deflection changes by the
// pile tolerance (at least two solutions, at most PILE_MAX_ITERATIONS). The
// p-y response is asked at the deflection (one plane) or the resultant of the
// two planes. Returns true when the solution closed; false when it did not
// close or the p-y response set the status (tested by the caller).
bool beam_iterate(BeamPile& b, BeamPlane* planes, const BendingAxis* axes, int count, double axial_force, int& status);

// Two solutions, each of two planes (of one pile or of two piles with the
// same grid), iterated side by side: for each what beam_iterate does with two
// planes, to the same bits, for piles without soil movement, user curves or
// rigidities that follow the curvature, whose p-y response evaluates kept
// curves only (py_response_kept). Leaves each solution's planes at its last
// iterate, tells in `closed` whether it closed and leaves in status[s] what
// its p-y response set (a solution stops there, as alone); writes nothing and
// raises nothing (the caller writes the warning of one that did not close).
// Returns false, having done nothing, where the two cannot be made side by
// side (no packed arithmetic here, grids that differ, soil movement, user
// curves or such rigidities).
bool beam_iterate_pair(BeamPile* b, BeamPlane (*planes)[2], int* status, bool* closed);

// The head shear of a plane (the soil reaction less the lateral load, summed
// with the trapezoidal weights) and its head moment (-EI y'').
struct BeamHead {
  double shear = 0.0;
  double moment = 0.0;
};
BeamHead beam_head(const BeamPile& b, const BeamPlane& plane);

// Slopes, moments, shears and soil reactions of a plane along the pile, for
// the passes that store them (the head values alone need only beam_head).
void beam_profiles(const BeamPile& b, BeamPlane& plane);

// The warning of a pile that did not close, to the results file and the run-time log.
void write_no_closure_warning(int p);

// The total stress limits of a section at node j: the section's diameter,
// moments of inertia and area there. Zero sizes give no stress term.
struct NodeSection {
  double diam = 0.0, iz = 0.0, iy = 0.0, area = 0.0, mn = 0.0, vn = 0.0;
};
NodeSection node_section(const BeamPile& b, int j);
// |a| / b, or 0 when b is not above the tolerance of the ratios (1.0E-14).
double capacity_ratio(double demand, double capacity, double factor);
// |a| / b, or 0 when b is 0.
double stress_term(double value, double divisor);

}  // namespace torva
