// The trace of the load path with the load factor as an unknown (the
// normal-plane form of the arc-length method): the trace of a limit that a
// stepping named, and the check of the rest of the load tried in one step.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "core/unit_table.h"
#include "group/cap_convergence.h"
#include "model/case_control.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {

// The trace of a limit. A stepping that ends short of the full load with a
// limit named (LimitWatch) has reached the limit only within its increments:
// the last step that converged lies up to a minimum increment, or more where
// the steps beyond failed for the iteration's sake, below the maximum of the
// path. From that state the path is traced on with the load factor as an
// unknown: each traced step moves the cap by a set length (the arc) along
// the tangent of its start, the direction in which the last step moved,
// and iterates on the plane normal to that predictor, where the factor
// follows the reaction up or down (the normal-plane form of the arc-length
// method). Steps that converge rising are taken; the arc grows by
// TRACE_GROWTH after a step of at most TRACE_EASY_ITERATIONS iterations and
// halves after one that fails. The trace ends where:
// - a step converges at a lower factor: the path has passed its maximum,
//   located again in steps a quarter as long, TRACE_REFINEMENTS times; then
//   (the trace of a limit) the path is followed on beyond that maximum, down
//   its falling branch, for what is left of the trace's reach: where it
//   rises above the maximum again within it, having fallen below it by no
//   more than the minimum load increment (a dip the stepping's own
//   resolution steps over), the maximum was a bump of the path (the
//   passive force on an embedded cap that builds up as the cap moves on),
//   not the foundation's limit, and the trace goes on from there; where it
//   does not, the state at the maximum is put back and the path turns back
//   there;
// - the path is flat: a step raises the factor by less than TRACE_FLAT_RISE
//   of the load per pile width it moves the cap, or by less than
//   TRACE_SETTLED times the path's own rise over that movement (the load
//   factor per unit of cap movement of the converged path from the unloaded
//   cap to where the trace started): a short step of a path that still
//   rises at its own pace gains little, and that is not flat;
// - the cap would move more than TRACE_REACH_WIDTHS pile widths in all
//   from where the stepping ended: the trace refines the limit, it does not
//   follow a plunge;
// - more than TRACE_FAILURES steps fail;
// - it has made TRACE_STEPS steps (with a note);
// - the full load is reached: the path the steps could not follow leads
//   there, and the analysis completes.
// Otherwise the verdict stands as the stepping named it, at the factor the
// trace reached, which is never below where the stepping ended.
// The cap movement of a trace of a limit, in largest pile widths, beyond
// which it ends.
constexpr double TRACE_REACH_WIDTHS = 1.0;
// The factor by which the arc grows after an easy step.
constexpr double TRACE_GROWTH = 1.5;
// The iterations of a traced step up to which it was easy.
constexpr int TRACE_EASY_ITERATIONS = 6;
// The times a passed maximum is looked for again in shorter steps.
constexpr int TRACE_REFINEMENTS = 1;
// The rise of the load factor per pile width of cap movement below which
// the path is flat.
constexpr double TRACE_FLAT_RISE = 1.0e-4;
// The rise of the load factor per unit of cap movement of a traced step, as
// a share of the path's rise per unit of cap movement up to where the trace
// started, below which the path is flat.
constexpr double TRACE_SETTLED = 1.0e-4;
// The traced steps that may fail before the trace ends.
constexpr int TRACE_FAILURES = 1;
// The steps of a trace at most.
constexpr int TRACE_STEPS = 100;
// A traced step held at the full load may move the cap this many times its
// arc; beyond, it counts as failed.
constexpr double TRACE_LANDING_ARCS = 2.0;
// The trace that checks the rest of the load tried in one step moves the cap
// at most this many times what the leap itself moved.
constexpr double LEAP_TRACE_REACH = 4.0;

// Whether a named limit is traced (true in every run; the tests turn it off
// to compare).
inline bool LIMIT_TRACE = true;

// Whether a solution's limit can be traced with the load factor as an
// unknown: where the factor acts on the load alone, not on displacements
// prescribed at a point (`point_case`), soil movements or the passes of a
// stiffness estimation.
bool limit_traceable(bool point_case);

// The notes of the trace on the run-time log.
void write_trace_start_note(double from);
void write_traced_step_note(double tcur);
void write_trace_end_note(double last, const std::string& why);
// The note that the path beyond the maximum at `peak` rose above it again
// (`risen`: a bump) or did not within the trace's reach.
void write_beyond_maximum_note(double peak, bool risen);

// How a trace of the path ended (PathTrace::trace).
enum class TraceEnd { Reached, Maximum, Reach, Failed, Flat, Steps, Spent, Abort };

