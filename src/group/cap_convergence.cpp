/*
 * Judges whether an iteration of a load step has settled, from increments and totals that the
 * caller has already formed. The chatter tests settle_unresolved and settle_noise_kinds must run
 * before cap_converged, which reads their results from the unresolved_settled, noise_dsp and
 * noise_rot flags of CapNorms. Rotations are put on a par with translations through the lever arm
 * of cap_lever_arm, so a lever arm of 0 switches off the tests that compare the two kinds.
 * Tolerances come from the global case and solution controls, while the memory of earlier chatter
 * stays in an array the caller owns.
 */
#include "group/cap_convergence.h"

#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"

namespace torva {

bool cap_increment_is_finite(std::initializer_list<double> du) {
  for (double d : du) {
    if (std::isfinite(d)) continue;
    // Returning at the first bad value keeps this to one warning per call, however many values are
    // not finite.
    write_to({RESULTS_FILE, RUNTIME_FILE},
             "(/,/,5X,'** WARNING **  ','THE CAP SOLUTION GAVE A VALUE THAT IS NOT A NUMBER: THE STEP FAILS')");
    UNIT_TABLE.flush(RUNTIME_FILE);
    return false;
  }
  return true;
}

void write_iteration_norms(int iter, const CapNorms& n) {
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'ITERATION ',I4)", {iter});
  UNIT_TABLE.flush(RUNTIME_FILE);
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
                   {n.err_dsp, n.inc_dsp, n.tot_dsp});
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
                   {n.err_rot, n.inc_rot, n.tot_rot});
  if (CASE_CONTROL.ALT_TOL_SWITCH == 1)
    UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {n.max_dsp, n.max_rot});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

// The loop ends at NPILES, so the member of an embedded cap, stored at NPILES + 1, does not
// lengthen the arm. In 2-D, heads at (3, 4) and (-2, 0) give 5.
double cap_lever_arm(int dimension) {
  const int n = PILE_GROUP_TABLE.NPILES;
  double lever = 0.0;
  for (int i = 1; i <= n; ++i) {
    double r = 0.0;
    if (dimension == 2) {
      r = std::hypot(GROUP_HEAD_COORDS.GROUP_HEAD_X(i), GROUP_HEAD_COORDS.GROUP_HEAD_Y(i));
    } else {
      const PileGroupTable& t = PILE_GROUP_TABLE;
      r = std::hypot(t.GROUP_X(i), t.GROUP_Y(i), t.GROUP_Z(i));
    }
    if (r > lever) lever = r;
  }
  return lever;
}

bool cap_converged(const CapNorms& n, double small, bool late, double small_late, double lever) {
  const CaseControl& cc = CASE_CONTROL;
  const bool alt = cc.ALT_TOL_SWITCH == 1;
  // Round-off beside the other kind: the other total must be a movement (not
  // 0), and the lever arm must relate the two (not 0 with every head at the
  // origin, where rotations move no head).
  const bool rot_roundoff = lever > 0.0 && n.tot_dsp > 0.0 && n.tot_rot * lever <= ROUNDOFF_RATIO * n.tot_dsp;
  // With totals above 0 the two round-off tests cannot both hold, so they never pass a step by
  // themselves: the dominant kind must still meet another criterion.
  const bool dsp_roundoff = lever > 0.0 && n.tot_rot > 0.0 && n.tot_dsp <= ROUNDOFF_RATIO * lever * n.tot_rot;
  const bool dsp_ok = n.err_dsp <= cc.CAP_TOLERANCE || n.inc_dsp <= small || n.tot_dsp <= small ||
                      (late && (n.inc_dsp <= small_late || n.tot_dsp <= small_late)) ||
                      (alt && n.max_dsp <= cc.ALT_TOL_DEFLECTION) || dsp_roundoff || n.noise_dsp;
  const bool rot_ok = n.err_rot <= cc.CAP_TOLERANCE || n.inc_rot <= small || n.tot_rot <= small ||
                      (late && (n.inc_rot <= small_late || n.tot_rot <= small_late)) ||
                      (alt && n.max_rot <= cc.ALT_TOL_ROTATION) || rot_roundoff || n.noise_rot;
  return (dsp_ok && rot_ok) || n.unresolved_settled;
}

bool settle_unresolved(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                       double tolerance, int iter) {
  // The negated comparisons also turn away a NaN lever arm or tolerance.
  if (iter < UNRESOLVED_FIRST_ITERATION || !(lever > 0.0) || !(tolerance > 0.0)) return false;
  const int n = n_dsp + n_rot;
  const auto arm = [&](int i) { return i < n_dsp ? 1.0 : lever; };
  double largest = 0.0;
  for (int i = 0; i < n; ++i) largest = std::max(largest, arm(i) * std::fabs(dus[i]));
  if (!(largest > 0.0)) return false;
  const double floor = UNRESOLVED_RATIO * largest;
  // With a tolerance of 1.0E-5 and a lever arm of 100, an unresolved freedom may still move the
  // heads by 1.0E-3.
  const double absolute = tolerance * lever;
  bool chatters = false;
  // Per kind: the sums of squares of the resolved increments and totals.
  double inc[2] = {0.0, 0.0}, tot[2] = {0.0, 0.0};
  for (int i = 0; i < n; ++i) {
    const double total = arm(i) * std::fabs(dus[i]);
    const double step = arm(i) * std::fabs(du[i]);
    if (total <= floor) {
      // One unresolved freedom that moves too far rejects the step at once, even if another has
      // already chattered.
      if (!(step <= absolute)) return false;
      // Round-off (a head movement below ROUNDOFF_RATIO of the largest
      // total) is no chatter, whatever its increments do.
      chatters = chatters ||
                 (step > ROUNDOFF_RATIO * largest && std::fabs(du[i]) > UNRESOLVED_SHRINK * std::fabs(previous[i]));
      continue;
    }
    // Resolved freedoms are summed without the lever arm, since it would cancel in the ratio of
    // increment to total within a kind.
    const int kind = i < n_dsp ? 0 : 1;
    inc[kind] += du[i] * du[i];
    tot[kind] += dus[i] * dus[i];
  }
  if (!chatters) return false;
  // A kind without resolved freedoms has a total of 0 here and is passed over, its freedoms having
  // met the absolute measure in the loop.
  for (int kind = 0; kind < 2; ++kind)
    if (tot[kind] > 0.0 && !(std::sqrt(inc[kind]) <= tolerance * std::sqrt(tot[kind]))) return false;
  return true;
}

