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

void PILE_TANGENT_STIFFNESS(int i, Mat6 &kp, const Vec6 &d_h, int &status, Vec6 *force,
                            const QuietHeadForces *before) {
  const double ht = cap_translation_step();
  const double hr = cap_rotation_step();
  Vec6 d = d_h;
  Vec6 f;
  // Nothing changes between the 13 evaluations but the head displacement: they
  // share the pile's set-up and every solution whose inputs a step leaves bit
  // for bit as they were (HeadSolveReuse). The unperturbed evaluation stays
  // even when its forces are not wanted: its text and its GROUP_STATUS are the
  // pile's at d_h, and its solutions serve the steps; unless an evaluation
  // made at d_h just before, with no table changed since, wrote no text and
  // left no status: this one would repeat it.
  HeadSolveReuse reuse;
  if (before != nullptr && reuse.on() && status == 0 && before->made_at(d))
    f = before->force;
  else
    PILE_HEAD_FORCES_3D(i, f, d, status, &reuse);
  if (force != nullptr) *force = f;
  // The steps in their order: each freedom up, then each down. Two steps
  // next to each other whose lateral solutions are both new are made side by
  // side where nothing can tell (HeadSolveReuse::evaluate_pair).
  Vec6 steps[12], forces[12];
  for (int k = 0; k < 12; ++k) {
    const int j = k % 6 + 1;
    const double h = j <= 3 ? ht : hr;
    steps[k] = d_h;
    steps[k](j) = k < 6 ? d_h(j) + h : d_h(j) - h;
  }
  for (int k = 0; k < 12; ++k) {
    if (k + 1 < 12 && reuse.evaluate_pair(i, &steps[k], &forces[k], status)) {
      ++k;
      continue;
    }
    PILE_HEAD_FORCES_3D(i, forces[k], steps[k], status, &reuse);
  }
  for (int j = 1; j <= 6; ++j) {
    const double h = j <= 3 ? ht : hr;
    for (int r = 1; r <= 6; ++r) kp(r, j) = ((forces[j - 1](r) - forces[j + 5](r)) / h) * 0.5;
  }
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

int pile_contribution(int i, const Vec6 &d, Mat6 &s, bool after_reactions) {
  int status = 0;
  try {
    Mat6 t_f, t_d, to_cap, to_pile;
    BUILD_PILE_TRANSFORMS_3D(i, t_f, t_d, to_cap, to_pile);
    Vec6 d_h;
    MULTIPLY_MATRIX6(d_h, t_d, d, 1);
    Mat6 kp;
    PILE_TANGENT_STIFFNESS(i, kp, d_h, status, nullptr, after_reactions ? LAST_QUIET_HEAD_FORCES_3D(i) : nullptr);
    // T_F K_p T_D, with T_F = T_Dᵀ.
    Mat6 kt;
    multiply(kt, kp, t_d);
    multiply(s, t_f, kt);
  } catch (...) {
    status = STATUS_INTERNAL_ERROR;
  }
  return status;
}

}  // namespace

double SUM_PILE_MATRICES(int groups, int team, const std::function<int(int, Mat6 &)> &contribution, Mat6 &k,
                         int &status) {
  PILE_MESSAGES.make_room(groups);
  const double t0 = omp_get_wtime();
  parallel_items(team, groups, [&](int i) {
    PileGroupScope scope(i);
    Mat6 s;
    PILE_MATRIX_SLOTS.STATUS(i) = contribution(i, s);
    for (int c = 1; c <= 6; ++c)
      for (int r = 1; r <= 6; ++r) PILE_MATRIX_SLOTS.CONTRIBUTION((c - 1) * 6 + r, i) = s(r, c);
  });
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

void ASSEMBLE_CAP_STIFFNESS(Mat6 &k, const Vec6 &d, int &status, bool after_reactions) {
  const Vec6 disp = d;
  const int groups = PILE_GROUP_TABLE.NPILES;
  RunControl &rc = RUN_CONTROL;
  const int team = pile_loop_team(true, groups);
  const double seconds = SUM_PILE_MATRICES(
      groups, team, [&](int i, Mat6 &s) { return pile_contribution(i, disp, s, after_reactions); }, k, status);
  if (rc.PASS_KIND == 0)
    RUN_TIMERS.TIME_PARALLEL += seconds;
  else
    RUN_TIMERS.TIME_PRINT += seconds;
}

}  // namespace torva
