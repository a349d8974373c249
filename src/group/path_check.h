// The check of a converged step against the load path: a step that moved
// the cap far beyond what its tangent predicted is walked again in halves
// (or, the rest of the load in one step, traced) from the last converged
// state, and stands only where the path leads there.
#pragma once

#include "core/unit_table.h"
#include "group/path_trace.h"
#include "group/reduction_factors.h"
#include "group/step_retry.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/solution_control.h"

namespace torva {

// The check of a converged step against the load path. A step whose cap
// movement is more than PATH_CHECK_RATIO times what its first iteration
// predicted (the tangent of its start), and more than PATH_CHECK_WIDTHS
// times the largest pile width, may have passed a maximum of the path and
// landed on another equilibrium: where the path has a maximum within the
// step, the iteration from the last converged state can jump over it to a
// branch far away, which a stepping in smaller increments never reaches.
// Such a step is walked again from the last converged state in two halves,
// each of them checked in the same way while it is at least twice the
// minimum increment. It stands when both halves converge and the second
// lands within PATH_AGREEMENT times the step's movement of where the step
// itself landed: its own state is then kept, as it converged. A half that
// fails in the plain iteration is tried once more in the retry of a failed
// step, as the stepping itself would. A half that does not converge, or a
// landing elsewhere, means that the path does not lead there: the step is
// taken as failed, as a step that converged far from the path
// (LimitWatch::left_path), and the stepping goes on in smaller steps from
// the last converged state. The halves write nothing to the
// reports; the note on the run-time log says when a step is refused.
// A check makes at most PATH_CHECK_STEPS steps, its halves and theirs
// together (several times what the load-path inputs of the bench need);
// beyond them the step stands as it converged, with a note.
// A converged step's movement over its first iteration's prediction, beyond
// which it is checked.
constexpr double PATH_CHECK_RATIO = 5.0;
// The movement of a step, in largest pile widths, beyond which it is checked.
constexpr double PATH_CHECK_WIDTHS = 0.1;
// The distance of the halves' landing from the step's, as a share of the
// step's movement, within which the step stands.
constexpr double PATH_AGREEMENT = 0.1;
// The steps one check makes at most, its halves and theirs together.
constexpr int PATH_CHECK_STEPS = 64;

// Whether converged steps are checked against the load path (true in every
// run; the tests turn it off to compare), and the checks made so far.
inline bool PATH_CHECKS = true;
inline long PATH_CHECKS_MADE = 0;

// The note that a converged step was not reached again in smaller steps.
void write_off_path_note();
// The note that a check ran out of its steps.
void write_path_check_cap_note();

// What a solution holds of a converged step while it walks the step again in
// halves (N cap freedoms): its displacements, the U of its last evaluation
// (to restore the state of the piles and the warnings that go with it), its
// reported tangent, its retry and verdict state, its iterations, and which
// movement its reduction factors take.
template <class Vec, class Mat, int N>
struct HeldStep {
  Vec u, uc, dus, du, u_evaluated, applied;
  Mat k_reported;
  StepRetry<N> retry;
  int iterations = 0;
  SpacingMovementWatch spacing;
};

// The hooks of that check (PathChecker::check) for a solution with N
// cap freedoms, as a base of the solution (Solution, which befriends it): its
// displacements u_ (U), uc_ (the last converged U), dus_ (the step's total),
// du_ and applied_ (the last increment), u_evaluated_ (the U of its last
// evaluation of the reaction), k_reported_, retry_ and iter_, the size of a
// displacement movement(), the start of a step start_step_from(), whether
// its case is checked at all path_checked(), and the evaluations of an
// iteration at u_, the reaction and the tangent, evaluate_at_held() (false
// when they ended the run).
template <class Solution, class Vec, class Mat, int N>
class PathCheckHooks {
 public:
  using Held = HeldStep<Vec, Mat, N>;
  double step_movement() const { return self().movement(self().dus_); }
  // The cap movement of the last converged state from the unloaded cap.
  double path_movement() const { return self().movement(self().uc_); }
  // The verdict's watch, held over the trace of a limit and put back.
  LimitWatch hold_limit() const { return self().retry_.limit; }
  void restore_limit(const LimitWatch& w) { self().retry_.limit = w; }
  bool limit_named() const { return self().retry_.limit.named(); }
  double predicted() const { return self().retry_.limit.predicted(); }
  double width() const { return self().retry_.width; }
  Held hold_step() const {
    const Solution& s = self();
    return Held{s.u_, s.uc_, s.dus_, s.du_, s.u_evaluated_, s.applied_, s.k_reported_, s.retry_, s.iter_, s.spacing_};
  }
  void back_to_last() { self().u_ = self().uc_; }
  void start_half(double from) { self().start_step_from(from); }
  // Whether the solution is in the retry of a failed step; the switch either
  // way, without its note, for a half of the check.
  bool retry_mode() const { return self().retry_.on; }
  void set_retry_mode(bool retry) { set_step_retry(self().retry_.on, retry); }
  void accept_half() {
    Solution& s = self();
    for (int i = 1; i <= N; ++i) s.uc_(i) += s.dus_(i);
    s.u_ = s.uc_;
  }
  // How far the state the halves reached lies from where the held step landed.
  double distance_to(const Held& h) const {
    const Solution& s = self();
    Vec d;
    for (int i = 1; i <= N; ++i) d(i) = s.uc_(i) - (h.uc(i) + h.dus(i));
    return s.movement(d);
  }
  // Back to the held step as it converged at the factor `tcur`: its
  // displacements and tangent, and the state its last iteration left (the
  // reaction and its warnings in the warnings work file, the piles' and the
  // cap's state of its evaluations), evaluated again at the same U: the
  // reactions are a function of U alone. What those evaluations write but
  // the warnings work file is dropped: the reports have it already. False
  // when they ended the run.
  bool restore_step(const Held& h, double tcur) {
    Solution& s = self();
    s.uc_ = h.uc;
    s.dus_ = h.dus;
    s.du_ = h.du;
    s.applied_ = h.applied;
    s.retry_ = h.retry;
    s.spacing_ = h.spacing;
    SOLUTION_CONTROL.TCUR = tcur;
    s.u_ = h.u_evaluated;
    UnitCapture again;
    again.let_through(WARNINGS_SCRATCH);
    bool evaluated = false;
    {
      UnitTable::Capturing capturing(again);
      evaluated = s.evaluate_at_held();
    }
    if (!evaluated) UNIT_TABLE.replay(again);
    s.u_ = h.u;
    s.k_reported_ = h.k_reported;
    s.iter_ = h.iterations;
    return evaluated;
  }
  void left_path() { self().retry_.limit.left_path(); }

