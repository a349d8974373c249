// What the 2-D and 3-D group solutions share: the load stepping (increments,
// the exact landing on the full load, halving of a failed step, the caps on
// steps and halvings), the progress records, the work files, the copy of the
// pile warning blocks, the soil movements of the current factor and the
// outcome line of a solution that stands.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/solution_control.h"

namespace torva {

// How one iteration of a load step ended.
enum class IterationEnd { Next, Converged, Failed, Abort };

// Connects a work file of the solution, emptied; status 103 when it cannot be
// created.
bool open_work_file(int unit, int& status);

// The progress record of one iteration on the status file: the plain form
// when the case has one pass or this is its last, otherwise the DOF form (or
// the POINT form in a point estimation, where `point_form` allows it).
void write_iteration_progress(int kind, int step, int iter, bool point_form);

// The progress record at the end of a load step (with the last converged
// factor) or, with `tcur` null, after the stepping.
void write_step_progress(int kind, int step, const double* tcur);

// The warning blocks of the pile evaluations at U, three records each, as many
// as `blocks`, copied to the results and runtime files.
void copy_warning_blocks(int blocks);

// The warnings of the pile failures that the last evaluation counted (in
// bearing, pull-out and, in 3-D, torsion; GROUP_STATUS raised to 3 for each
// kind), then their warning blocks; returns the number of blocks.
int write_pile_failure_warnings_3d();

// The soil movements of the current load factor: TCUR times the input
// movements.
void scale_soil_movement();

// What makes a stepping that ended short of the full load a foundation at its
// limit rather than a solver that gave up: a last attempted step in which the
// foundation's stiffness along the load has collapsed (piles at their axial
// capacity, a mechanism of the piles in the soil). A pile at the end of its
// curve alone is not that: the other piles may still take the load. The step
// collapsed when its cap movement ran away, beyond RUNAWAY_FACTOR times the
// movement its first iteration predicted, or that prediction per unit of load factor
// was more than STIFFNESS_DROP times the movement per unit of load factor of
// the whole path to the last converged state (the tangent stiffness below
// 1/STIFFNESS_DROP of the secant). Movements are measured as translations
// plus rotations times the group's lever arm. The pile groups at their axial
// or torsional limit (the failure warnings of the state reported and of the
// last attempted step) are named where the pile models warned of them.
//
// Three more endings of the path are a foundation at its limit. A failed step
// whose tangent was singular while pile groups stood beyond the ends of their
// axial or torsional curves (every held curve gives no stiffness along the
// load): the piles carry no more. A failed step whose iteration cycled or
// stalled after a softening path: the movement per unit of load factor of
// the last converged step was at least SOFTENING_FACTOR times that of the
// first. And a failed step whose tangent was singular after a softening
// path: the stiffness the path was losing is gone (a maximum of the path is
// where the tangent becomes singular). A path softens as well where the
// iteration of the failed step itself meets the foundation softening: its
// tangent stiffness along an increment below -SOFTENING_SHARE of the
// magnitude of its terms (stiffness_along), the reaction falling as the cap
// moves on. An iteration that cycles or stalls so, or ends on a singular
// tangent, straddles the maximum of the reaction, which the load exceeds:
// with piles on the flat top of their load-settlement curves the iterates
// alternate on either side of the peak, the tangent along the increment now
// positive, now negative. That sign counts in the attempt that met it.
// Two more: a failed step in which a pile's solution did not close, after a
// softening path (the piles moved where their soil no longer holds them);
// and steps beyond the last converged state that converged only far from
// the path (far_branch) and were taken as failed: the path has its maximum
// there, the equilibrium beyond lies on another branch. All are
// looked for in every attempt since the last converged state; a singular
// tangent on a path that did not soften, with no pile held, is a solver's
// failure and no sign.
constexpr double RUNAWAY_FACTOR = 10.0;
constexpr double STIFFNESS_DROP = 10.0;
constexpr double SOFTENING_FACTOR = 2.0;
constexpr double SOFTENING_SHARE = 0.25;
constexpr double FAR_BRANCH_FACTOR = 10.0;
constexpr double FAR_BRANCH_WIDTHS = 10.0;

// The largest width or diameter of a section of the pile groups' property
// sets, in internal units (0 without piles or sections).
double largest_pile_width();
struct CapNorms;
struct LimitVerdict {
  bool at_limit = false;
  bool ran_away = false;    // the stiffness collapsed (run-away or tangent far below the secant)
  bool held = false;        // a singular tangent with piles held at the ends of their curves
  bool cycled = false;      // a cycle or a stall after a softening path
  bool spent = false;       // a singular tangent after a softening path
  bool unclosed = false;    // a pile that did not close after a softening path
  bool far = false;         // the steps beyond converged far from the path only
  std::vector<int> groups;  // the pile groups at their limit, ascending
};

// Watches the steps of a solution for that verdict.
class LimitWatch {
 public:
  // At the start of a step from the last converged factor `last`, where the
  // cap has moved `moved`, to the factor `tcur`.
  void start_step(double moved, double last, double tcur) {
    if (last > path_.last) {
      // A new converged state: the signs of the failed attempts start again.
      if (path_.first <= 0.0) {
        path_.first = last;
        path_.first_moved = moved;
      }
      path_.before = path_.last;
      path_.before_moved = path_.moved;
      path_.last = last;
      path_.moved = moved;
      held_ = false;
      cycled_ = false;
      singular_ = false;
      cycled_softening_ = false;
      singular_softening_ = false;
      unclosed_ = false;
      far_ = false;
      held_groups_.clear();
    }
    predicted_ = 0.0;
    largest_ = 0.0;
    moved_ = moved;
    last_ = last;
    tcur_ = tcur;
    step_groups_.clear();
  }
  // After the norms of an iteration: the step's movement (translations plus
  // rotations times the lever arm) and the pile groups of the failure
  // warnings of its evaluation at U (`failures` of them).
  void iteration(int iter, const CapNorms& n, double lever, int failures);
  // A step ended; a failed one tells whether its tangent was singular, how
  // many pile failure warnings its last evaluation at U counted, whether
  // it was the rest of the load tried in one step (`leap`), and whether a
  // pile's solution did not close in it (`unclosed`). A failed leap
  // spans the whole rest of the path: what it meets says nothing of where
  // the path ends, so it adds no sign of a limit, and the signs of the
  // attempts before it stand.
  void step_ended(bool converged, bool singular = false, int failures = 0, bool leap = false, bool unclosed = false);
  // The step's iteration came back on itself or stalled.
  void cycled() { step_cycled_ = true; }
  // Whether a step that converged with the cap movement `step` (translations
  // plus rotations times the lever arm) has left the load path for another
  // equilibrium far from it: it moved the cap by more than FAR_BRANCH_WIDTHS
  // times the largest pile width (`width`) in one step and, after a
  // converged state, more than FAR_BRANCH_FACTOR times as much per unit of
  // load factor as the whole path to that state; from the unloaded cap,
  // where no path measures it, more than FAR_BRANCH_FACTOR times what its own
  // first iteration predicted (the tangent of its start). A path that starts
  // stiff and reaches the full load a few pile widths away is not that. Such
  // a step is taken as failed, so that the path is followed in smaller steps
  // and checked on the way, and a foundation whose path ends below the full
  // load names its limit there.
  bool far_branch(double step, double width) const {
    if (!(tcur_ > last_) || !(width > 0.0) || !(step > FAR_BRANCH_WIDTHS * width)) return false;
    if (!(last_ > 0.0)) return predicted_ > 0.0 && step > FAR_BRANCH_FACTOR * predicted_;
    return step * last_ > FAR_BRANCH_FACTOR * moved_ * (tcur_ - last_);
  }
  // The step under way converged far from the path and is taken as failed.
  void left_path() { step_far_ = true; }
  // The cap movement of the first iteration of the step under way: what its
  // tangent predicted.
  double predicted() const { return predicted_; }
  // The verdict on a stepping that ended short, with the failure warnings of
  // the state reported (`reported_failures`, the blocks of WARNINGS_SCRATCH).
  LimitVerdict verdict(int reported_failures) const;
  // Whether the verdict would name a limit.
  bool named() const { return signs().at_limit; }

