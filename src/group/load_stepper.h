// The load stepping of a group solution: the factors of the load from the
// first increment to the full load, the retry and halving of a failed step,
// the approach of a factor that failed, the rest of the load tried in one
// step, and the run of a solver's steps with their checks against the load
// path and the trace of a limit the stepping named.
#pragma once

#include <string>

#include "group/cap_convergence.h"
#include "group/path_check.h"
#include "group/path_trace.h"
#include "model/case_control.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {

// The warning of a first load increment that is not positive, and TCUR = 1.
void no_positive_increment();

// The soil movements of the current load factor: TCUR times the input
// movements.
void scale_soil_movement();

// The load factors of one solution. A first increment above 1 is one step of
// the full load; a failed step is retried from the last converged factor with
// half the increment it tried (a step cut down to the full load tried less
// than DTCUR, so the retry stays above the last converged factor); an
// increment below the minimum, or the caps on steps and halvings, end it.
// A factor that failed is tried again once from a nearer state; failed there
// too, it is approached half way at a time (a factor beyond the
// foundation's limit fails from every state, each attempt at the cost of a
// stall) and tried a last time from within the minimum increment of it.
class LoadStepper {
 public:
  explicit LoadStepper(double load_increment);
  // The next factor into TCUR, with its STEP line; false when the stepping has
  // ended.
  bool begin_step();
  void converged(int iterations);
  // `singular` suppresses the non-convergence warning (the singular tangent
  // said why).
  void failed(bool singular);

  int step = 1;                  // the number of the next step to converge
  int converged_iterations = 0;  // the iterations of the last converged step
  int outcome = 1;               // 1 the last step converged, -1 it failed
  double last = 0.0;             // the last converged factor
  double dtcur = 0.0;

  // The whole stepping of a solver with start_step() (clear the step's
  // vectors), iterate(), accept_step() (U of the converged step), reject_step()
  // (back to the last converged U), begin_rescue() (the retry of a failed
  // step: true when the solver switched to it) and iterations(). False when
  // an iteration ended the run.
  template <class Solver>
  bool run(Solver& s) {
    if (!(dtcur > 0.0)) {
      no_positive_increment();
      return true;
    }
    while (begin_step()) {
      s.start_step();
      IterationEnd end = IterationEnd::Next;
      while (end == IterationEnd::Next) end = s.iterate();
      if (end == IterationEnd::Abort) return false;
      if constexpr (requires { s.hold_step(); }) {
        if (end == IterationEnd::Converged) {
          const PathCheck c = check_.check(s, last, SOLUTION_CONTROL.TCUR, leapt_, trace_);
          if (c == PathCheck::Ended) return false;
          if (c == PathCheck::Off) {
            write_off_path_note();
            s.left_path();
            end = IterationEnd::Failed;
          }
        }
      }
      if (end == IterationEnd::Converged) {
        s.accept_step();
        converged(s.iterations());
      } else {
        s.reject_step();
        // The first failed step of the solution is tried again at the same
        // factor, the solver switched to the retry; after that, a failed step
        // halves the increment.
        if (!rescue_ && s.begin_rescue()) {
          rescue_ = true;
        } else {
          failed(SOLUTION_CONTROL.GROUP_STATUS == 2);
        }
      }
      s.step_ended();
    }
    if constexpr (requires { s.limit_named(); }) {
      if (LIMIT_TRACE && outcome == -1 && last > 0.0 && last - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE &&
          s.traceable() && s.limit_named())
        return trace_limit(s);
    }
    return true;
  }

