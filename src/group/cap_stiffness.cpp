#include "group/cap_stiffness.h"

#include <omp.h>

#include "core/exact_sum.h"
#include "core/farray.h"
#include "core/pile_messages.h"
#include "core/parallel_items.h"
#include "group/pile_reactions.h"
#include "group/pile_transforms.h"
#include "model/input_model.h"
#include "model/input_model_piles.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "torva/run_status.h"

namespace torva {

double cap_translation_step() { return GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? sp(1.0e-7f) * sp(0.0254f) : sp(1.0e-7f); }

double cap_rotation_step() { return sp(1.0e-7f) * sp(1.0e-4f); }

namespace {

// The steps of a tangent around d_h in their order: each freedom up, then
// each down.
void tangent_steps(const Vec6 &d_h, Vec6 *steps) {
  const double ht = cap_translation_step();
  const double hr = cap_rotation_step();
  for (int k = 0; k < 12; ++k) {
    const int j = k % 6 + 1;
    const double h = j <= 3 ? ht : hr;
    steps[k] = d_h;
    steps[k](j) = k < 6 ? d_h(j) + h : d_h(j) - h;
  }
}

// The central differences of the forces at the steps.
void tangent_of(const Vec6 *forces, Mat6 &kp) {
  const double ht = cap_translation_step();
  const double hr = cap_rotation_step();
  for (int j = 1; j <= 6; ++j) {
    const double h = j <= 3 ? ht : hr;
    for (int r = 1; r <= 6; ++r) kp(r, j) = ((forces[j - 1](r) - forces[j + 5](r)) / h) * 0.5;
  }
}

// The unperturbed evaluation at d_h. It stays even when its forces are not
// wanted: its text and its GROUP_STATUS are the pile's at d_h, and its
// solutions serve the steps; unless an evaluation made at d_h just before,
// with no table changed since, wrote no text and left no status: this one
// would repeat it.
void unperturbed_evaluation(int i, const Vec6 &d_h, int &status, Vec6 *force, const QuietHeadForces *before,
                            HeadSolveReuse &reuse) {
  Vec6 f;
  if (before != nullptr && reuse.on() && status == 0 && before->made_at(d_h))
    f = before->force;
  else
    PILE_HEAD_FORCES_3D(i, f, d_h, status, &reuse);
  if (force != nullptr) *force = f;
}

}  // namespace

void PILE_TANGENT_STIFFNESS(int i, Mat6 &kp, const Vec6 &d_h, int &status, Vec6 *force,
                            const QuietHeadForces *before) {
  // Nothing changes between the 13 evaluations but the head displacement: they
  // share the pile's set-up and every solution whose inputs a step leaves bit
  // for bit as they were (HeadSolveReuse).
  HeadSolveReuse reuse;
  unperturbed_evaluation(i, d_h, status, force, before, reuse);
  // Two steps next to each other whose lateral solutions are both new are
  // made side by side where nothing can tell (HeadSolveReuse::evaluate_pair).
  Vec6 steps[12], forces[12];
  tangent_steps(d_h, steps);
  for (int k = 0; k < 12; ++k) {
    if (k + 1 < 12 && reuse.evaluate_pair(i, &steps[k], &forces[k], status)) {
      ++k;
      continue;
    }
    PILE_HEAD_FORCES_3D(i, forces[k], steps[k], status, &reuse);
  }
  tangent_of(forces, kp);
}

void PILE_TANGENT_STIFFNESS_TWO(const int *i, Mat6 *kp, const Vec6 *d_h, int *status,
                                const QuietHeadForces *const *before) {
  // Each pile group's evaluations in its own order, under its own scope; the
  // two groups' steps k begin one after the other and end together, their
  // lateral solutions side by side where they can be.
  HeadSolveReuse reuse[2];
  Vec6 steps[2][12], forces[2][12];
  for (int s = 0; s < 2; ++s) {
    const PileGroupScope scope(i[s]);
    unperturbed_evaluation(i[s], d_h[s], status[s], nullptr, before[s], reuse[s]);
    tangent_steps(d_h[s], steps[s]);
  }
  for (int k = 0; k < 12; ++k) {
    HeadEvaluation e[2];
    for (int s = 0; s < 2; ++s) {
      const PileGroupScope scope(i[s]);
      head_forces_begin(i[s], steps[s][k], status[s], &reuse[s], e[s]);
    }
    Vec6 f[2];
    HeadSolveReuse *shared[2] = {&reuse[0], &reuse[1]};
    head_forces_end_two(i, e, status, shared, f);
    for (int s = 0; s < 2; ++s) forces[s][k] = f[s];
  }
  for (int s = 0; s < 2; ++s) tangent_of(forces[s], kp[s]);
}

namespace {

// Each pile group's matrix and its status, until they are summed.
struct PileMatrixSlots {
  FArray2<double, 36, PILE_GROUP_SLOTS> CONTRIBUTION;
  FArray<int, PILE_GROUP_SLOTS> STATUS;
};
PileMatrixSlots PILE_MATRIX_SLOTS;

// c = a b.
void multiply(Mat6& c, const Mat6& a, const Mat6& b) {
  for (int col = 1; col <= 6; ++col)
    for (int r = 1; r <= 6; ++r) {
      double v = 0.0;
      for (int m = 1; m <= 6; ++m) v += a(r, m) * b(m, col);
      c(r, col) = v;
    }
}

// The head displacement of pile group i for the cap displacement d, and its
// head stiffness carried to the cap origin: T_F K_p T_D, with T_F = T_Dᵀ.
struct PileArm {
  Mat6 to_origin, to_head;
  Vec6 d_h;
};
PileArm pile_arm(int i, const Vec6 &d) {
  PileArm a;
  Mat6 to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(i, a.to_origin, a.to_head, to_cap, to_pile);
  MULTIPLY_MATRIX6(a.d_h, a.to_head, d, 1);
  return a;
}
void carry_to_origin(const PileArm &a, const Mat6 &kp, Mat6 &s) {
  Mat6 kt;
  multiply(kt, kp, a.to_head);
  multiply(s, a.to_origin, kt);
}

const QuietHeadForces *quiet_before(int i, bool after_reactions) {
  return after_reactions ? LAST_QUIET_HEAD_FORCES_3D(i) : nullptr;
}

int pile_contribution(int i, const Vec6 &d, Mat6 &s, bool after_reactions) {
  int status = 0;
  try {
    const PileArm a = pile_arm(i, d);
    Mat6 kp;
    PILE_TANGENT_STIFFNESS(i, kp, a.d_h, status, nullptr, quiet_before(i, after_reactions));
    carry_to_origin(a, kp, s);
  } catch (...) {
    status = STATUS_INTERNAL_ERROR;
  }
  return status;
}

// Pile groups i and i + 1 side by side (PILE_TANGENT_STIFFNESS_TWO). An
// exception fails both.
void pile_contributions_two(int i, const Vec6 &d, Mat6 *s, int *status, bool after_reactions) {
  status[0] = status[1] = 0;
  try {
    const int group[2] = {i, i + 1};
    PileArm a[2];
    Vec6 d_h[2];
    const QuietHeadForces *before[2];
    for (int k = 0; k < 2; ++k) {
      a[k] = pile_arm(group[k], d);
      d_h[k] = a[k].d_h;
      before[k] = quiet_before(group[k], after_reactions);
    }
    Mat6 kp[2];
    PILE_TANGENT_STIFFNESS_TWO(group, kp, d_h, status, before);
    for (int k = 0; k < 2; ++k) carry_to_origin(a[k], kp[k], s[k]);
  } catch (...) {
    status[0] = status[1] = STATUS_INTERNAL_ERROR;
  }
}

}  // namespace

namespace {

// The pile groups' matrices and statuses in their slots, `items` side by
// side on `team` threads (items(n) fills the slots of its pile groups), then
// the exact sums in pile order. Returns the wall time of the loop.
template <class Items>
double sum_slots(int groups, int team, int count, Items &&items, Mat6 &k, int &status) {
  PILE_MESSAGES.make_room(groups);
  const double t0 = omp_get_wtime();
  parallel_items(team, count, items);
  const double seconds = omp_get_wtime() - t0;
  PILE_MESSAGES.flush();
  for (int i = 1; i <= groups; ++i)
    if (PILE_MATRIX_SLOTS.STATUS(i) != 0 && status == 0) status = PILE_MATRIX_SLOTS.STATUS(i);
  // Exact sums rounded once: the terms of mirror piles cancel exactly, so the
  // coupling of a symmetric group between its translations and rotations is
  // exactly zero, whatever the order of the pile groups. The 36 sums, each
  // the same whatever the order of its terms, are made side by side (tens of
  // thousands of exact additions at every tangent of a large group).
  k.clear();
  parallel_items(exact_sum_team(team, groups), 36, [&](int m) {
    ExactSum sum;
    for (int i = 1; i <= groups; ++i) sum.add(PILE_MATRIX_SLOTS.CONTRIBUTION(m, i));
    k((m - 1) % 6 + 1, (m - 1) / 6 + 1) = sum.value();
  });
  return seconds;
}

void put_slot(int i, const Mat6 &s, int status) {
  PILE_MATRIX_SLOTS.STATUS(i) = status;
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 6; ++r) PILE_MATRIX_SLOTS.CONTRIBUTION((c - 1) * 6 + r, i) = s(r, c);
}

}  // namespace

