#include "group/pile_reactions.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "axial/axial_head_force.h"
#include "core/exact_sum.h"
#include "core/parallel_items.h"
#include "core/pile_messages.h"
#include "group/pile_transforms.h"
#include "lateral/llp_solver.h"
#include "lateral/pile_nodes.h"
#include "model/files.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// A pile group's contribution, unless its evaluation failed, through
// KEEP_FINITE_HEAD_VALUES.
template <std::size_t N>
void keep_finite(int i, FArray<double, N>& contribution, int status) {
  if (status == 0) KEEP_FINITE_HEAD_VALUES(i, contribution.data(), static_cast<int>(N));
}

// One pile group: its head displacement in pile axes, its head forces, and
// its contribution at the cap origin, with the status its evaluation left.
// The caller sets the slot of the text it writes (PileGroupScope). With
// `setup`, the pile's set-up is shared with the caller's other evaluations of
// it (PileSetupShare).
void evaluate_pile_2d(int i, const Vec3& cap_disp, Vec3& contribution, int& status, PileSetupShare* setup = nullptr) {
  status = 0;
  contribution.clear();
  try {
    const PileGeometry2D g = pile_geometry_2d(i);
    Vec3 local;
    cap_to_pile_head_2d(g, cap_disp, local);
    HeadTriple head;
    for (int k = 1; k <= 3; ++k) head(k) = local(k);

    SolverVector axial_movement;
    SolverVector axial_force_profile;
    double axial = 0.0;
    AXIAL_HEAD_FORCE_2D(i, axial, head, axial_movement, axial_force_profile, status);
    axial *= PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(i);

    double shear = 0.0;
    double moment = 0.0;
    if (LATERAL_HEAD_MODEL_2D != nullptr) {
      LATERAL_HEAD_MODEL_2D(i, head(2), head(3), axial, shear, moment, status);
    } else {
      Mat3 to_cap;
      to_cap(1, 1) = g.c;
      to_cap(1, 2) = -g.s;
      to_cap(2, 1) = g.s;
      to_cap(2, 2) = g.c;
      to_cap(3, 1) = g.x * g.s - g.y * g.c;
      to_cap(3, 2) = g.x * g.c + g.y * g.s;
      to_cap(3, 3) = 1.0;
      // The node set-up on a status of its own, which it sets only when the
      // pile reaches below the deepest soil layer: that status becomes the
      // pile's, and the pile is not solved (its nodes below the soil have no
      // soil and no layer).
      int node_status = 0;
      if (setup != nullptr)
        setup->nodes(i, 2, node_status);
      else
        SET_PILE_NODES_2D(i, node_status);
      if (node_status != 0)
        status = node_status;
      else
        SOLVE_LLP_2D(i, head(2), head(3), axial, shear, moment, status, head, to_cap, axial_movement,
                     axial_force_profile, setup != nullptr ? setup->lateral_start(i) : nullptr);
    }
    pile_head_to_cap_2d(g, axial, shear, moment, contribution);
    const double m = PILE_GROUP_TABLE.GROUP_PILE_COUNT(i);
    for (int k = 1; k <= 3; ++k) contribution(k) *= m;
  } catch (...) {
    status = STATUS_INTERNAL_ERROR;
  }
  keep_finite(i, contribution, status);
}

// The quiet evaluation of each pile group by a 3-D reaction loop (slot i),
// with the number of the loop that made it (0: none).
struct QuietRecord {
  QuietHeadForces forces;
  unsigned long loop = 0;
};
std::array<QuietRecord, PILE_GROUP_SLOTS + 1> QUIET_RECORDS;
// The number of the last 3-D reaction loop.
unsigned long REACTION_LOOPS_3D = 0;

// One 3-D pile group's evaluation under way: the cap displacement carried to
// its head, the force it exerts on the cap there, carried back to the origin.
struct PileEvaluation3D {
  int status = 0;
  Mat6 force_to_origin;
  Vec6 head_disp, head_force;
};

