// Where a limit is named: the watch on the steps of a solution that tells a
// stepping ended short of the full load because the foundation is at its
// limit (its stiffness along the load collapsed, piles held at the ends of
// their curves, a softening path that cycles, turns singular or leaves piles
// unclosed, equilibrium only far from the path) from a solver that gave up,
// and names the pile groups at their limit.
#pragma once

#include <vector>

#include "group/cap_convergence.h"

namespace torva {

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
// The verdict is the foundation's alone: a failed attempt in which a pile's
// axial load transfer did not match its settlement at U (GROUP_STATUS 4,
// settlement_unmatched) iterated on reactions that are not the
// foundation's, the force of a walk at the wrong settlement. Its cycle, its
// stall, its run-away and its singular tangent are those of the pile's
// numbers: it is a numerical failure, retried as any failed step is (the
// retry searches for the match on the pile's own walk), and on a path that
// did not soften it adds no sign of a limit; the signs of the attempts
// before it stand. Where the match was searched for on the piles' own walks
// and the converged path before it softened (softened), piles that match
// no settlement are those of a foundation at its limit, whose walk jumps
// across the settlement as they plunge: its cycle or stall, its singular
// tangent and its pile that does not close count as for any attempt; its
// run-away, its piles held and the softening along its own increments do
// not. Without the search the table the match starts from can hold none at
// a finer pile tolerance, and the attempt stays a numerical failure.
// A failed step's largest movement over what its first iteration predicted,
// beyond which it ran away.
constexpr double RUNAWAY_FACTOR = 10.0;
// A step's predicted movement per unit of load factor over the path's (the
// secant over the tangent stiffness), beyond which the stiffness collapsed.
constexpr double STIFFNESS_DROP = 10.0;
// The last converged step's movement per unit of load factor over the first
// step's, from which the path has softened.
constexpr double SOFTENING_FACTOR = 2.0;
// The relative stiffness along an increment (stiffness_along) below whose
// negative the iteration meets the foundation softening.
constexpr double SOFTENING_SHARE = 0.25;
// A converged step's movement per unit of load factor over the path's (from
// the unloaded cap: over its first iteration's prediction), beyond which it
// left the path.
constexpr double FAR_BRANCH_FACTOR = 10.0;
// The movement of one step, in largest pile widths, up to which no step
// counts as far from the path.
constexpr double FAR_BRANCH_WIDTHS = 10.0;

// The largest width or diameter of a section of the pile groups' property
// sets, in internal units (0 without piles or sections).
double largest_pile_width();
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
    step_unmatched_ = false;
    step_unsearched_ = false;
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
  // A pile's axial load transfer did not match its settlement at the U of
  // an iteration of the step under way (GROUP_STATUS 4): should the step
  // fail, it failed on the piles' numbers, not the foundation's, unless the
  // match was `searched` for on the pile's own walk
  // (SOLUTION_CONTROL.SETTLEMENT_SEARCH) at every such iteration and the
  // converged path before softened: a walk that jumps across the settlement
  // is a pile that plunges.
  void settlement_unmatched(bool searched) {
    step_unmatched_ = true;
    if (!searched) step_unsearched_ = true;
  }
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
  // The attempt under way met a settlement not matched at its U; at one of
  // them without the search on the pile's own walk.
  bool step_unmatched_ = false, step_unsearched_ = false;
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

// The note that a converged step left the load path (LimitWatch::far_branch).
void write_far_branch_note();

}  // namespace torva
