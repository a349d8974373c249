// The retry of a failed load step and the watches on a step's iteration: the
// piles solved finer, the backtracking line search, the iteration that comes
// back to a displacement it had reached (a cycle), the one that makes no
// progress (a stall) or whose line searches are in vain; and StepRetry, the
// part of an iteration that the 2-D and 3-D solutions share around their own
// evaluations, which ends each iteration as converged, failed or the next.
#pragma once

#include <algorithm>
#include <array>
#include <limits>

#include "group/cap_convergence.h"
#include "group/limit_watch.h"
#include "model/case_control.h"
#include "model/solution_control.h"

namespace torva {

// The retry of a load step whose iteration failed. The first attempt of every
// step is the plain Newton iteration; when a step fails (no convergence within
// the iteration limit, a cycle, a pile that does not close, a singular
// tangent), the same step is tried again from the last converged state before
// its increment is halved, and every later step of the solution goes the same
// way:
// - the pile solutions are solved to RESCUE_TOLERANCE_FACTOR times their
//   tolerances (SOLUTION_CONTROL.TOLERANCE_FACTOR), so that the reactions are
//   resolved finer than the cap movements the cap tolerance asks for: the
//   user's cap tolerance itself is never changed;
// - the passive force on an embedded cap builds up over a horizontal movement
//   of PASSIVE_RAMP_OF_THICKNESS times the cap thickness instead of taking
//   its full value, with the sense of the movement, at any movement: it then
//   passes through zero with the movement, and a load with no horizontal
//   component leaves the cap where the piles alone hold it, instead of
//   flipping it from one side to the other;
// - the settlement match of the axial load transfer, where the iteration
//   from the load-transfer table does not reach it, is searched for on a
//   bracket of the pile's own walk (SOLUTION_CONTROL.SETTLEMENT_SEARCH): the
//   table was built with the piles solved to their own tolerances, and at
//   the finer ones the table's bracket can hold no match at all, so that
//   the reactions of such a pile are those of a walk at another settlement
//   and the cap iteration cycles on them (SETTLEMENT_SEARCH_IN_RETRY, true
//   in every run, lets the tests compare a run without the search);
// - the Newton increment is cut back by halves while it does not reduce the
//   out-of-balance force (a backtracking line search, at most
//   LINE_SEARCH_CUTS halvings), which settles an iteration that overshoots on
//   a stiffening spring or flips around zero movement on a curve whose slope
//   is infinite there;
// - after two converged steps in a row the load increment doubles again, up
//   to the first increment of the case;
// - where the increment would fall below the minimum, the rest of the load is
//   tried once in one step from the last converged state (the pile springs
//   have no memory of the path, so the full load has the same solution), and
//   only when that fails too does the stepping end.
// The pile tolerances of the retry, as a share of the user's.
constexpr double RESCUE_TOLERANCE_FACTOR = 0.01;
// The horizontal movement, in cap thicknesses, over which the passive force
// builds up in the retry.
constexpr double PASSIVE_RAMP_OF_THICKNESS = 1.0e-3;
// The halvings of one Newton increment that the line search makes at most.
constexpr int LINE_SEARCH_CUTS = 8;
inline bool SETTLEMENT_SEARCH_IN_RETRY = true;

// The switch of a solution to the retry of a failed step (`on` its flag):
// the piles solved finer, and the note on the run-time log that says so.
// False when the solution is in the retry already.
bool begin_step_retry(bool& on);
// The same switch, either way, without the note (`on` set to `retry`).
void set_step_retry(bool& on, bool retry);

// The note that an iteration repeats an earlier cap displacement exactly.
void write_cycle_note(int period);

// The relative increment, in cap tolerances, above which the line search
// cuts: nearer the tolerance the iteration is left to converge.
constexpr double LINE_SEARCH_REACH = 100.0;

// Whether the relative increment `last_error` leaves the cuts to do: more
// than LINE_SEARCH_REACH times the cap tolerance.
inline bool line_search_cuts_apply(double last_error) {
  return last_error > LINE_SEARCH_REACH * CASE_CONTROL.CAP_TOLERANCE;
}

// The backtracking of the retry of a failed step: while the increment just
// applied (`applied`, n components, already added to u and dus) has made the
// out-of-balance force r larger than `last_norm` (or taken a pile where its
// solution does not close: `end` Failed), and the relative increment
// `last_error` was not already within reach of the cap tolerance, half of it
// is taken back and `residual()` evaluates U again (which refreshes r). Ends
// Failed when a pile does not close even at the last cut; keeps the norm
// reached in last_norm.
template <class Residual>
IterationEnd line_search_cuts(int n, double* u, double* dus, double* applied, const double* r, double lever,
                              double last_error, double& last_norm, IterationEnd end, Residual residual) {
  const auto size = [&] {
    return end == IterationEnd::Next ? residual_norm(r, n, lever) : std::numeric_limits<double>::infinity();
  };
  double norm = size();
  const bool far = line_search_cuts_apply(last_error);
  for (int cut = 1; far && cut <= LINE_SEARCH_CUTS && !(norm < last_norm); ++cut) {
    for (int i = 0; i < n; ++i) {
      applied[i] *= 0.5;
      u[i] -= applied[i];
      dus[i] -= applied[i];
    }
    end = residual();
    if (end == IterationEnd::Abort) return end;
    norm = size();
  }
  if (end == IterationEnd::Next) last_norm = norm;
  return end;
}

// The last iterates of the first attempt of a step, to find an iteration that
// has come back to a cap displacement it had already reached, bit for bit.
// The pile reactions are a function of the cap displacement alone (every pile
// solution starts afresh), so such an iteration repeats
// itself for ever: it fails now instead of at the iteration limit, unless an
// iterate of the cycle passes the convergence test of the later iterations.
template <int N>
class IterateHistory {
 public:
  void clear() { count_ = 0; }
  // The period of the cycle that u (with its norms n) closes, 0 when none;
  // then u is kept. `passes` tells for an iterate's norms whether it would
  // pass the test of a later iteration.
  template <class Passes>
  int cycle(const double* u, const CapNorms& n, Passes passes) {
    int period = 0;
    const int kept = count_ < DEPTH ? count_ : DEPTH;
    for (int back = 1; back <= kept && period == 0; ++back) {
      const Entry& e = entries_[(count_ - back) % DEPTH];
      bool same = true;
      for (int i = 0; i < N && same; ++i) same = e.u[i] == u[i];
      if (same) period = back;
    }
    if (period > 0) {
      // An iterate of the cycle that passes would end it.
      for (int back = 1; back < period; ++back)
        if (passes(entries_[(count_ - back) % DEPTH].norms)) period = 0;
      if (period > 0 && passes(n)) period = 0;
    }
    Entry& e = entries_[count_ % DEPTH];
    for (int i = 0; i < N; ++i) e.u[i] = u[i];
    e.norms = n;
    ++count_;
    return period;
  }