// The evaluation up to its lateral solution (head_forces_begin), which
// leaves what the rest needs in `head`.
void begin_pile_3d(int i, const Vec6& cap_disp, PileEvaluation3D& w, HeadEvaluation& head) {
  Mat6 disp_to_head, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(i, w.force_to_origin, disp_to_head, to_cap, to_pile);
  MULTIPLY_MATRIX6(w.head_disp, disp_to_head, cap_disp, 1);
  w.head_force.clear();
  head_forces_begin(i, w.head_disp, w.status, nullptr, head);
}

// The slots of pile group i from its evaluation; the evaluation is kept for
// the head tangent at the same displacement when it was quiet.
void finish_pile_3d(int i, PileEvaluation3D& w, unsigned long loop, bool quiet) {
  Vec6 contribution;
  if (w.status == 0) MULTIPLY_MATRIX6(contribution, w.force_to_origin, w.head_force, 1);
  QuietRecord& record = QUIET_RECORDS[static_cast<std::size_t>(i)];
  record.forces.disp = w.head_disp;
  record.forces.force = w.head_force;
  const unsigned long texts = PILE_MESSAGES_WRITTEN;
  keep_finite(i, contribution, w.status);
  if (w.status == 0 && quiet && PILE_MESSAGES_WRITTEN == texts && head_evaluations_repeatable()) record.loop = loop;
  for (int k = 1; k <= 6; ++k) PILE_REACTION_SLOTS.CONTRIBUTION(k, i) = contribution(k);
  PILE_REACTION_SLOTS.STATUS(i) = w.status;
}

// One 3-D pile group.
void evaluate_pile_3d(int i, const Vec6& cap_disp, unsigned long loop) {
  PileGroupScope scope(i);
  const unsigned long texts = PILE_MESSAGES_WRITTEN;
  QUIET_RECORDS[static_cast<std::size_t>(i)].loop = 0;
  PileEvaluation3D w;
  try {
    HeadEvaluation head;
    begin_pile_3d(i, cap_disp, w, head);
    head_forces_end(i, head, w.status, nullptr, w.head_force);
  } catch (...) {
    w.status = STATUS_INTERNAL_ERROR;
  }
  finish_pile_3d(i, w, loop, PILE_MESSAGES_WRITTEN == texts);
}

// Pile groups i and i + 1 on one thread, each as evaluate_pile_3d makes it
// under its own scope, their lateral solutions side by side where they can
// be (head_forces_end_two). A pile group counts as quiet only when no text
// was written while its steps or the two ends ran (a group taken for loud
// has its tangent's unperturbed evaluation made again, to the same numbers).
// An exception fails both.
void evaluate_piles_3d_two(int i, const Vec6& cap_disp, unsigned long loop) {
  const int group[2] = {i, i + 1};
  PileEvaluation3D w[2];
  HeadEvaluation head[2];
  bool quiet[2] = {true, true};
  try {
    for (int s = 0; s < 2; ++s) {
      const PileGroupScope scope(group[s]);
      QUIET_RECORDS[static_cast<std::size_t>(group[s])].loop = 0;
      const unsigned long texts = PILE_MESSAGES_WRITTEN;
      begin_pile_3d(group[s], cap_disp, w[s], head[s]);
      quiet[s] = PILE_MESSAGES_WRITTEN == texts;
    }
    const unsigned long texts = PILE_MESSAGES_WRITTEN;
    int status[2] = {w[0].status, w[1].status};
    HeadSolveReuse* none[2] = {nullptr, nullptr};
    Vec6 force[2];
    head_forces_end_two(group, head, status, none, force);
    for (int s = 0; s < 2; ++s) {
      w[s].status = status[s];
      w[s].head_force = force[s];
      quiet[s] = quiet[s] && PILE_MESSAGES_WRITTEN == texts;
    }
  } catch (...) {
    w[0].status = w[1].status = STATUS_INTERNAL_ERROR;
  }
  for (int s = 0; s < 2; ++s) {
    const PileGroupScope scope(group[s]);
    finish_pile_3d(group[s], w[s], loop, quiet[s]);
  }
}

}  // namespace