// The state of a trace: whether the steps trace the path, the length of
// their predictor and its direction, and the change of factor each
// iteration applies.
class PathTrace {
 public:
  // The traced steps from the converged factor `base` (moved on as steps are
  // taken): the first starts `guess` above it, the cap may move `reach` in
  // all, and `failures_allowed` steps may fail. `ops` begins a step at a
  // factor (false: no step), starts it from the converged factor, and drops
  // or takes it. The ends are those of TRACE_REACH_WIDTHS, Reached being the
  // full load. `s.path_movement()` is the cap movement of the converged
  // state the trace starts from, measured from the unloaded cap.
  template <class Solver, class Ops>
  TraceEnd trace(Solver& s, double& base, double guess, double reach, int failures_allowed, Ops& ops) {
    const double tiny = RUN_CONSTANTS.DEFLECTION_TOLERANCE;
    // The path's own rise: the factor and the cap movement where the trace
    // starts.
    const double path_factor = base, path_moved = s.path_movement();
    tracing_ = true;
    arc_ = 0.0;
    double travelled = 0.0;
    int refinements = 0, failures = 0;
    TraceEnd why = TraceEnd::Steps;
    for (int steps = 0; steps < TRACE_STEPS; ++steps) {
      IterationEnd end = IterationEnd::Next;
      if (!traced_step(s, base, guess, ops, end)) {
        why = TraceEnd::Spent;
        break;
      }
      if (end == IterationEnd::Abort) {
        why = TraceEnd::Abort;
        break;
      }
      const double rise = SOLUTION_CONTROL.TCUR - base;
      const double moved = s.step_movement();
      // A step held at the full load that moved the cap far beyond its arc
      // jumped there as a load step does, not along the path.
      if (end == IterationEnd::Converged && landing_ && moved > TRACE_LANDING_ARCS * arc_) end = IterationEnd::Failed;
      const auto shorten = [&](double share) { drop_step(ops, share, guess); };
      if (end == IterationEnd::Converged && rise < -tiny) {
        // Beyond the maximum: looked for again in shorter steps.
        shorten(0.25);
        if (++refinements > TRACE_REFINEMENTS) {
          if constexpr (requires { ops.hold(); }) {
            // A maximum of the limit's trace: followed beyond, unless the
            // reach is spent.
            const BeyondMaximum b = beyond_maximum(s, base, guess, reach - travelled, ops, tiny);
            if (b.end == TraceEnd::Abort) {
              why = TraceEnd::Abort;
              break;
            }
            if (b.risen) {
              travelled += b.moved;
              refinements = 0;
              continue;
            }
          }
          why = TraceEnd::Maximum;
          break;
        }
        continue;
      }
      if (end == IterationEnd::Converged && !(travelled + moved <= reach)) {
        shorten(1.0);
        why = TraceEnd::Reach;
        break;
      }
      if (end != IterationEnd::Converged) {
        shorten(0.5);
        if (++failures > failures_allowed) {
          why = TraceEnd::Failed;
          break;
        }
        continue;
      }
      ops.take(s.iterations());
      travelled += moved;
      base = SOLUTION_CONTROL.TCUR;
      if (!(base - 1.0 < -tiny)) {
        why = TraceEnd::Reached;
        break;
      }
      if (rise * s.width() < TRACE_FLAT_RISE * moved ||
          (path_moved > 0.0 && rise * path_moved < TRACE_SETTLED * path_factor * moved)) {
        why = TraceEnd::Flat;
        break;
      }
      grow_after(s.iterations(), guess);
    }
    tracing_ = false;
    return why;
  }

  // One traced step from the converged factor `base`, its first factor
  // `guess` above it, iterated to its end (`end`); false when no step may
  // begin.
  template <class Solver, class Ops>
  bool traced_step(Solver& s, double base, double guess, Ops& ops, IterationEnd& end) {
    trace_base_ = base;
    if (!ops.begin(std::min(1.0, base + guess))) return false;
    ops.start(base);
    end = IterationEnd::Next;
    while (end == IterationEnd::Next) end = s.iterate();
    return true;
  }
  // A step not taken: back to the last converged state, and the next step
  // `share` as long (its first factor not below the minimum increment).
  template <class Ops>
  void drop_step(Ops& ops, double share, double& guess) {
    ops.drop();
    arc_ *= share;
    guess = std::max(share * guess, CASE_CONTROL.MIN_LOAD_INCREMENT);
  }
  // After a step taken in `iterations` iterations: an easy one lets the
  // next step grow by TRACE_GROWTH.
  void grow_after(int iterations, double& guess) {
    if (iterations > TRACE_EASY_ITERATIONS) return;
    arc_ *= TRACE_GROWTH;
    guess *= TRACE_GROWTH;
  }