double SUM_PILE_MATRICES(int groups, int team, const std::function<int(int, Mat6 &)> &contribution, Mat6 &k,
                         int &status) {
  return sum_slots(
      groups, team, groups,
      [&](int i) {
        PileGroupScope scope(i);
        Mat6 s;
        const int st = contribution(i, s);
        put_slot(i, s, st);
      },
      k, status);
}

void ASSEMBLE_CAP_STIFFNESS(Mat6 &k, const Vec6 &d, int &status, bool after_reactions) {
  const Vec6 disp = d;
  const int groups = PILE_GROUP_TABLE.NPILES;
  RunControl &rc = RUN_CONTROL;
  const int team = pile_loop_team(true, groups);
  // The pile groups two by two (the last alone when their number is odd):
  // the lateral solutions of two groups' tangents are made side by side.
  const double seconds = sum_slots(
      groups, team, (groups + 1) / 2,
      [&](int n) {
        const int i = 2 * n - 1;
        if (i == groups) {
          PileGroupScope scope(i);
          Mat6 s;
          const int st = pile_contribution(i, disp, s, after_reactions);
          put_slot(i, s, st);
          return;
        }
        Mat6 s[2];
        int st[2];
        pile_contributions_two(i, disp, s, st, after_reactions);
        put_slot(i, s[0], st[0]);
        put_slot(i + 1, s[1], st[1]);
      },
      k, status);
  if (rc.PASS_KIND == 0)
    RUN_TIMERS.TIME_PARALLEL += seconds;
  else
    RUN_TIMERS.TIME_PRINT += seconds;
}

}  // namespace torva