bool KEEP_FINITE_HEAD_VALUES(int i, double* values, int count) {
  bool finite = true;
  for (int k = 0; k < count; ++k) finite = finite && std::isfinite(values[k]);
  if (finite) return true;
  for (int unit : {RESULTS_FILE, RUNTIME_FILE})
    PILE_MESSAGES.write(unit,
                        "(/,/,5X,'** WARNING **  ','THE SOLUTION OF A PILE GAVE A VALUE THAT IS NOT A NUMBER',"
                        "10X,'PILE GROUP',I5)",
                        {i});
  SOLUTION_CONTROL.raise_group_status(1);
  for (int k = 0; k < count; ++k) values[k] = 0.0;
  return false;
}

void COMBINE_REACTIONS_2D(Vec3& a, const Vec3& b) {
  for (int k = 1; k <= 3; ++k) a(k) += b(k);
}

void COMBINE_REACTIONS_3D(Vec6& a, const Vec6& b) {
  for (int k = 1; k <= 6; ++k) a(k) += b(k);
}

namespace {

// After the region, in pile order: the sum of the contributions up to the
// first pile group that failed, and that group's status. Each component is
// an exact sum rounded once, so it depends neither on the order of the pile
// groups nor on the thread count, and the contributions of a symmetric group
// cancel exactly: the moments of mirror piles leave no round-off that would
// turn the cap of a symmetric group under a symmetric load. `of(i, k)` is
// component k of pile group i, `status_of(i)` its status.
template <std::size_t N, class Of, class StatusOf>
void sum_in_pile_order(FArray<double, N>& reaction, int groups, int& status, Of of, StatusOf status_of, int team = 1) {
  reaction.clear();
  int summed = groups;  // the pile groups before the first that failed
  for (int i = 1; i <= groups; ++i) {
    if (status_of(i) != 0) {
      if (status == 0) status = status_of(i);
      summed = i - 1;
      break;
    }
  }
  // Each component's sum is the same whatever the order of its terms: the
  // components are summed side by side.
  parallel_items(exact_sum_team(team, summed), static_cast<int>(N), [&](int k) {
    ExactSum sum;
    for (int i = 1; i <= summed; ++i) sum.add(of(i, k));
    reaction(k) = sum.value();
  });
}

// The same over the slots of the last loop, after the text the piles wrote.
template <std::size_t N>
void sum_slots_in_pile_order(FArray<double, N>& reaction, int groups, int& status, int team) {
  PILE_MESSAGES.flush();
  sum_in_pile_order(
      reaction, groups, status, [](int i, int k) { return PILE_REACTION_SLOTS.CONTRIBUTION(k, i); },
      [](int i) { return PILE_REACTION_SLOTS.STATUS(i); }, team);
}

void add_time(double seconds) {
  if (RUN_CONTROL.PASS_KIND == 0)
    RUN_TIMERS.TIME_PARALLEL += seconds;
  else
    RUN_TIMERS.TIME_PRINT += seconds;
}

}  // namespace

void PILE_REACTIONS_LOOP_2D(const Vec3& cap_disp, int groups, int team) {
  parallel_items(team, groups, [&](int i) {
    PileGroupScope scope(i);
    Vec3 contribution;
    int status = 0;
    evaluate_pile_2d(i, cap_disp, contribution, status);
    for (int k = 1; k <= 3; ++k) PILE_REACTION_SLOTS.CONTRIBUTION(k, i) = contribution(k);
    PILE_REACTION_SLOTS.STATUS(i) = status;
  });
}

void PILE_REACTIONS_LOOP_3D(const Vec6& cap_disp, int groups, int team) {
  const unsigned long loop = ++REACTION_LOOPS_3D;
  // Two by two (the last alone when their number is odd): the lateral
  // solutions of two pile groups are made side by side.
  parallel_items(team, (groups + 1) / 2, [&](int n) {
    const int i = 2 * n - 1;
    if (i == groups)
      evaluate_pile_3d(i, cap_disp, loop);
    else
      evaluate_piles_3d_two(i, cap_disp, loop);
  });
}