 private:
  static constexpr int DEPTH = 8;  // the iterates kept to look for a cycle among
  struct Entry {
    std::array<double, N> u{};
    CapNorms norms;
  };
  std::array<Entry, DEPTH> entries_{};
  int count_ = 0;
};

// The watch on a retried step's iteration: it makes no progress when its
// relative increment has not come below STALL_PROGRESS times the smallest
// seen for STALL_ITERATIONS iterations (the line search keeps the iterates
// apart, so a cycle of them is not exact and IterateHistory would not see
// it). An iteration that only creeps (0.74, 0.73, 0.72, ... at a limit of
// the foundation) has no prospect of reaching the cap tolerance within the
// iteration limit: halving it in 15 iterations is a rate of 0.955 per
// iteration, at which a relative increment of 0.5 would take some 250
// iterations to reach 1.0E-5. A kind of movement within
// the cap tolerance, whose increment is at most `resolved` (the absolute
// test the iteration reaches in the end), or that passes as noise
// (settle_noise_kinds), does not count: a rotation
// creeping at 1.0E-11 of a cap that only settles is no sign of a stall. Says
// so on the run-time log.
// The iterations without progress after which a retried step has stalled.
constexpr int STALL_ITERATIONS = 15;
// The share of the smallest relative increment seen that an iteration must
// come below to make progress.
constexpr double STALL_PROGRESS = 0.5;

// A retried step whose line search has come to the end of its cuts
// FRUITLESS_SEARCHES times without reducing the out-of-balance force has no
// direction to go: where even 1/256 of the Newton increment makes the force
// larger, the tangent no longer points to an equilibrium (at a limit of the
// foundation, with the piles far down their curves, a tangent by differences
// is noise). Each such iteration costs the tangent and nine reactions, so
// the step ends there, as a stall would some ten iterations later, with the
// same tests of what the piles resolve and the same sign for the verdict.
// Not in the rest of the load tried in one step, which spans the whole rest
// of the path and may pass through such states on its way, nor in the
// halves of a step checked against the path, which count against the step
// when they fail.
// FRUITLESS_SEARCH_ENDS (true in every run) lets the tests compare a run
// without that end.
// The line searches that use every cut in vain after which a retried step
// fails.
constexpr int FRUITLESS_SEARCHES = 3;
inline bool FRUITLESS_SEARCH_ENDS = true;
void write_fruitless_search_note();
class StallWatch {
 public:
  void clear() {
    best_ = 0.0;
    best_iter_ = 0;
  }
  bool stalled(int iter, const CapNorms& n, double resolved);

