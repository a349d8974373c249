// The reactions of all pile groups on the rigid cap for a trial cap
// displacement, evaluated in parallel over the pile groups (the team size
// comes from the thread-count rule of model/thread_control.h).
//
// Every pile group is evaluated on its own: the cap displacement is carried
// to the pile head and turned into pile axes, the axial, and lateral pile
// models give the head forces, and these are turned back into cap axes at the
// origin and multiplied by the number of piles the group stands for. Each
// pile group's contribution and status are held in its own slot and combined
// in pile order after the loop, so the sum is the same, bit for bit, on any
// number of threads.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"
#include "model/small_algebra.h"
#include "model/thread_control.h"

namespace torva {

// The 2-D sum over pile groups 1..NPILES of the forces at the cap origin in the
// sense in which the cap pushes on the piles (vertical force, horizontal
// force, moment): at equilibrium the applied load. A pile model that fails
// sets the status (the first failing pile group in pile order gives the
// code); the sum is then partial and the caller discards it. The wall time
// goes to TIME_PARALLEL while PASS_KIND is 0, otherwise to TIME_PRINT.
void SUM_PILE_REACTIONS_2D(Vec3& reaction, const Vec3& cap_disp, int& status);

// The 2-D sums at `count` cap displacements, as SUM_PILE_REACTIONS_2D at each
// in turn would give them, in one parallel loop: a pile group's evaluations
// run one after the other on the thread that takes the pile group (a pile's
// solution starts from its previous one, so each pile group sees the same
// sequence), the text they write reaches the reports evaluation by
// evaluation, each in pile order, and the sums and statuses follow in the
// order of the displacements. Returns the number of sums made: all of them,
// or up to and including the first that set the status (the text of the
// evaluations after it is dropped, as they would not have run). One loop
// instead of `count` saves the threads' waking and waiting at every loop's
// start and end.
int SUM_PILE_REACTIONS_SERIES_2D(const Vec3* cap_disps, Vec3* reactions, int count, int& status);

// The 3-D sum: the forces the piles exert on the cap at its origin (forces
// along X, Y, Z, then moments about them), at equilibrium the negative of the
// applied load; the same rules, with the wall time always in TIME_PARALLEL.
void SUM_PILE_REACTIONS_3D(Vec6& reaction, const Vec6& cap_disp, int& status);

// The evaluation of 3-D pile group i by the last PILE_REACTIONS_LOOP_3D, for
// the head tangent at the same cap displacement that may follow it: nullptr
// unless that evaluation was quiet (QuietHeadForces, group/pile_transforms.h)
// and its contribution finite. The caller answers for the tables the
// evaluation read being unchanged since.
struct QuietHeadForces;
const QuietHeadForces* LAST_QUIET_HEAD_FORCES_3D(int i);

// The parallel loops over pile groups 1..groups on `team` threads (the OpenMP
// loop of core/parallel_items.h): each pile group is evaluated once, by
// whichever thread takes it, and its contribution stored in its slot.
void PILE_REACTIONS_LOOP_2D(const Vec3& cap_disp, int groups, int team);
void PILE_REACTIONS_LOOP_3D(const Vec6& cap_disp, int groups, int team);

// Whether the `count` head values of pile group i are all finite numbers. A
// pile whose values are not did not close: a warning says so, GROUP_STATUS
// rises to 1 (the step fails as a non-converged one) and the values become
// 0, so that no NaN or infinity reaches the cap or a report.
bool KEEP_FINITE_HEAD_VALUES(int i, double* values, int count);

// a = a + b.
void COMBINE_REACTIONS_2D(Vec3& a, const Vec3& b);
void COMBINE_REACTIONS_3D(Vec6& a, const Vec6& b);

// The head response of one pile of group `group` in its bending plane: the
// head shear and head moment in pile axes for the lateral head displacement,
// the head rotation and the (factored) axial force. The nonlinear pile
// solution by default; tests may replace it.
using LateralHeadModel2D = void (*)(int group, double lateral, double rotation, double axial_force,
                                    double& shear, double& moment, int& status);
inline LateralHeadModel2D LATERAL_HEAD_MODEL_2D = nullptr;

// The contribution of every pile group of the last evaluation, held until it
// is summed in pile order.
struct PileReactionSlots {
  FArray2<double, 6, PILE_GROUP_SLOTS> CONTRIBUTION;  // (component, pile group); 3 used in 2-D
  FArray<int, PILE_GROUP_SLOTS> STATUS;               // the status the group's evaluation left
  void clear() {
    CONTRIBUTION.clear();
    STATUS.clear();
  }
};
inline PileReactionSlots PILE_REACTION_SLOTS;

}  // namespace torva