const QuietHeadForces* LAST_QUIET_HEAD_FORCES_3D(int i) {
  if (i < 1 || i > PILE_GROUP_SLOTS) return nullptr;
  const QuietRecord& record = QUIET_RECORDS[static_cast<std::size_t>(i)];
  return record.loop != 0 && record.loop == REACTION_LOOPS_3D ? &record.forces : nullptr;
}

void SUM_PILE_REACTIONS_2D(Vec3& reaction, const Vec3& cap_disp, int& status) {
  const Vec3 disp = cap_disp;
  const int groups = PILE_GROUP_TABLE.NPILES;
  const int team = pile_loop_team(false, groups);
  PILE_MESSAGES.make_room(groups);
  const double t0 = omp_get_wtime();
  PILE_REACTIONS_LOOP_2D(disp, groups, team);
  add_time(omp_get_wtime() - t0);
  sum_slots_in_pile_order(reaction, groups, status, team);
}

int SUM_PILE_REACTIONS_SERIES_2D(const Vec3* cap_disps, Vec3* reactions, int count, int& status) {
  const int groups = PILE_GROUP_TABLE.NPILES;
  if (count <= 0) return 0;
  const int team = pile_loop_team(false, groups);
  // Evaluation e of pile group i holds its text in slot e * groups + i, so
  // that the slots in order are the text of the evaluations one after the
  // other, each in pile order.
  PILE_MESSAGES.make_room(groups * count);
  struct Slot {
    Vec3 contribution;
    int status = 0;
  };
  std::vector<Slot> slots(static_cast<std::size_t>(groups) * static_cast<std::size_t>(count));
  auto slot = [&](int e, int i) -> Slot& {
    return slots[static_cast<std::size_t>(e) * static_cast<std::size_t>(groups) + static_cast<std::size_t>(i - 1)];
  };
  const std::vector<Vec3> disps(cap_disps, cap_disps + count);
  const double t0 = omp_get_wtime();
  parallel_items(team, groups, [&](int i) {
    // The evaluations of a pile group one after the other: they share its set-up.
    PileSetupShare setup;
    for (int e = 0; e < count; ++e) {
      PileGroupScope scope(e * groups + i);
      Slot& s = slot(e, i);
      evaluate_pile_2d(i, disps[static_cast<std::size_t>(e)], s.contribution, s.status, &setup);
    }
  });
  // The sums of the evaluations, each in pile order, side by side (they are
  // independent); then, evaluation by evaluation, the text and the status.
  std::vector<int> first_status(static_cast<std::size_t>(count), 0);
  parallel_items(team, count, [&](int item) {
    const int e = item - 1;
    sum_in_pile_order(
        reactions[e], groups, first_status[static_cast<std::size_t>(e)],
        [&](int i, int k) { return slot(e, i).contribution(k); }, [&](int i) { return slot(e, i).status; });
  });
  add_time(omp_get_wtime() - t0);
  for (int e = 0; e < count; ++e) {
    PILE_MESSAGES.flush(e * groups + 1, (e + 1) * groups);
    if (status == 0) status = first_status[static_cast<std::size_t>(e)];
    if (status != 0) {
      // The evaluations after the failing one would not have run: their
      // text is dropped.
      PILE_MESSAGES.drop();
      return e + 1;
    }
  }
  return count;
}

void SUM_PILE_REACTIONS_3D(Vec6& reaction, const Vec6& cap_disp, int& status) {
  const Vec6 disp = cap_disp;
  const int groups = PILE_GROUP_TABLE.NPILES;
  const int team = pile_loop_team(true, groups);
  PILE_MESSAGES.make_room(groups);
  const double t0 = omp_get_wtime();
  PILE_REACTIONS_LOOP_3D(disp, groups, team);
  RUN_TIMERS.TIME_PARALLEL += omp_get_wtime() - t0;
  sum_slots_in_pile_order(reaction, groups, status, team);
}

}  // namespace torva