 private:
  // Whether the last converged step moved the cap at least SOFTENING_FACTOR
  // times as much per unit of load factor as the first.
  bool softened() const;
  // The verdict's ending without its pile groups.
  LimitVerdict signs() const;
  double predicted_ = 0.0, largest_ = 0.0, moved_ = 0.0, last_ = 0.0, tcur_ = 0.0;
  bool ran_away_ = false, held_ = false, cycled_ = false, singular_ = false, step_cycled_ = false;
  // A failed attempt whose iteration met the foundation softening along its
  // increment (stiffness_along below -SOFTENING_SHARE) and cycled or stalled,
  // or ended on a singular tangent; the attempt under way met it.
  bool cycled_softening_ = false, singular_softening_ = false, step_softening_ = false;
  // A failed attempt in which a pile's solution did not close; one that
  // converged far from the path, and the attempt under way did.
  bool unclosed_ = false, far_ = false, step_far_ = false;
  std::vector<int> step_groups_, failed_groups_, held_groups_;
  // The converged path: the first state, the one before the last, the last
  // (load factor and cap movement).
  struct {
    double first = 0.0, first_moved = 0.0, before = 0.0, before_moved = 0.0, last = 0.0, moved = 0.0;
  } path_;
};

// The size of a cap displacement for LimitWatch: the norm of its translations
// plus the group's lever arm times the norm of its rotations.
double cap_movement(const CapNorms& n, double lever);

// The pile groups that the warning blocks of WARNINGS_SCRATCH name, added to
// `groups` (ascending, each once).
void add_warned_groups(std::vector<int>& groups);

// The outcome of a solution that stands at `last` (the last converged
// factor): line 1 at the full load, otherwise the partial-solution warning and
// line 2, which for a foundation at its limit (`limit`) says so, with the
// warning that names the cause and the pile groups.
void write_solution_outcome(double last, const LimitVerdict* limit = nullptr);

// The outcome line of a solution in which no factor converged, by the
// GROUP_STATUS of the last attempt: 6 a pile did not close, 7 a singular
// tangent, otherwise 3 (such a stepping says nothing of the foundation's
// limit).
void write_no_solution_outcome(int last_status);

// False, with a warning on the results and runtime files, when the cap
// increment of an iteration holds a value that is not a finite number: the
// step then fails as one that did not converge, so that no NaN or infinity
// reaches the cap displacement or a report.
bool cap_increment_is_finite(std::initializer_list<double> du);

// The warning of a first load increment that is not positive, and TCUR = 1.
void no_positive_increment();

// The norms of one iteration's increment du and of the step's total dUs.
struct CapNorms {
  double inc_dsp = 0.0, inc_rot = 0.0;  // |du| of the translations, of the rotations
  double tot_dsp = 0.0, tot_rot = 0.0;  // |dUs|
  double max_dsp = 0.0, max_rot = 0.0;  // the largest component of du
  double err_dsp = 0.0, err_rot = 0.0;  // inc / tot (inc when tot is 0)
  // The test of the freedoms the cap cannot resolve (settle_unresolved).
  bool unresolved_settled = false;
  // The foundation's tangent stiffness along du, relative (stiffness_along):
  // below 0 where the reaction falls as the cap moves on.
  double along = 1.0;
  void set_errors() {
    err_dsp = tot_dsp == 0.0 ? inc_dsp : inc_dsp / tot_dsp;
    err_rot = tot_rot == 0.0 ? inc_rot : inc_rot / tot_rot;
  }
};

// The sign and share of the tangent stiffness k of the foundation along an
// increment du (n components): du'k du over the sum of the magnitudes of its
// terms, from -1 (every term resists the movement's reverse) to 1 (every
// term resists the movement); 1 for a zero increment. The terms are works,
// so translations and rotations add in one sum. Below 0 the reaction of the
// foundation falls as the cap moves on along du: the foundation softens.
template <class Matrix>
double stiffness_along(const Matrix& k, const double* du, int n) {
  double sum = 0.0, size = 0.0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double term = du[i - 1] * k(i, j) * du[j - 1];
      sum += term;
      size += std::fabs(term);
    }
  return size > 0.0 ? sum / size : 1.0;
}