void settle_noise_kinds(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                        double tolerance, int iter, bool chattered[2], bool noise[2]) {
  // The noise flags are decided afresh at every call, whereas chattered is only ever set here, so
  // the caller must clear it when a step begins.
  noise[0] = noise[1] = false;
  if (iter < UNRESOLVED_FIRST_ITERATION || !(lever > 0.0) || !(tolerance > 0.0)) return;
  const int n = n_dsp + n_rot;
  const auto arm = [&](int i) { return i < n_dsp ? 1.0 : lever; };
  double largest = 0.0;
  for (int i = 0; i < n; ++i) largest = std::max(largest, arm(i) * std::fabs(dus[i]));
  if (!(largest > 0.0)) return;
  const double floor = UNRESOLVED_RATIO * largest;
  const double absolute = tolerance * lever;
  // The kind that holds the largest head movement cannot pass as noise: that freedom lies above
  // the floor of 1/100 of itself. At most one kind is therefore excused, and the other must still
  // converge.
  for (int kind = 0; kind < 2; ++kind) {
    const int first = kind == 0 ? 0 : n_dsp, last = kind == 0 ? n_dsp : n;
    if (first == last) continue;
    // Every freedom unresolved and every increment within the measure; the
    // kind's increment, the one before and its total, as sums of squares.
    bool unresolved = true, within = true;
    double inc = 0.0, before = 0.0, tot = 0.0;
    for (int i = first; i < last; ++i) {
      unresolved = unresolved && arm(i) * std::fabs(dus[i]) <= floor;
      within = within && arm(i) * std::fabs(du[i]) <= absolute;
      inc += du[i] * du[i];
      before += previous[i] * previous[i];
      tot += dus[i] * dus[i];
    }
    if (!unresolved) continue;
    inc = std::sqrt(inc);
    // Round-off (a head movement below ROUNDOFF_RATIO of the largest total)
    // is no chatter, whatever its increments do.
    if (arm(first) * inc > ROUNDOFF_RATIO * largest && inc > UNRESOLVED_SHRINK * std::sqrt(before) &&
        inc > NOISE_SWING * std::sqrt(tot))
      chattered[kind] = true;
    // Chatter seen in an earlier iteration is enough, so a kind that swung before and is quiet now
    // passes once its increments are within the measure. An increment of 4 after one of 6, with a
    // total of 5, counts as a swing, as 4 exceeds both 3 and 2.5.
    noise[kind] = chattered[kind] && within;
  }
}

bool within_pile_resolution(const CapNorms& n, double lever, double tangent_step) {
  // The coarser of the two resolutions governs; with the default tangent step of 0 it is the pile
  // tolerance.
  const double resolution = std::max(CASE_CONTROL.PILE_TOLERANCE * SOLUTION_CONTROL.TOLERANCE_FACTOR, tangent_step);
  if (!(resolution > 0.0)) return false;
  const auto settled = [&](double inc, double err) { return err <= CASE_CONTROL.CAP_TOLERANCE || inc <= resolution; };
  // Each kind may pass by either route, for instance the translations by relative change and the
  // rotations by resolution.
  return settled(n.inc_dsp, n.err_dsp) && settled(lever * n.inc_rot, n.err_rot);
}

void write_pile_resolution_note() {
  UNIT_TABLE.write(
      RUNTIME_FILE,
      "(5X,'** NOTE **  ','THE STEP HAS SETTLED AS FINELY AS THE PILES ARE SOLVED: IT IS TAKEN AS CONVERGED')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_tangent_resolution_note() {
  UNIT_TABLE.write(
      RUNTIME_FILE,
      "(5X,'** NOTE **  ','THE STEP HAS SETTLED AS FINELY AS ITS TANGENT IS MEASURED: IT IS TAKEN AS CONVERGED')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

double residual_norm(const double* r, int n, double lever) {
  const double arm = lever > 0.0 ? lever : 1.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // Integer division puts the odd component among the forces: n = 3 gives two forces and one
    // moment, n = 6 three of each. With r = (3, 0, 40) and a lever arm of 10, the terms are 3, 0
    // and 4 and the norm is 5.
    const double v = i < n - n / 2 ? r[i] : r[i] / arm;
    sum += v * v;
  }
  return std::sqrt(sum);
}

}  // namespace torva
