// The stores of the piles' results: the output pass of an analysis (PASS_KIND
// 1) hands every pile's head results and along-pile profiles to the store
// routines below; each store writes the value into PILE_RESULTS and widens
// the two envelopes (both take the value while ENVELOPE_COUNT is 1, the first
// analysis of a series). The envelopes compare signed values. The stores run
// inside the parallel pile loop, one pile group per call, and touch only that
// pile group's entries. The records themselves are in model/result_records.h.
#pragma once

#include "model/pile_vectors.h"
#include "model/result_records.h"

namespace torva {

// The 2-D pile-top values of pile group p, in the order of the entries
// TOP_GLOBAL 1, 2, 3, TOP_LOCAL 1, 2, 3, TOP_GLOBAL 4, 5, 6, TOP_LOCAL 4, 5, 6,
// and the head stress for TOP_GLOBAL 7 and TOP_LOCAL 7.
void STORE_HEAD_RESULTS_2D(int p, double xc, double yc, double theta_global, double axial_disp, double lateral_disp,
                           double theta_local, double g1, double g2, double moment_global, double axial_force,
                           double shear, double moment_local, double head_stress);

// The 3-D pile-top values: the head stress (entry 13 of both), the cap-axis
// displacement 6-vector (TOP_GLOBAL 1-6), the pile-axis one (TOP_LOCAL 1-6),
// the cap-axis forces (TOP_GLOBAL 7-12) and the pile-axis forces (TOP_LOCAL 7-12).
void STORE_HEAD_RESULTS_3D(int p, double head_stress, const HeadSix& disp_global, const HeadSix& disp_local,
                           const HeadSix& force_global, const HeadSix& force_local);

// Stores positions 4 .. m of the 25 columns of a pile's profiles; the
// envelopes take them only while the series forms its along-pile envelopes
// (ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES 1). The analysis type and h are not
// used.
void STORE_NODE_RESULTS(int p, int m, int analysis_type, double h, const PileProfiles& profiles);

// The nodal springs of pile group p for nodes 1 .. n + 1, from EQV_STIFFNESS_STORED.
void NODE_EQV_STIFFNESS(int p, SolverVector& springs);

}  // namespace torva
