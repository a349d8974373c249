// Where the iteration of a load step is decided: the norms of an iteration's
// increment and of the step's total, the tests that say the cap has
// converged (relative change, absolute floors, round-off of one kind of
// movement beside the other, freedoms the cap cannot resolve, a stall within
// what the piles resolve), the size of an out-of-balance force and the
// foundation's stiffness along an increment.
#pragma once

#include <cmath>
#include <initializer_list>

#include "model/case_control.h"

namespace torva {

// How one iteration of a load step ended.
enum class IterationEnd { Next, Converged, Failed, Abort };

// The norms of one iteration's increment du and of the step's total dUs.
struct CapNorms {
  double inc_dsp = 0.0, inc_rot = 0.0;  // |du| of the translations, of the rotations
  double tot_dsp = 0.0, tot_rot = 0.0;  // |dUs|
  double max_dsp = 0.0, max_rot = 0.0;  // the largest component of du
  double err_dsp = 0.0, err_rot = 0.0;  // inc / tot (inc when tot is 0)
  // The test of the freedoms the cap cannot resolve (settle_unresolved).
  bool unresolved_settled = false;
  // The translations, the rotations pass as noise (settle_noise_kinds).
  bool noise_dsp = false, noise_rot = false;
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
// One kind's total head movement over the other's, at or below which it is
// round-off.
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
// A freedom's total head movement over the step's largest, at or below which
// the cap does not resolve it.
constexpr double UNRESOLVED_RATIO = 1.0e-2;
// An unresolved freedom's increment over its increment before, above which it
// chatters rather than settles.
constexpr double UNRESOLVED_SHRINK = 0.5;
// The first iteration of a step at which its unresolved freedoms are tested.
constexpr int UNRESOLVED_FIRST_ITERATION = 3;
bool settle_unresolved(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                       double tolerance, int iter);

// A kind of cap movement (the translations, or the rotations) whose step
// total is noise beside the other kind's: every freedom of the kind is
// unresolved (UNRESOLVED_RATIO, measured as settle_unresolved measures it:
// as a movement of the pile heads against the step's largest), and from
// UNRESOLVED_FIRST_ITERATION on the kind has chattered in the step (the norm
// of its increment, above round-off, more than UNRESOLVED_SHRINK times the
// one before and more than NOISE_SWING times its total: it swings by its own
// size, as the relative change of such a kind does for ever, a rotation of
// 1.0E-10 rad beside a settlement of 0.03 in). Such a kind passes on its own
// when every increment of it moves the heads by at most the cap tolerance
// times the lever arm (the absolute measure of settle_unresolved), whatever
// the other kind does: the step converges as soon as the other kind passes
// its own test, instead of needing both in one iteration. A kind small but
// resolved (a rotation under a moment, a translation under a pure moment)
// has a total above UNRESOLVED_RATIO of the largest, or increments that
// shrink or grow with the step without swinging by its own size, and keeps
// its relative test. `chattered` (translations, rotations) carries from one
// iteration of a step to the next whether each kind has chattered (false at
// the start of a step); `noise` tells for each kind whether it passes as
// noise. Nothing passes without a lever arm or tolerance to measure by.
// A kind's increment over its step total (norms of the kind), above which it
// swings by its own size.
constexpr double NOISE_SWING = 0.5;
void settle_noise_kinds(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                        double tolerance, int iter, bool chattered[2], bool noise[2]);

// Whether translations and rotations have both converged: relative change
// within CAP_TOLERANCE, an increment or total at most `small`, once `late` at
// most `small_late`, or (ALT_TOL_SWITCH 1) the largest component within the
// alternative tolerances. Besides, with a lever arm above 0, a kind whose step
// total is round-off beside the other's (ROUNDOFF_RATIO) has converged: the
// rotation of a symmetric group under a symmetric load, the translation of
// one under a pure moment, whose increment over total never settles. A kind
// that passes as noise (n.noise_dsp, n.noise_rot) has converged. And a step
// whose unresolved freedoms have settled (n.unresolved_settled) has
// converged.
bool cap_converged(const CapNorms& n, double small, bool late, double small_late, double lever);

// False, with a warning on the results and runtime files, when the cap
// increment of an iteration (or a norm of the increment or of the step's
// total, which overflow when the iteration runs away) holds a value that is
// not a finite number: the step then fails as one that did not converge, so
// that no NaN or infinity reaches the cap displacement or a report.
bool cap_increment_is_finite(std::initializer_list<double> du);

// The size of an out-of-balance force: its forces, and its moments over the
// group's lever arm (1 when it is 0), in one Euclidean norm; n components,
// the moments the last n / 2 (a 2-D cap: vertical force, horizontal force,
// moment; a 3-D cap: three forces, three moments).
double residual_norm(const double* r, int n, double lever);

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

}  // namespace torva