// The ITERATION line and the norms on the runtime file.
void write_iteration_norms(int iter, const CapNorms& n);

// The ratio below which one kind of cap movement is round-off beside the
// other: rotations whose total, times the lever arm of the group, stays under
// ROUNDOFF_RATIO times the total translation (or the reverse). At that size a
// rotation moves no pile head by more than 1.0E-9 of the cap's translation,
// far below any cap tolerance an analysis can ask for, while it lies some
// seven orders above the double precision (2.2E-16) in which the round-off of
// the pile reactions of a symmetric group arises, amplified by the tangent.
constexpr double ROUNDOFF_RATIO = 1.0e-9;

// The lever arm of the group for that test: the largest distance of a pile
// head from the cap origin (dimension 2: X and Y of the 2-D heads; 3: X, Y
// and Z), in internal units; 0 when every head lies at the origin.
double cap_lever_arm(int dimension);

// The freedoms of a step that the cap cannot resolve against the others: a
// cap freedom whose total over the step, as a movement of the pile heads
// (a translation itself, a rotation times the group's lever arm), is at most
// UNRESOLVED_RATIO times the largest such total of the step. Its relative
// change never settles where the pile springs have an infinite slope at zero
// movement (the cap member of an embedded cap under a vertical load, or a
// battered group that barely turns): its increments chatter at the size of
// the pile solutions' own resolution while its total stays near zero. From
// UNRESOLVED_FIRST_ITERATION on, where such a freedom chatters (its
// increment, above round-off, is more than UNRESOLVED_SHRINK times its
// increment `previous` of the iteration before, in size), the step has
// converged when every unresolved freedom's increment moves the heads by at
// most the cap tolerance times the lever arm (an absolute measure, the size
// of the cap times the user's tolerance), while every other freedom keeps the relative
// test of its kind, on its resolved components alone. An unresolved freedom
// whose increments shrink as the others' do is left to the ordinary test, so
// an iteration that converges on it converges where it did. `n_dsp`
// translations come first in du, previous and dus, then `n_rot` rotations.
// False where nothing unresolved chatters (the ordinary test governs), or
// without a lever arm or tolerance to measure by.
constexpr double UNRESOLVED_RATIO = 1.0e-2;
constexpr double UNRESOLVED_SHRINK = 0.5;
constexpr int UNRESOLVED_FIRST_ITERATION = 3;
bool settle_unresolved(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                       double tolerance, int iter);