 private:
  double best_ = 0.0;
  int best_iter_ = 0;
};

// What a solution keeps for the retry of its failed steps and for the
// verdict on a stepping that ends short, and the parts of an iteration the
// 2-D and 3-D solutions (N cap freedoms) share around their own evaluations.
template <int N>
class StepRetry {
 public:
  bool on = false;                      // the solution has switched to the retry
  double last_norm = 0.0;               // the out-of-balance norm at U before the last increment
  double width = largest_pile_width();  // for the test of a far branch from the unloaded cap
  double last_error = 0.0;              // the larger relative increment of the last iteration (not of a noise kind)
  double tangent_step = 0.0;            // the step of a tangent by differences (within_pile_resolution)
  bool spans_path = false;              // the rest of the load in one step, or a half of a check
  bool traced = false;                  // a traced step (PathTrace)
  LimitWatch limit;

  // At the start of a step from the last converged factor `last` to `tcur`,
  // the cap having moved by `moved` (its norms) so far.
  void start_step(const CapNorms& moved, double lever, double last, double tcur) {
    previous_du_.fill(0.0);
    chattered_[0] = chattered_[1] = false;
    history_.clear();
    progress_.clear();
    limit.start_step(cap_movement(moved, lever), last, tcur);
    last_norm = 0.0;
    last_error = 0.0;
    fruitless_ = 0;
  }

  // After the reaction at U (which ended `end`) in the retry: the norm the
  // line search of the later iterations starts from, or the line search
  // itself (`cuts`, on line_search_cuts); otherwise `end` as it stands.
  template <class Cuts>
  IterationEnd settle(int iter, IterationEnd end, const double* r, double lever, Cuts cuts) {
    if (!on) return end;
    if (iter == 1) {
      if (end == IterationEnd::Next) last_norm = residual_norm(r, N, lever);
      return end;
    }
    if (end == IterationEnd::Abort) return end;
    // The cuts run while the increment is not within reach of the tolerance;
    // a norm that is still not below the one before has used them all.
    const double before = last_norm;
    end = cuts(end);
    if (end == IterationEnd::Next && line_search_cuts_apply(last_error) && !(last_norm < before)) ++fruitless_;
    return end;
  }

