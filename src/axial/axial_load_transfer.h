// The axial load transfer of a pile during the solution: for the settlement d
// of a pile head, the tip movement that reproduces d is found by iteration on
// a load-transfer walk of the pile from its tip to its head, which gives the
// axial force at the head and the axial movement and force at every node.
//
// The path serves pile groups on a generated load-settlement curve in a case
// that asks for the axial force along the piles. It runs inside the parallel
// pile evaluations, one pile group per call: the working set lives on the
// caller's stack (fixed size, nothing allocated, nothing kept between calls),
// text goes through PILE_MESSAGES, and the only shared word it reads is the
// load-transfer table that the input echo left (read-only here).
#pragma once

#include "axial/load_transfer_shapes.h"
#include "axial/pile_load_transfer.h"
#include "model/pile_vectors.h"

namespace torva {

// The t-z curves (TZ_CURVE_SET), the EA of the sections along the pile
// (SECTION_EA_TABLE) and the q-w curve of the tip (TIP_CURVE) of one call.
struct AxialTransferCurves {
  PileDepthCurves tz;
  StiffnessList ea;
  QwCurve tip;
};

// Caps of the iterations, with a warning when one is reached.
constexpr int AXIAL_TRANSFER_MAX_ITERATIONS = 25;
// The search for the settlement match on a bracket of the pile's own walk
// (SOLUTION_CONTROL.SETTLEMENT_SEARCH, in the retry of a failed load step),
// where the iteration from the table did not reach it: the tip movement
// where that iteration ended is doubled, at most SETTLEMENT_SEARCH_DOUBLINGS
// times, until the head moves beyond d (no tip movement moves it by
// nothing), and the match is found within that bracket by regula falsi
// (the Illinois form), at most SETTLEMENT_SEARCH_TRIES tip movements, to the
// same tolerances.
constexpr int SETTLEMENT_SEARCH_DOUBLINGS = 40;
constexpr int SETTLEMENT_SEARCH_TRIES = 60;

// The t-z curves of pile group `group` on property set `set`: two at the
// ground of the pile and three in every soil layer, with the side friction
// of the input or its estimate for the pile type; and the EA list of the
// sections. A soil look-up may set the status (the curves are then incomplete).
void BUILD_TZ_CURVES(int group, int set, double d, int& status, AxialTransferCurves& w);

// The q-w curve of the pile tip for the settlement d: the tip area of the
// last section when d is 0 or more, 1.0E-4 in uplift. Status 32 or 33 for a
// driven pile whose clay tip has no e50 or no capacity, or the status of a
// soil look-up.
void BUILD_QW_CURVE(int group, int set, double d, int& status, AxialTransferCurves& w);

// The outcome of SOLVE_AXIAL_TZ, for the tests and the caller's warnings.
struct AxialTransferOutcome {
  int iterations = 0;        // tip movements tried (at most AXIAL_TRANSFER_MAX_ITERATIONS + 1)
  bool converged = false;    // d matched (or the start lay outside the table: no matching)
  bool outside_table = false;
  int unsettled = 0;         // segments whose middle movement did not settle within its trials
};

// The tip movement that reproduces the settlement d, by iteration from the
// load-transfer table of the group's generated curve, and the profiles of the
// last walk: slot 4 the head, slot 4 + k the node k increments below it
// (movement and force negated in uplift). The other slots are left as they
// were. The table was built with the pile solved to its own tolerance; a
// pile solved finer (SOLUTION_CONTROL.TOLERANCE_FACTOR below 1) can move its
// head further at a tip movement of the table than the table says, so that
// the bracket the table gives holds no match and the iteration only creeps
// towards its end. With SOLUTION_CONTROL.SETTLEMENT_SEARCH the match is then
// searched for on a bracket of the walk itself (SETTLEMENT_SEARCH_TRIES);
// `iterations` then counts the tip movements of both. Where the search
// finds no match, the iteration's last pass stands, with its own count.
AxialTransferOutcome SOLVE_AXIAL_TZ(int group, int set, double d, int& status, SolverVector& movement,
                                    SolverVector& force, const AxialTransferCurves& w);

// The load-transfer path of the axial head force of pile group `group` for
// the head settlement d (not 0): the three steps above on the group's own
// property set; SOLVE_AXIAL_TZ is skipped when building the curves set the
// status. `force` is the head slot of the force profile (d itself when |d| is
// below 1.0E-25), not factored; every slot of the force profile is then
// multiplied by GROUP_AXIAL_FACTOR of the group. A settlement not matched
// raises GROUP_STATUS to 4. While the group solution
// collects warnings (WARNING_FILE_SWITCH 1) and in the result passes, a cap
// reached writes its warning to RESULTS_FILE and RUNTIME_FILE.
void axial_force_by_load_transfer(int group, double d, double& force, SolverVector& movement,
                                  SolverVector& force_profile, int& status);

}  // namespace torva