// Whether translations and rotations have both converged: relative change
// within CAP_TOLERANCE, an increment or total at most `small`, once `late` at
// most `small_late`, or (ALT_TOL_SWITCH 1) the largest component within the
// alternative tolerances. Besides, with a lever arm above 0, a kind whose step
// total is round-off beside the other's (ROUNDOFF_RATIO) has converged: the
// rotation of a symmetric group under a symmetric load, the translation of
// one under a pure moment, whose increment over total never settles. And a
// step whose unresolved freedoms have settled (n.unresolved_settled) has
// converged.
bool cap_converged(const CapNorms& n, double small, bool late, double small_late, double lever);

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
constexpr double RESCUE_TOLERANCE_FACTOR = 0.01;
constexpr double PASSIVE_RAMP_OF_THICKNESS = 1.0e-3;
constexpr int LINE_SEARCH_CUTS = 8;

// The switch of a solution to the retry of a failed step (`on` its flag):
// the piles solved finer, and the note on the run-time log that says so.
// False when the solution is in the retry already.
bool begin_step_retry(bool& on);
// The same switch, either way, without the note (`on` set to `retry`).
void set_step_retry(bool& on, bool retry);

// The note that an iteration repeats an earlier cap displacement exactly.
void write_cycle_note(int period);

// The note that a converged step left the load path (LimitWatch::far_branch).
void write_far_branch_note();

