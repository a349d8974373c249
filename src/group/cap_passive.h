// The passive resistance of the soil in front of an embedded rigid cap
// (CAP_OPTION above 0), as an equivalent lateral load.
//
// The pressure comes from what the p-y models store for every pile group at
// its last evaluation: the mean over the pile groups of the depth of the
// ground below the pile heads (negative when the ground lies above them) and
// the mean of the soil reaction at the first node in the cap-level pass. The
// pressure grows linearly from the ground to the pile heads over the embedded
// depth, cut to the cap thickness (the pressure at the cap top then follows
// from the same line); its resultant and its moment about the cap origin act
// against the horizontal movement of the cap.
#pragma once

#include "model/small_algebra.h"

namespace torva {

// The resultant of the pressure diagram: its magnitude (force per the cap
// width the p-y models used), its moment about the cap origin, the embedded
// height it covers, the pressure at the top of that height and at the pile
// heads, and the X of the last pile group about which the lever arms are
// taken. All 0 but `lever_x` when the ground is not above the pile heads.
struct PassiveResultant {
  double force = 0.0;
  double moment = 0.0;
  double height = 0.0;
  double top_pressure = 0.0;
  double head_pressure = 0.0;
  double lever_x = 0.0;
};

// The resultant for the quantities of the last pile evaluation; `store_means`
// keeps the two means in CAP_GROUND_MEAN and CAP_PRESSURE_MEAN.
PassiveResultant passive_resultant(bool store_means);

// The share of the passive force that acts at the horizontal movement
// `moved` (its magnitude): 1, or moved / PASSIVE_RAMP below the ramp of
// SOLUTION_CONTROL, so that the force passes through zero with the movement
// instead of jumping from one sense to the other there.
double passive_share(double moved);

// The 3-D passive force on the cap at the origin (forces X, Y, Z, moments
// about them, in the sense of the pile reactions on the cap) for the cap
// displacement d and the quantities of the last pile evaluation: the
// resultant opposes the horizontal movement and is split between Y and Z in
// proportion to |d_Y| and |d_Z|; none while |d_Y| + |d_Z| <= 1.0E-14. Sets
// CAP_HOR_MOVEMENT = sqrt(d_Y^2 + d_Z^2) and the two means.
void passive_force_3d(Vec6& f, const Vec6& d);

// The position (X) of the resultant of a 3-D passive force: M_Z / F_Y, or
// -M_Y / F_Z when F_Y is 0, or the X of the last pile group when there is none.
double passive_position_3d(const Vec6& f);

// An evaluation of every pile at d (which refreshes the stored quantities),
// then passive_force_3d.
void CAP_PASSIVE_RESISTANCE(Vec6& f, const Vec6& d, int& status);

// The out-of-balance force at a converged cap displacement, as a share of the
// load (both in the size of residual_norm), above which the step is taken as
// failed where the passive force may have changed its sense within the last
// increment (passive_sense_may_jump).
constexpr double PASSIVE_BALANCE = 1.0e-6;

// Whether the passive force, at its full value in the sense of the horizontal
// movement (no PASSIVE_RAMP), may differ at the converged displacement from
// the one the last iteration balanced by more than its slope tells: the
// horizontal movement `moved` (its n horizontal components) and `evaluated`
// (where the reaction was last evaluated) do not point the same way, or one
// of them lies within the tangent's translation step `step` of no movement,
// where the tangent by differences spans the jump of the force from one
// sense to the other instead of its slope. Away from no movement the force
// turns with the direction of the movement without a jump. False with a
// PASSIVE_RAMP, under which the force passes through zero with the movement.
bool passive_sense_may_jump(const double* moved, const double* evaluated, int n, double step);

// Whether the reaction on the cap (n components: forces, then moments)
// balances the load to PASSIVE_BALANCE, in the size of residual_norm.
bool passive_balance_holds(const double* load, const double* reaction, int n, double lever);

// The note on the run-time log that a converged step fails because the
// passive force at its displacement does not balance the load.
void write_passive_jump_note();

// A force on the cap at the origin for a cap displacement, with the status.
using CapForceAt = void (*)(Vec6& f, const Vec6& d, int& status);

// The 6x6 derivative of `force` at d by central differences: column j from
// force(d + h_j e_j) - force(d - h_j e_j) over 2 h_j, h_j `translation_step`
// for j = 1..3 and `rotation_step` for j = 4..6, evaluated +h e_1..6 first,
// then -h e_1..6. Every evaluation runs; the caller tests the status.
void cap_force_tangent(Mat6& k, const Vec6& d, double translation_step, double rotation_step, CapForceAt force,
                       int& status);

// Its 6x6 derivative by central differences with the steps of the cap
// tangent (12 evaluations of CAP_PASSIVE_RESISTANCE: +h e_1..6, then
// -h e_1..6). The caller tests the status afterwards.
void CAP_PASSIVE_STIFFNESS(Mat6& k, const Vec6& d, int& status);

}  // namespace torva