  // How the path went beyond a maximum of the trace (beyond_maximum): risen
  // above it again after moving the cap by `moved`, or not (the state at
  // the maximum put back); end Abort when an iteration ended the run.
  struct BeyondMaximum {
    bool risen = false;
    double moved = 0.0;
    TraceEnd end = TraceEnd::Maximum;
  };
  // The path followed on from the maximum at the converged factor `base`
  // down its falling branch, its steps taken as they converge, while the cap
  // moves at most `reach` in all, at most TRACE_STEPS steps and
  // TRACE_FAILURES failed ones, while the factor stays within the minimum
  // load increment of the maximum: risen where a step converges above the
  // maximum (base then its factor, and what the steps wrote stands);
  // otherwise the state at the maximum is put back (`ops.hold()`,
  // `ops.restore()`), what the steps wrote is dropped, and a note says so.
  template <class Solver, class Ops>
  BeyondMaximum beyond_maximum(Solver& s, double& base, double& guess, double reach, Ops& ops, double tiny) {
    const double peak = base;
    const auto held = ops.hold();
    BeyondMaximum b;
    UnitCapture beyond;
    int failures = 0;
    {
      UnitTable::Capturing capturing(beyond);
      for (int steps = 0; steps < TRACE_STEPS && !b.risen; ++steps) {
        IterationEnd end = IterationEnd::Next;
        if (!traced_step(s, base, guess, ops, end)) break;
        if (end == IterationEnd::Abort) {
          b.end = TraceEnd::Abort;
          break;
        }
        const double moved = s.step_movement();
        if (end != IterationEnd::Converged) {
          drop_step(ops, 0.5, guess);
          if (++failures > TRACE_FAILURES) break;
          continue;
        }
        if (!(b.moved + moved <= reach)) {
          ops.drop();
          break;
        }
        ops.take(s.iterations());
        b.moved += moved;
        base = SOLUTION_CONTROL.TCUR;
        b.risen = base > peak + tiny;
        // A dip deeper than the minimum load increment is one the stepping,
        // at the resolution the case asks of it, would have to fall
        // through: the maximum is the limit.
        if (peak - base > CASE_CONTROL.MIN_LOAD_INCREMENT) break;
        grow_after(s.iterations(), guess);
      }
    }
    if (b.end == TraceEnd::Abort || b.risen) {
      UNIT_TABLE.replay(beyond);
      if (b.risen) write_beyond_maximum_note(peak, true);
      return b;
    }
    base = peak;
    if (!ops.restore(held)) b.end = TraceEnd::Abort;
    write_beyond_maximum_note(peak, false);
    return b;
  }

  // Why the trace of a limit ended, for its note.
  static std::string end_reason(TraceEnd end) {
    switch (end) {
      case TraceEnd::Reached: return "THE FULL LOAD IS REACHED";
      case TraceEnd::Maximum: return "THE PATH TURNS BACK";
      case TraceEnd::Reach: return "IT HAS MOVED THE CAP A PILE WIDTH";
      case TraceEnd::Failed: return "NO SHORTER STEP CONVERGES";
      case TraceEnd::Flat: return "THE PATH IS FLAT";
      case TraceEnd::Spent: return "THE STEPS ARE SPENT";
      default: return "IT HAS MADE ITS " + std::to_string(TRACE_STEPS) + " STEPS";
    }
  }

  // Whether the steps trace the path.
  bool tracing() const { return tracing_; }
  // At the start of every step: the step is not held at the full load, and
  // no change of factor has been applied.
  void begin_step() {
    landing_ = false;
    applied_factor_ = 0.0;
  }
  // In a traced step, iteration `iter`: du = K^-1 r on entry (n cap
  // freedoms, `n_dsp` translations first, rotations weighed by the lever
  // arm), dq = K^-1 dr/dt, the change of the increment per unit of load
  // factor, and `previous` the movement of the last converged step. The
  // first iteration sets the predictor: the arc along the tangent, in the
  // direction the path went; the later ones keep the increment normal to it.
  // Adds the change of the load factor that asks for to TCUR, and its share
  // of dq to du. The factor never passes the full load: where it would, the
  // step is iterated at the full load from there on.
  void increment(int iter, int n, int n_dsp, double lever, double* du, const double* dq, const double* previous);
  // The line search took back half of the increment just applied: half of
  // the change of the factor that went with it as well.
  void cut_applied_factor() {
    if (applied_factor_ == 0.0) return;
    applied_factor_ *= 0.5;
    SOLUTION_CONTROL.TCUR -= applied_factor_;
  }

 private:
  bool tracing_ = false;
  bool landing_ = false;           // the traced step is held at the full load
  double arc_ = 0.0;               // the length of a traced step's predictor (0: from its first factor)
  double applied_factor_ = 0.0;    // the change of factor of the increment last applied
  double trace_base_ = 0.0;        // the converged factor a traced step starts from
  std::array<double, 6> along_{};  // the unit direction of the traced step's predictor
};

}  // namespace torva