// The size of an out-of-balance force: its forces, and its moments over the
// group's lever arm (1 when it is 0), in one Euclidean norm; n components,
// the moments the last n / 2 (a 2-D cap: vertical force, horizontal force,
// moment; a 3-D cap: three forces, three moments).
double residual_norm(const double* r, int n, double lever);

// Whether the relative increment `last_error` leaves the cuts to do: more
// than 100 times the cap tolerance.
inline bool line_search_cuts_apply(double last_error) { return last_error > 100.0 * CASE_CONTROL.CAP_TOLERANCE; }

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
  static constexpr int DEPTH = 8;
  struct Entry {
    std::array<double, N> u{};
    CapNorms norms;
  };
  std::array<Entry, DEPTH> entries_{};
  int count_ = 0;
};

// Whether the increments of a retried step that stalls lie within what the
// pile solutions resolve: the translations' increment and the rotations'
// increment times the lever arm at most the pile tolerance the piles are
// solved to (CASE_CONTROL.PILE_TOLERANCE times SOLUTION_CONTROL.
// TOLERANCE_FACTOR), where the relative change is not within the cap
// tolerance. Such a step has reached the noise of the pile reactions: no
// further iteration can settle it, and its state is as exact as the piles
// themselves. It is accepted, with a note on the run-time log.
//
// A tangent taken by central differences, whose translation step
// `tangent_step` moves the pile heads by that much (the 2-D cap's), knows
// the reaction at no finer scale: where the p-y curves of piles at rest are
// infinitely stiff, the reaction has kinks within that step, and a stall
// whose increments move the heads by no more (the rotations' times the
// lever arm) has settled as finely as the tangent is measured. It is
// accepted too, with its own note.
bool within_pile_resolution(const CapNorms& n, double lever, double tangent_step = 0.0);
void write_pile_resolution_note();
void write_tangent_resolution_note();