  // After the norms of iteration `iter` (U at `u`, `failures` pile failure
  // warnings at U): converged (from the second iteration), failed beyond
  // `max_iterations`, failed early when the retry makes no progress (a kind
  // at most `resolved` counts as settled) or the first attempt repeats an
  // iterate (`passes` tells whether an iterate of the cycle would pass a
  // later test), or the next iteration.
  template <class Passes>
  IterationEnd end_of_iteration(int iter, const double* u, const CapNorms& n, double lever, int failures,
                                bool converged, int max_iterations, double resolved, Passes passes) {
    limit.iteration(iter, n, lever, failures);
    // A kind that passes as noise has converged: its relative change, which
    // swings about 1, leaves the cuts of the line search to the other kind.
    last_error = std::max(n.noise_dsp ? 0.0 : n.err_dsp, n.noise_rot ? 0.0 : n.err_rot);
    if (iter > 1) {
      if (converged) return accept_converged(n, lever);
      if (iter > max_iterations) return IterationEnd::Failed;
    }
    if (on) {
      if (FRUITLESS_SEARCH_ENDS && !spans_path && fruitless_ >= FRUITLESS_SEARCHES)
        write_fruitless_search_note();
      else if (!progress_.stalled(iter, n, resolved))
        return IterationEnd::Next;
      if (within_pile_resolution(n, lever)) {
        write_pile_resolution_note();
        return accept_converged(n, lever);
      }
      if (tangent_step > 0.0 && within_pile_resolution(n, lever, tangent_step)) {
        write_tangent_resolution_note();
        return accept_converged(n, lever);
      }
      limit.cycled();
      return IterationEnd::Failed;
    }
    if (const int period = history_.cycle(u, n, passes)) {
      write_cycle_note(period);
      limit.cycled();
      return IterationEnd::Failed;
    }
    return IterationEnd::Next;
  }

  // A step that failed, for the verdict: its tangent singular (GROUP_STATUS
  // 2), `failures` pile failure warnings at its last U, and whether it was
  // the rest of the load in one step (`leap`).
  void step_failed(int failures, bool leap) {
    limit.step_ended(false, SOLUTION_CONTROL.GROUP_STATUS == 2, failures, leap, SOLUTION_CONTROL.GROUP_STATUS == 1);
  }

  // settle_unresolved and settle_noise_kinds on the increment du of
  // iteration `iter` (N components, `n_dsp` translations first) against the
  // step's increment before it, into the norms n of the iteration.
  void unresolved_settled(CapNorms& n, const double* du, const double* dus, int n_dsp, double lever, double tolerance,
                          int iter) {
    n.unresolved_settled = settle_unresolved(du, previous_du_.data(), dus, n_dsp, N - n_dsp, lever, tolerance, iter);
    bool noise[2] = {false, false};
    settle_noise_kinds(du, previous_du_.data(), dus, n_dsp, N - n_dsp, lever, tolerance, iter, chattered_, noise);
    n.noise_dsp = noise[0];
    n.noise_rot = noise[1];
    std::copy(du, du + N, previous_du_.begin());
  }

 private:
  std::array<double, N> previous_du_{};
  bool chattered_[2] = {false, false};  // the translations, the rotations have chattered in the step
  // A converged step, unless it landed far from the load path.
  IterationEnd accept_converged(const CapNorms& n, double lever) {
    // A traced step is held to the path by its constraint: its own movement
    // is what the trace asked for.
    if (traced || !limit.far_branch(cap_movement(n, lever), width)) return IterationEnd::Converged;
    write_far_branch_note();
    limit.left_path();
    return IterationEnd::Failed;
  }
  IterateHistory<N> history_;
  StallWatch progress_;
  int fruitless_ = 0;  // line searches of the step that used every cut in vain
};

}  // namespace torva