 private:
  const Solution& self() const { return static_cast<const Solution&>(*this); }
  Solution& self() { return static_cast<Solution&>(*this); }
};

// How the check of a step against the load path ended (Unsettled: it made
// PATH_CHECK_STEPS steps without an answer).
enum class PathCheck { On, Off, Unsettled, Ended };

// The walk of the check: whether one is under way, and the steps it made.
class PathChecker {
 public:
  // The check of the step from `from` to `to` that has just converged in `s`
  // (PATH_CHECK_RATIO): On when it stands (or needs no check), Off when the
  // path does not lead there, Ended when an iteration ended the run. The
  // solver comes back as the step left it.
  template <class Solver>
  PathCheck check(Solver& s, double from, double to, bool leapt, PathTrace& trace) {
    if (!PATH_CHECKS || !s.path_checked()) return PathCheck::On;
    const double moved = s.step_movement();
    // The rest of the load in one step from a converged state, where the
    // path can be traced, is checked by a trace whatever it moved. From the
    // unloaded cap it is a first step as any other.
    const bool leap = leapt && !checking_ && from > 0.0 && s.traceable();
    if (!leap && !(to - from >= 2.0 * CASE_CONTROL.MIN_LOAD_INCREMENT && moved > PATH_CHECK_RATIO * s.predicted() &&
                   moved > PATH_CHECK_WIDTHS * s.width()))
      return PathCheck::On;
    const auto held = s.hold_step();
    PathCheck c = PathCheck::On;
    const bool outermost = !checking_;
    const auto walk_again = [&] {
      return leap ? trace_across(s, from, to, moved, trace) : walk_halves(s, from, to, held, trace, moved);
    };
    if (!outermost) {
      c = walk_again();
    } else {
      // What the halves write (the checks of halves within them included) is
      // held back and dropped; it is written after all when an iteration
      // ends the run, so that no message of it is lost.
      ++PATH_CHECKS_MADE;
      UnitCapture halves;
      {
        UnitTable::Capturing capturing(halves);
        checking_ = true;
        half_steps_ = 0;
        c = walk_again();
        checking_ = false;
      }
      if (c == PathCheck::Ended) UNIT_TABLE.replay(halves);
    }
    if (c == PathCheck::Ended) return c;
    if (!s.restore_step(held, to)) return PathCheck::Ended;
    if (outermost && c == PathCheck::Unsettled) {
      write_path_check_cap_note();
      return PathCheck::On;
    }
    return c;
  }
  // The two halves of that check.
  template <class Solver, class Held>
  PathCheck walk_halves(Solver& s, double from, double to, const Held& held, PathTrace& trace, double moved) {
    const double middle = 0.5 * (from + to);
    s.back_to_last();
    PathCheck c = walk(s, from, middle, trace);
    if (c == PathCheck::On) c = walk(s, middle, to, trace);
    if (c != PathCheck::On) return c;
    return s.distance_to(held) <= PATH_AGREEMENT * moved ? PathCheck::On : PathCheck::Off;
  }
  // The rest of the load tried in one step, from `from` to the full load `to`,
  // having moved the cap by `moved`: the path is traced from the converged
  // state at `from` (PathTrace::trace, in the retry), its first step as long as the
  // leap's own first iteration predicted, for at most LEAP_TRACE_REACH times
  // that movement. On where the path rises to the full load. Off where it
  // turns back or goes flat below it (the leap passed a maximum of the path,
  // or a plateau that no load step crosses, and landed on another
  // equilibrium), where it has moved the cap that far without reaching it,
  // and where its steps fail: as with a half of a check that does not
  // converge, a path that cannot be followed does not lead there. Unsettled
  // when the check has made its PATH_CHECK_STEPS steps.
  template <class Solver>
  PathCheck trace_across(Solver& s, double from, double to, double moved, PathTrace& trace) {
    const bool plain = !s.retry_mode();
    if (plain) s.set_retry_mode(true);
    s.back_to_last();
    struct Ops {
      PathChecker& check;
      PathTrace& trace;
      Solver& s;
      bool begin(double factor) {
        if (++check.half_steps_ > PATH_CHECK_STEPS) return false;
        SOLUTION_CONTROL.TCUR = factor;
        trace.begin_step();
        return true;
      }
      void start(double base) { s.start_half(base); }
      void drop() { s.back_to_last(); }
      void take(int) { s.accept_half(); }
    } ops{*this, trace, s};
    double base = from;
    const TraceEnd end = trace.trace(s, base, to - from, LEAP_TRACE_REACH * moved, TRACE_FAILURES, ops);
    if (plain) s.set_retry_mode(false);
    switch (end) {
      case TraceEnd::Abort: return PathCheck::Ended;
      case TraceEnd::Reached: return PathCheck::On;
      case TraceEnd::Steps:
      case TraceEnd::Spent: return PathCheck::Unsettled;
      default: return PathCheck::Off;
    }
  }
  // From the converged state of the check at `from` to `to`: one step, itself
  // checked; failed in the plain iteration, once more in the retry. A half
  // that does not converge is not walked in smaller steps: the stepping's
  // own resolution is its minimum increment, and a path that cannot be
  // followed at it ends there.
  template <class Solver>
  PathCheck walk(Solver& s, double from, double to, PathTrace& trace) {
    IterationEnd end = IterationEnd::Failed;
    const bool plain = !s.retry_mode();
    for (int attempt = 0; attempt < (plain ? 2 : 1) && end == IterationEnd::Failed; ++attempt) {
      if (++half_steps_ > PATH_CHECK_STEPS) return PathCheck::Unsettled;
      if (attempt == 1) {
        s.back_to_last();
        s.set_retry_mode(true);
      }
      SOLUTION_CONTROL.TCUR = to;
      s.start_half(from);
      end = IterationEnd::Next;
      while (end == IterationEnd::Next) end = s.iterate();
      if (attempt == 1) s.set_retry_mode(false);
    }
    if (end == IterationEnd::Abort) return PathCheck::Ended;
    if (end == IterationEnd::Converged) {
      const PathCheck c = check(s, from, to, false, trace);
      if (c == PathCheck::On) s.accept_half();
      return c;
    }
    return PathCheck::Off;
  }

  // Whether a check is under way (its steps span the path).
  bool checking() const { return checking_; }

 private:
  bool checking_ = false;  // a check against the load path is under way
  int half_steps_ = 0;     // the steps it has made
};

}  // namespace torva