// The watch on a retried step's iteration: it makes no progress when its
// relative increment has not come below STALL_PROGRESS times the smallest
// seen for STALL_ITERATIONS iterations (the line search keeps the iterates
// apart, so a cycle of them is not exact and IterateHistory would not see
// it). An iteration that only creeps (0.74, 0.73, 0.72, ... at a limit of
// the foundation) has no prospect of reaching the cap tolerance within the
// iteration limit: halving it in 15 iterations is a rate of 0.955 per
// iteration, at which a relative increment of 0.5 would take some 250
// iterations to reach 1.0E-5. A kind of movement within
// the cap tolerance, or whose increment is at most `resolved` (the absolute
// test the iteration reaches in the end), does not count: a rotation
// creeping at 1.0E-11 of a cap that only settles is no sign of a stall. Says
// so on the run-time log.
constexpr int STALL_ITERATIONS = 15;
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
  double last_error = 0.0;              // the larger relative increment of the last iteration
  double tangent_step = 0.0;            // the step of a tangent by differences (within_pile_resolution)
  bool spans_path = false;              // the rest of the load in one step, or a half of a check
  bool traced = false;                  // a traced step (LoadStepper::trace_path)
  LimitWatch limit;

  // At the start of a step from the last converged factor `last` to `tcur`,
  // the cap having moved by `moved` (its norms) so far.
  void start_step(const CapNorms& moved, double lever, double last, double tcur) {
    previous_du_.fill(0.0);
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
    last_error = std::max(n.err_dsp, n.err_rot);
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

  // settle_unresolved on the increment du of iteration `iter` (N components,
  // `n_dsp` translations first) against the step's increment before it.
  bool unresolved_settled(const double* du, const double* dus, int n_dsp, double lever, double tolerance, int iter) {
    const bool settled = settle_unresolved(du, previous_du_.data(), dus, n_dsp, N - n_dsp, lever, tolerance, iter);
    std::copy(du, du + N, previous_du_.begin());
    return settled;
  }

 private:
  std::array<double, N> previous_du_{};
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
constexpr double PATH_CHECK_RATIO = 5.0;
constexpr double PATH_CHECK_WIDTHS = 0.1;
constexpr double PATH_AGREEMENT = 0.1;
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
// reported tangent, its retry and verdict state, and its iterations.
template <class Vec, class Mat, int N>
struct HeldStep {
  Vec u, uc, dus, du, u_evaluated, applied;
  Mat k_reported;
  StepRetry<N> retry;
  int iterations = 0;
};

// The hooks of that check (LoadStepper::check_path) for a solution with N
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
  // The verdict's watch, held over the trace of a limit and put back.
  LimitWatch hold_limit() const { return self().retry_.limit; }
  void restore_limit(const LimitWatch& w) { self().retry_.limit = w; }
  bool limit_named() const { return self().retry_.limit.named(); }
  double predicted() const { return self().retry_.limit.predicted(); }
  double width() const { return self().retry_.width; }
  Held hold_step() const {
    const Solution& s = self();
    return Held{s.u_, s.uc_, s.dus_, s.du_, s.u_evaluated_, s.applied_, s.k_reported_, s.retry_, s.iter_};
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
//   located again in steps a quarter as long, TRACE_REFINEMENTS times;
// - the path is flat: a step raises the factor by less than TRACE_FLAT_RISE
//   of the load per pile width it moves the cap, or by less than
//   TRACE_SETTLED times the minimum increment (the limit is then resolved far
//   below the stepping's resolution);
// - the cap would move more than TRACE_REACH_WIDTHS pile widths in all
//   from where the stepping ended: the trace refines the limit, it does not
//   follow a plunge;
// - more than TRACE_FAILURES steps fail;
// - it has made TRACE_STEPS steps (with a note);
// - the full load is reached: the path the steps could not follow leads
//   there, and the analysis completes.
// Otherwise the verdict stands as the stepping named it, at the factor the
// trace reached, which is never below where the stepping ended.
constexpr double TRACE_REACH_WIDTHS = 1.0;
constexpr double TRACE_GROWTH = 1.5;
constexpr int TRACE_EASY_ITERATIONS = 6;
constexpr int TRACE_REFINEMENTS = 1;
constexpr double TRACE_FLAT_RISE = 1.0e-4;
constexpr double TRACE_SETTLED = 1.0e-2;
constexpr int TRACE_FAILURES = 1;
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
          const PathCheck c = check_path(s, last, SOLUTION_CONTROL.TCUR);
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

  // How a trace of the path ended (trace_path).
  enum class TraceEnd { Reached, Maximum, Reach, Failed, Flat, Steps, Spent, Abort };

  // The traced steps from the converged factor `base` (moved on as steps are
  // taken): the first starts `guess` above it, the cap may move `reach` in
  // all, and `failures_allowed` steps may fail. `ops` begins a step at a
  // factor (false: no step), starts it from the converged factor, and drops
  // or takes it. The ends are those of TRACE_REACH_WIDTHS, Reached being the
  // full load.
  template <class Solver, class Ops>
  TraceEnd trace_path(Solver& s, double& base, double guess, double reach, int failures_allowed, Ops& ops) {
    const double tiny = RUN_CONSTANTS.DEFLECTION_TOLERANCE;
    const double minimum = CASE_CONTROL.MIN_LOAD_INCREMENT;
    tracing_ = true;
    arc_ = 0.0;
    double travelled = 0.0;
    int refinements = 0, failures = 0;
    TraceEnd why = TraceEnd::Steps;
    for (int steps = 0; steps < TRACE_STEPS; ++steps) {
      trace_base_ = base;
      if (!ops.begin(std::min(1.0, base + guess))) {
        why = TraceEnd::Spent;
        break;
      }
      ops.start(base);
      IterationEnd end = IterationEnd::Next;
      while (end == IterationEnd::Next) end = s.iterate();
      if (end == IterationEnd::Abort) {
        why = TraceEnd::Abort;
        break;
      }
      const double rise = SOLUTION_CONTROL.TCUR - base;
      const double moved = s.step_movement();
      // A step held at the full load that moved the cap far beyond its arc
      // jumped there as a load step does, not along the path.
      if (end == IterationEnd::Converged && landing_ && moved > TRACE_LANDING_ARCS * arc_) end = IterationEnd::Failed;
      // A step not taken: back to the last converged state, and the next
      // step `share` as long.
      const auto shorten = [&](double share) {
        ops.drop();
        arc_ *= share;
        guess = std::max(share * guess, minimum);
      };
      if (end == IterationEnd::Converged && rise < -tiny) {
        // Beyond the maximum: looked for again in shorter steps.
        shorten(0.25);
        if (++refinements > TRACE_REFINEMENTS) {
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
      if (rise * s.width() < TRACE_FLAT_RISE * moved || rise < TRACE_SETTLED * minimum) {
        why = TraceEnd::Flat;
        break;
      }
      if (s.iterations() <= TRACE_EASY_ITERATIONS) {
        arc_ *= TRACE_GROWTH;
        guess *= TRACE_GROWTH;
      }
    }
    tracing_ = false;
    return why;
  }

  // Why the trace of a limit ended, for its note.
  static std::string trace_end_reason(TraceEnd end) {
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

  // The trace of the limit the stepping named, from the last converged state
  // (see TRACE_REACH_WIDTHS). False when an iteration ended the run.
  template <class Solver>
  bool trace_limit(Solver& s) {
    const auto verdict = s.hold_limit();
    write_trace_start_note(last);
    struct Ops {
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
    } ops{*this, s};
    const TraceEnd end =
        trace_path(s, last, CASE_CONTROL.MIN_LOAD_INCREMENT, TRACE_REACH_WIDTHS * s.width(), TRACE_FAILURES, ops);
    if (end == TraceEnd::Abort) return false;
    factor_ = 2.0;
    write_trace_end_note(last, trace_end_reason(end));
    if (!(last - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE)) {
      outcome = 1;
      return true;
    }
    outcome = -1;
    s.restore_limit(verdict);
    return true;
  }

  // How the check of a step against the load path ended (Unsettled: it made
  // PATH_CHECK_STEPS steps without an answer).
  enum class PathCheck { On, Off, Unsettled, Ended };
  // The check of the step from `from` to `to` that has just converged in `s`
  // (PATH_CHECK_RATIO): On when it stands (or needs no check), Off when the
  // path does not lead there, Ended when an iteration ended the run. The
  // solver comes back as the step left it.
  template <class Solver>
  PathCheck check_path(Solver& s, double from, double to) {
    if (!PATH_CHECKS || !s.path_checked()) return PathCheck::On;
    const double moved = s.step_movement();
    // The rest of the load in one step from a converged state, where the
    // path can be traced, is checked by a trace whatever it moved. From the
    // unloaded cap it is a first step as any other.
    const bool leap = leapt_ && !checking_ && from > 0.0 && s.traceable();
    if (!leap && !(to - from >= 2.0 * CASE_CONTROL.MIN_LOAD_INCREMENT && moved > PATH_CHECK_RATIO * s.predicted() &&
                   moved > PATH_CHECK_WIDTHS * s.width()))
      return PathCheck::On;
    const auto held = s.hold_step();
    PathCheck c = PathCheck::On;
    const bool outermost = !checking_;
    const auto check = [&] { return leap ? trace_across(s, from, to, moved) : walk_halves(s, from, to, held, moved); };
    if (!outermost) {
      c = check();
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
        c = check();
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
  PathCheck walk_halves(Solver& s, double from, double to, const Held& held, double moved) {
    const double middle = 0.5 * (from + to);
    s.back_to_last();
    PathCheck c = walk(s, from, middle);
    if (c == PathCheck::On) c = walk(s, middle, to);
    if (c != PathCheck::On) return c;
    return s.distance_to(held) <= PATH_AGREEMENT * moved ? PathCheck::On : PathCheck::Off;
  }
  // The rest of the load tried in one step, from `from` to the full load `to`,
  // having moved the cap by `moved`: the path is traced from the converged
  // state at `from` (trace_path, in the retry), its first step as long as the
  // leap's own first iteration predicted, for at most LEAP_TRACE_REACH times
  // that movement. On where the path rises to the full load. Off where it
  // turns back or goes flat below it (the leap passed a maximum of the path,
  // or a plateau that no load step crosses, and landed on another
  // equilibrium), where it has moved the cap that far without reaching it,
  // and where its steps fail: as with a half of a check that does not
  // converge, a path that cannot be followed does not lead there. Unsettled
  // when the check has made its PATH_CHECK_STEPS steps.
  template <class Solver>
  PathCheck trace_across(Solver& s, double from, double to, double moved) {
    const bool plain = !s.retry_mode();
    if (plain) s.set_retry_mode(true);
    s.back_to_last();
    struct Ops {
      LoadStepper& st;
      Solver& s;
      bool begin(double factor) {
        if (++st.half_steps_ > PATH_CHECK_STEPS) return false;
        SOLUTION_CONTROL.TCUR = factor;
        st.landing_ = false;
        st.applied_factor_ = 0.0;
        return true;
      }
      void start(double base) { s.start_half(base); }
      void drop() { s.back_to_last(); }
      void take(int) { s.accept_half(); }
    } ops{*this, s};
    double base = from;
    const TraceEnd end = trace_path(s, base, to - from, LEAP_TRACE_REACH * moved, TRACE_FAILURES, ops);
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
  PathCheck walk(Solver& s, double from, double to) {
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
      const PathCheck c = check_path(s, from, to);
      if (c == PathCheck::On) s.accept_half();
      return c;
    }
    return PathCheck::Off;
  }

  // No factor converged.
  bool nothing_converged() const { return step == 1 && outcome == -1; }
  // The step under way is the rest of the load tried in one step.
  bool leaping() const { return leapt_; }
  // Whether the step under way spans the path rather than following it: the
  // rest of the load tried in one step, or a half of a step being checked.
  bool spans_path() const { return leapt_ || checking_; }
  // Whether the steps go the way of the retry of a failed step.
  bool rescued() const { return rescue_; }
  // Whether the steps trace the path (trace_path: the trace of a limit, or
  // the check of the rest of the load in one step).
  bool tracing() const { return tracing_; }
  // In a traced step, iteration `iter`: du = K^-1 r on entry (n cap
  // freedoms, `n_dsp` translations first, rotations weighed by the lever
  // arm), dq = K^-1 dr/dt, the change of the increment per unit of load
  // factor, and `previous` the movement of the last converged step. The
  // first iteration sets the predictor: the arc along the tangent, in the
  // direction the path went; the later ones keep the increment normal to it.
  // Adds the change of the load factor that asks for to TCUR, and its share
  // of dq to du. The factor never passes the full load: where it would, the
  // step is iterated at the full load from there on.
  void trace_increment(int iter, int n, int n_dsp, double lever, double* du, const double* dq, const double* previous);
  // The line search took back half of the increment just applied: half of
  // the change of the factor that went with it as well.
  void cut_applied_factor() {
    if (applied_factor_ == 0.0) return;
    applied_factor_ *= 0.5;
    SOLUTION_CONTROL.TCUR -= applied_factor_;
  }

 private:
  double factor_ = 0.0;
  double first_increment_ = 0.0;
  bool rescue_ = false;
  bool leapt_ = false;  // the rest of the load was tried in one step
  int converged_in_row_ = 0;
  bool clipped_ = false;
  double failed_at_ = 2.0;  // the lowest factor that failed above the last converged one (2: none)
  bool retried_ = false;    // it was tried again from a nearer state
  double rest_failed_from_ = -1.0;  // the converged factor from which the full load last failed (-1: none)
  int attempts_ = 0;
  int halvings_ = 0;
  bool checking_ = false;  // a check against the load path is under way
  int half_steps_ = 0;     // the steps it has made
  // The trace of a limit.
  bool tracing_ = false;
  bool landing_ = false;           // the traced step is held at the full load
  double arc_ = 0.0;               // the length of a traced step's predictor (0: from its first factor)
  double applied_factor_ = 0.0;    // the change of factor of the increment last applied
  double trace_base_ = 0.0;        // the converged factor a traced step starts from
  std::array<double, 6> along_{};  // the unit direction of the traced step's predictor
};

}  // namespace torva
