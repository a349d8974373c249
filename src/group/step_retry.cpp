/*
 * Switches the solver settings between a first attempt and a retry, and decides when a retried
 * iteration has stalled. The settings live in SOLUTION_CONTROL and change together with the
 * caller's flag, while StallWatch carries its best value from call to call and must be cleared
 * before each step. Each note is flushed at once, so the log is current while the run goes on.
 */
#include "group/step_retry.h"

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/solution_control.h"

namespace torva {

// All three settings follow `retry`, so a call with false fully restores the first-attempt values.
// A cap 2.0 thick gets a ramp of 0.002.
void set_step_retry(bool& on, bool retry) {
  on = retry;
  SOLUTION_CONTROL.TOLERANCE_FACTOR = retry ? RESCUE_TOLERANCE_FACTOR : 1.0;
  SOLUTION_CONTROL.PASSIVE_RAMP = retry ? PASSIVE_RAMP_OF_THICKNESS * PILE_CAP_DATA.CAP_THICKNESS : 0.0;
  SOLUTION_CONTROL.SETTLEMENT_SEARCH = retry && SETTLEMENT_SEARCH_IN_RETRY;
}

bool begin_step_retry(bool& on) {
  // Refusing a second switch tells the caller that the retry is already in use and keeps the note
  // from being repeated.
  if (on) return false;
  set_step_retry(on, true);
  const double tol = CASE_CONTROL.PILE_TOLERANCE * RESCUE_TOLERANCE_FACTOR;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO ',1PE10.3,"
                   "' AND DAMPED INCREMENTS',/,5X,12X,'(THE CAP TOLERANCE IS UNCHANGED)')",
                   {tol});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void write_cycle_note(int period) {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','THE ITERATION REPEATS THE CAP DISPLACEMENT OF',I3,"
                   "' ITERATIONS BEFORE: THE STEP FAILS')",
                   {period});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

bool StallWatch::stalled(int iter, const CapNorms& n, double resolved) {
  // The relative increment of each kind that has not yet passed: one within
  // the cap tolerance, resolved, or passing as noise counts as 0.
  const double tol = CASE_CONTROL.CAP_TOLERANCE;
  const auto open = [&](double inc, double err, bool noise) {
    return inc > resolved && err > tol && !noise ? err : 0.0;
  };
  const double error = std::max(open(n.inc_dsp, n.err_dsp, n.noise_dsp), open(n.inc_rot, n.err_rot, n.noise_rot));
  // A best iteration of 0 means nothing seen yet, so `iter` must count from 1. After an error of 0
  // no positive error can be below half the best, and the count runs on from the last zero.
  if (best_iter_ == 0 || error < STALL_PROGRESS * best_ || error <= 0.0) {
    best_ = error;
    best_iter_ = iter;
    return false;
  }
  // With a best of 0.74 at iteration 5, an error that stays at 0.37 or more is reported as a stall
  // at iteration 20.
  if (iter - best_iter_ < STALL_ITERATIONS) return false;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','THE ITERATION HAS MADE NO PROGRESS FOR',I3,' ITERATIONS: THE STEP FAILS')",
                   {STALL_ITERATIONS});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void write_fruitless_search_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','NO CUT OF THE INCREMENT HAS REDUCED THE OUT-OF-BALANCE FORCE IN',I2,"
                   "' ITERATIONS: THE STEP FAILS')",
                   {FRUITLESS_SEARCHES});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace torva