  // The steps of the trace of a limit: each begins at a factor, starts from
  // the last converged state, and is dropped or taken as one of the
  // stepping's own. Where the solver can hold a converged step, the state at
  // a maximum of the path is held while the trace follows the path beyond
  // it, and put back (false when the evaluations of the put-back state
  // ended the run).
  template <class Solver>
  struct LimitTraceOps {
    LoadStepper& st;
    Solver& s;
    bool begin(double factor) {
      st.factor_ = factor;
      return st.begin_step();
    }
    void start(double) { s.start_step(); }
    void drop() {
      s.reject_step();
      s.step_ended();
    }
    void take(int iterations) {
      s.accept_step();
      st.last = SOLUTION_CONTROL.TCUR;
      st.converged_iterations = iterations;
      ++st.step;
      write_traced_step_note(st.last);
      s.step_ended();
    }
    template <class S = Solver>
      requires requires(S& x) { x.hold_step(); }
    auto hold() const {
      return HeldAtMaximum<decltype(s.hold_step())>{s.hold_step(), st.last, st.step, st.converged_iterations};
    }
    template <class Held>
    bool restore(const Held& h) {
      st.last = h.last;
      st.step = h.step;
      st.converged_iterations = h.converged_iterations;
      if (!s.restore_step(h.state, h.last)) return false;
      s.step_ended();
      return true;
    }
  };
  template <class State>
  struct HeldAtMaximum {
    State state;
    double last;
    int step, converged_iterations;
  };

  // The trace of the limit the stepping named, from the last converged state
  // (see TRACE_REACH_WIDTHS). False when an iteration ended the run.
  template <class Solver>
  bool trace_limit(Solver& s) {
    const auto verdict = s.hold_limit();
    write_trace_start_note(last);
    LimitTraceOps<Solver> ops{*this, s};
    const TraceEnd end =
        trace_.trace(s, last, CASE_CONTROL.MIN_LOAD_INCREMENT, TRACE_REACH_WIDTHS * s.width(), TRACE_FAILURES, ops);
    if (end == TraceEnd::Abort) return false;
    factor_ = 2.0;
    write_trace_end_note(last, PathTrace::end_reason(end));
    if (!(last - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE)) {
      outcome = 1;
      return true;
    }
    outcome = -1;
    s.restore_limit(verdict);
    return true;
  }

  // No factor converged.
  bool nothing_converged() const { return step == 1 && outcome == -1; }
  // The step under way is the rest of the load tried in one step.
  bool leaping() const { return leapt_; }
  // Whether the step under way spans the path rather than following it: the
  // rest of the load tried in one step, or a half of a step being checked.
  bool spans_path() const { return leapt_ || check_.checking(); }
  // Whether a converged step is being checked against the load path (its
  // halves only tell whether the path leads to the step's own state).
  bool checking_path() const { return check_.checking(); }
  // Whether the steps go the way of the retry of a failed step.
  bool rescued() const { return rescue_; }
  // Whether the steps trace the path (PathTrace: the trace of a limit, or
  // the check of the rest of the load in one step).
  bool tracing() const { return trace_.tracing(); }
  // In a traced step, iteration `iter`: the change of the load factor of the
  // increment du (PathTrace::increment).
  void trace_increment(int iter, int n, int n_dsp, double lever, double* du, const double* dq, const double* previous) {
    trace_.increment(iter, n, n_dsp, lever, du, dq, previous);
  }
  // The line search took back half of the increment just applied
  // (PathTrace::cut_applied_factor).
  void cut_applied_factor() { trace_.cut_applied_factor(); }

 private:
  double factor_ = 0.0;
  double first_increment_ = 0.0;
  bool rescue_ = false;
  bool leapt_ = false;  // the rest of the load was tried in one step
  int converged_in_row_ = 0;
  bool clipped_ = false;
  double failed_at_ = 2.0;          // the lowest factor that failed above the last converged one (2: none)
  bool retried_ = false;            // it was tried again from a nearer state
  double rest_failed_from_ = -1.0;  // the converged factor from which the full load last failed (-1: none)
  int attempts_ = 0;
  int halvings_ = 0;
  PathChecker check_;  // the check of a converged step against the load path
  PathTrace trace_;    // the trace of the path with the load factor as an unknown
};

}  // namespace torva
