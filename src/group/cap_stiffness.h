// The tangent stiffness of the whole foundation on the rigid cap in 3-D: the
// 6x6 derivative of the forces the piles exert on the cap at its origin with
// respect to the cap displacement there.
//
// Each pile group's head stiffness is formed by central differences of its
// head forces at its head displacement, carried to the cap origin by the
// rigid arm (T_Dᵀ K_p T_D) and summed. The pile groups are evaluated in
// parallel; each one's contribution and status are held in its own slot and
// summed in pile order afterwards, so K is the same, bit for bit, on any
// number of threads.
#pragma once

#include <functional>

#include "model/small_algebra.h"

namespace torva {

// The difference steps: translations 1.0E-7 in inches, or that length in
// metres in SI units; rotations 1.0E-11 radians in both.
double cap_translation_step();
double cap_rotation_step();

// K (by columns) at the cap displacement d. Every pile group contributes
// whatever its evaluations give; the first pile group (in pile order) whose
// evaluations set a status gives `status`. The wall time goes to
// TIME_PARALLEL while PASS_KIND is 0, otherwise to TIME_PRINT.
//
// With `after_reactions`, the caller vouches that the last reaction loop
// (SUM_PILE_REACTIONS_3D) ran at d and that no table a pile evaluation reads
// has changed since (no soil movement rescaled, no embedded cap evaluated):
// a pile group's unperturbed evaluation is then taken over from that loop
// where it was quiet (LAST_QUIET_HEAD_FORCES_3D).
void ASSEMBLE_CAP_STIFFNESS(Mat6 &k, const Vec6 &d, int &status, bool after_reactions = false);

// The sum over pile groups 1..groups of a 6 x 6 matrix each: contribution(i,
// s) fills pile group i's s (its text goes to the pile group's slot of
// PILE_MESSAGES) and returns its status. The pile groups are evaluated side by
// side on `team` threads and summed exactly in pile order, so k is the same,
// bit for bit, on any number of threads; `status` becomes the first non-zero
// status in pile order (when it is 0). Returns the wall time of the loop.
double SUM_PILE_MATRICES(int groups, int team, const std::function<int(int, Mat6 &)> &contribution, Mat6 &k,
                         int &status);

// The head stiffness K_p of pile group i (the whole group, in cap axes at its
// head) at the head displacement d_h: 13 evaluations of its head forces
// (the unperturbed one first, then +h e_1..6, then -h e_1..6), which share
// what a repeat would compute again (HeadSolveReuse, group/pile_transforms.h).
// d_h is unchanged. With `force`, the unperturbed head forces go there.
// With `before`, an evaluation of the pile group made at d_h with no table
// changed since (QuietHeadForces), the unperturbed evaluation is not made
// again where solutions are shared: it would give the same forces and write
// nothing.
struct QuietHeadForces;
void PILE_TANGENT_STIFFNESS(int i, Mat6 &kp, const Vec6 &d_h, int &status, Vec6 *force = nullptr,
                            const QuietHeadForces *before = nullptr);

// The head stiffnesses of two pile groups (i[0] != i[1]) at their head
// displacements, with their statuses and their evaluations made before
// (null: none): what PILE_TANGENT_STIFFNESS gives and writes for each, made
// on one thread with the lateral solutions of the two groups' steps side by
// side where they can be (head_forces_end_two). Inside a parallel loop over
// pile groups: each group's text goes to its own slot (PileGroupScope).
void PILE_TANGENT_STIFFNESS_TWO(const int *i, Mat6 *kp, const Vec6 *d_h, int *status,
                                const QuietHeadForces *const *before);

}  // namespace torva
