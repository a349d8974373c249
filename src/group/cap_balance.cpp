/*
 * Measures how far a residual is from balance relative to its load, and reports the result in the
 * runtime file. balance_verdict() compares the measure from balance_of() with the tolerance, while
 * balance_test() derives from the load step and iteration which tests apply.
 */
#include "group/cap_balance.h"

#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {

// A case tolerance below the floor is raised to it.
double balance_tolerance() { return std::max(CASE_CONTROL.CAP_TOLERANCE, BALANCE_TOLERANCE_FLOOR); }

BalanceMeasure balance_of(const double* r, const double* load, int n, double lever) {
  // Forces come first and take the odd entry: n = 3 gives 2 forces and 1 moment, n = 6 gives 3 and
  // 3.
  const int forces = n - n / 2;
  double largest_force = 0.0, largest_moment = 0.0;
  for (int i = 0; i < forces; ++i) largest_force = std::max(largest_force, std::fabs(load[i]));
  for (int i = forces; i < n; ++i) largest_moment = std::max(largest_moment, std::fabs(load[i]));
  const double arm = lever > 0.0 ? lever : 1.0;
  // A load of moments alone still gets a force scale: a moment of 50 with lever 5 gives 10.
  // Conversely, a force of 100 with lever 2 lifts the moment scale to at least 200, so a small
  // moment load does not make the moment test too sharp.
  const double force_scale = largest_force > 0.0 ? largest_force : largest_moment / arm;
  const double moment_scale = std::max(largest_moment, force_scale * arm);
  BalanceMeasure m;
  // Without any load there is nothing to divide by, and m goes back unmeasured.
  if (!(force_scale > 0.0)) return m;
  m.measured = true;
  m.force_scale = force_scale;
  m.moment_scale = moment_scale;
  m.forces = forces;
  // std::max keeps its first argument when the second is NaN, so a NaN residual would leave no
  // trace in these maxima; the last loop looks for it separately.
  for (int i = 0; i < forces; ++i) m.force = std::max(m.force, std::fabs(r[i]) / force_scale);
  for (int i = forces; i < n; ++i) m.moment = std::max(m.moment, std::fabs(r[i]) / moment_scale);
  // A residual that is not a number is never in balance.
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(r[i])) m.force = HUGE_VAL;
  return m;
}

BalanceAt balance_verdict(const double* r, const double* load, int n, double lever, bool closed, BalanceMeasure& m) {
  // The measure is filled in even when the verdict is NotClosed.
  m = balance_of(r, load, n, lever);
  if (!closed) return BalanceAt::NotClosed;
  return m.within(balance_tolerance()) ? BalanceAt::Balanced : BalanceAt::Unbalanced;
}

void write_balance_found_note(const BalanceMeasure& before, const BalanceMeasure& after) {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','OUT OF BALANCE AT THE CONVERGED DISPLACEMENT (FORCES ',1PE10.3,', MOMENTS ',"
                   "E10.3,'): BALANCE FOUND ABOUT THE LAST INCREMENT (',E10.3,', ',E10.3,')')",
                   {before.force, before.moment, after.force, after.moment});
  // Moves the note out of the stream's buffer at once, so it can be read while the run goes on.
  UNIT_TABLE.flush(RUNTIME_FILE);
}

BalanceTest balance_test(bool point_case, bool tracing, bool checking, int iter) {
  // With a tolerance of 0.001, TCUR = 0.9995 counts as the full load and 0.99 does not.
  const bool full = !(SOLUTION_CONTROL.TCUR - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE);
  BalanceTest t;
  t.tested = !point_case && (!tracing || full);
  t.search = !tracing;
  t.strict = full && !checking;
  // The iteration equal to the limit is still within it.
  t.beyond_limit = iter > CASE_CONTROL.CAP_MAX_ITERATIONS;
  return t;
}

void write_out_of_balance_note(const BalanceMeasure& m, bool iterates_on) {
  if (iterates_on)
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(5X,'** NOTE **  ','OUT OF BALANCE AT THE CONVERGED DISPLACEMENT (FORCES ',1PE10.3,', MOMENTS ',"
                     "E10.3,' OF THE LOAD): THE ITERATION GOES ON')",
                     {m.force, m.moment});
  else
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(5X,'** NOTE **  ','OUT OF BALANCE AT THE CONVERGED DISPLACEMENT (FORCES ',1PE10.3,', MOMENTS ',"
                     "E10.3,' OF THE LOAD): TAKEN AS THE START OF THE NEXT STEP')",
                     {m.force, m.moment});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace torva
