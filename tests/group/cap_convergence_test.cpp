// The convergence test of the cap iteration: the relative and absolute limits
// as they were, and the round-off test that lets a kind of cap movement whose
// step total is round-off beside the other's count as converged; the size of
// an out-of-balance force that the retry's line search compares; the load
// stepping on a solver whose steps converge by their factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "group/cap_convergence.h"
#include "group/limit_watch.h"
#include "group/load_stepper.h"
#include "group/path_check.h"
#include "group/solution_records.h"
#include "group/step_retry.h"
#include "model/case_control.h"
#include "model/pile_tables.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {
namespace {

CapNorms norms(double inc_dsp, double tot_dsp, double inc_rot, double tot_rot) {
  CapNorms n;
  n.inc_dsp = inc_dsp;
  n.tot_dsp = tot_dsp;
  n.inc_rot = inc_rot;
  n.tot_rot = tot_rot;
  n.max_dsp = inc_dsp;
  n.max_rot = inc_rot;
  n.set_errors();
  return n;
}

// n with its rotations passing as noise.
CapNorms rotation_noise(CapNorms n) {
  n.noise_rot = true;
  return n;
}

class CapConvergence : public ::testing::Test {
 protected:
  void SetUp() override {
    CASE_CONTROL.clear();
    CASE_CONTROL.CAP_TOLERANCE = 1.0e-5;
  }
  void TearDown() override { CASE_CONTROL.clear(); }
};

// The absolute limit is set far below every value here (1.0E-20), so that only
// the relative and the round-off tests decide. A lever arm of 90 in:
// the rotation 1.0E-8 rad that wanders by its own size (ErrRot about 1) on a
// settlement of 0.05 in moves a head by 9.0E-7 in, 1.8E-5 of the settlement:
// not round-off, so it must converge on its own. At 1.0E-14 rad (9.0E-13 in
// at the head, 1.8E-11 of the settlement) it is round-off.
TEST_F(CapConvergence, RoundOffBesideTheOtherKindCountsAsConverged) {
  struct Case {
    const char* what;
    CapNorms n;
    double lever;
    bool converged;
  };
  const double small = 1.0e-20;
  const Case cases[] = {
      {"both relative changes within the tolerance", norms(1e-8, 0.05, 1e-10, 1e-3), 90.0, true},
      {"a real rotation still changing", norms(1e-8, 0.05, 1e-6, 1e-3), 90.0, false},
      {"rotation round-off, wandering by its own size", norms(1e-8, 0.05, 1e-14, 1e-14), 90.0, true},
      {"a small rotation that is not round-off", norms(1e-8, 0.05, 1e-8, 1e-8), 90.0, false},
      // The limit: tot_rot * lever = 1.0E-9 * tot_dsp at a rotation of 1.0E-12.
      {"rotation just under the limit ratio", norms(1e-8, 0.09, 0.99e-12, 0.99e-12), 90.0, true},
      {"rotation just above the limit ratio", norms(1e-8, 0.09, 1.01e-12, 1.01e-12), 90.0, false},
      {"translation round-off under a pure moment", norms(1e-12, 1e-12, 1e-12, 1.7e-3), 180.0, true},
      {"a real translation still changing beside a rotation", norms(1e-6, 1e-3, 1e-12, 1.7e-3), 180.0, false},
      {"no lever arm: rotations and translations not compared", norms(1e-8, 0.05, 1e-14, 1e-14), 0.0, false},
      {"round-off rotation, translation not converged", norms(1e-4, 0.05, 1e-14, 1e-14), 90.0, false},
      // Rotations that pass as noise (settle_noise_kinds): ErrRot 2 beside a
      // settlement whose increment is 3.0E-7 / 0.0314 = 9.6E-6 of itself,
      // within the tolerance, or 3.45E-7 / 0.0314 = 1.1E-5, above it.
      {"rotation noise, translation within the tolerance", rotation_noise(norms(3e-7, 0.0314, 2e-10, 1e-10)), 90.0,
       true},
      {"rotation noise, translation creeping above the tolerance", rotation_noise(norms(3.45e-7, 0.0314, 2e-10, 1e-10)),
       90.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cap_converged(c.n, small, false, 0.0, c.lever), c.converged) << c.what;
}

// The largest distance of a head from the origin: 2-D from the head
// coordinates X and Y, 3-D from X, Y and Z.
TEST(CapLeverArm, LargestHeadDistanceFromTheOrigin) {
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 3;
  const double x[] = {36.0, 36.0, 0.0}, y[] = {-90.0, 90.0, 30.0}, z[] = {0.0, 40.0, -120.0};
  for (int i = 1; i <= 3; ++i) {
    GROUP_HEAD_COORDS.GROUP_HEAD_X(i) = x[i - 1];
    GROUP_HEAD_COORDS.GROUP_HEAD_Y(i) = y[i - 1];
    PILE_GROUP_TABLE.GROUP_X(i) = x[i - 1];
    PILE_GROUP_TABLE.GROUP_Y(i) = y[i - 1];
    PILE_GROUP_TABLE.GROUP_Z(i) = z[i - 1];
  }
  EXPECT_DOUBLE_EQ(cap_lever_arm(2), std::sqrt(36.0 * 36.0 + 90.0 * 90.0));
  EXPECT_DOUBLE_EQ(cap_lever_arm(3), std::sqrt(30.0 * 30.0 + 120.0 * 120.0));  // the third head
  PILE_GROUP_TABLE.NPILES = 0;
  EXPECT_EQ(cap_lever_arm(2), 0.0);
  clear_pile_tables();
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

TEST(CapIterateHistory, AnIterateSeenBeforeClosesACycleUnlessAMemberWouldPass) {
  const CapNorms open = norms(1.0e-7, 1.0e-3, 0.0, 0.0);
  const auto never = [](const CapNorms&) { return false; };
  struct Case {
    const char* what;
    std::vector<double> iterates;  // one freedom: the U of each iteration
    int period;                    // the period the last iterate closes
  };
  const Case cases[] = {
      {"a period of 2", {1.0, 2.0, 1.0}, 2},
      {"a period of 3", {1.0, 2.0, 3.0, 1.0}, 3},
      {"the same iterate again", {1.0, 1.0}, 1},
      {"close is not the same", {1.0, 2.0, 1.0 + 1.0e-15}, 0},
      {"beyond the eight kept", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 1.0}, 0},
  };
  for (const Case& c : cases) {
    IterateHistory<1> h;
    int period = 0;
    for (double u : c.iterates) period = h.cycle(&u, open, never);
    EXPECT_EQ(period, c.period) << c.what;
  }
  // A member of the cycle that the later test would pass ends it there: no
  // cycle to cut short.
  IterateHistory<1> h;
  const CapNorms small = norms(1.0e-9, 1.0e-3, 0.0, 0.0);
  const auto late = [](const CapNorms& n) { return n.inc_dsp <= 1.0e-8; };
  const double u[] = {1.0, 2.0, 1.0};
  const CapNorms n[] = {open, small, open};
  int period = -1;
  for (int i = 0; i < 3; ++i) period = h.cycle(&u[i], n[i], late);
  EXPECT_EQ(period, 0);
}

TEST_F(CapConvergence, AStallCountsOnlyTheKindsStillOpen) {
  // Translations within the tolerance and a rotation creeping below the
  // resolved size never stall; a translation that stays at 1.0E-3 of its
  // step for STALL_ITERATIONS iterations does.
  StallWatch settled;
  bool stalled = false;
  for (int it = 1; it <= 3 * STALL_ITERATIONS; ++it)
    stalled = stalled || settled.stalled(it, norms(5.0e-8, 1.0e-2, 1.0e-11, 1.0e-11), 1.0e-8);
  EXPECT_FALSE(stalled);
  StallWatch stuck;
  int at = 0;
  for (int it = 1; it <= 3 * STALL_ITERATIONS && at == 0; ++it)
    if (stuck.stalled(it, norms(1.0e-5, 1.0e-2, 0.0, 0.0), 1.0e-8)) at = it;
  EXPECT_EQ(at, 1 + STALL_ITERATIONS);
}

TEST_F(CapConvergence, AnIterationThatOnlyCreepsStalls) {
  // The relative increment falls by 1 % an iteration (0.7, 0.693, ...): it
  // would take some 1000 iterations to reach the tolerance of 1.0E-5, and it
  // stalls after 15. Falling by 10 % an iteration it halves every 7 and runs
  // on.
  const auto first_stall = [](double rate) {
    StallWatch w;
    double error = 0.7;
    for (int it = 1; it <= 60; ++it, error *= rate)
      if (w.stalled(it, norms(error * 1.0e-2, 1.0e-2, 0.0, 0.0), 1.0e-12)) return it;
    return 0;
  };
  EXPECT_EQ(first_stall(0.99), 1 + STALL_ITERATIONS);
  EXPECT_EQ(first_stall(0.9), 0);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// The size of an out-of-balance force for the line search: a moment counts
// as the force that makes it at the group's lever arm (M / lever), so that a
// cap of any size weighs moments and forces alike. By hand, in 2-D (vertical,
// horizontal, moment) and in 3-D (three forces, three moments).
TEST(ResidualNorm, MomentsCountAsForcesAtTheLeverArm) {
  struct Case {
    const char* what;
    std::vector<double> r;
    double lever;
    double norm;
  };
  const Case cases[] = {
      {"2-D: (3, 4) and 120 / 10", {3.0, 4.0, 120.0}, 10.0, 13.0},
      {"2-D: a moment alone", {0.0, 0.0, -600.0}, 50.0, 12.0},
      {"2-D, no lever arm: the moment as it is", {3.0, 4.0, 12.0}, 0.0, 13.0},
      {"3-D: (1, 2, 2) and (30, 0, 40) / 10", {1.0, 2.0, 2.0, 30.0, 0.0, 40.0}, 10.0, std::sqrt(9.0 + 25.0)},
      {"3-D: forces alone", {2.0, -3.0, 6.0, 0.0, 0.0, 0.0}, 90.0, 7.0},
      {"3-D: a torque over a long arm", {0.0, 0.0, 0.0, 1800.0, 0.0, 0.0}, 90.0, 20.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(residual_norm(c.r.data(), static_cast<int>(c.r.size()), c.lever), c.norm, 1.0e-12 * c.norm)
        << c.what;
}

// The stiffness along an increment, du'k du over the sum of the magnitudes
// of its terms, by hand on 3 x 3 tangents.
TEST(StiffnessAlong, TheShareOfTheWorkOfTheTangentAlongTheIncrement) {
  struct Case {
    const char* what;
    double k[3][3];
    double du[3];
    double along;
  };
  const Case cases[] = {
      {"a stiff foundation", {{2, 0, 0}, {0, 3, 0}, {0, 0, 5}}, {1, 1, 1}, 1.0},
      {"falling vertically, moving vertically: -4 + 0.25 over 4.25",
       {{-4, 0, 0}, {0, 1, 0}, {0, 0, 1}},
       {1, 0.5, 0},
       -3.75 / 4.25},
      {"falling vertically, moving sideways", {{-4, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 0}, 1.0},
      {"a coupling that moves against the movement: 1 + 1 - 2 - 2 over 6",
       {{1, 2, 0}, {2, 1, 0}, {0, 0, 1}},
       {1, -1, 0},
       -2.0 / 6.0},
      {"no increment", {{-4, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    Mat3 k;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) k(i, j) = c.k[i - 1][j - 1];
    EXPECT_NEAR(stiffness_along(k, c.du, 3), c.along, 1.0e-14) << c.what;
  }
  // Its terms are works: rotations in milliradians (the rotation 1000 times
  // larger, its stiffness 1.0E-6 times) leave it as it is.
  Mat3 rad, mrad;
  const double k[3][3] = {{-3, 0.5, 2}, {0.5, 4, -1}, {2, -1, 6}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      rad(i, j) = k[i - 1][j - 1];
      mrad(i, j) = k[i - 1][j - 1] * (i == 3 ? 1.0e-3 : 1.0) * (j == 3 ? 1.0e-3 : 1.0);
    }
  const double du_rad[3] = {0.7, -0.2, 0.05}, du_mrad[3] = {0.7, -0.2, 50.0};
  EXPECT_NEAR(stiffness_along(mrad, du_mrad, 3), stiffness_along(rad, du_rad, 3), 1.0e-12);
}

// The controls of a stepping for the tests of LoadStepper: the minimum
// increment, 100 iterations a step, and fresh solution state.
void clear_stepping(double minimum) {
  CASE_CONTROL.clear();
  CASE_CONTROL.MIN_LOAD_INCREMENT = minimum;
  CASE_CONTROL.CAP_MAX_ITERATIONS = 100;
  RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
  SOLUTION_CONTROL.clear();
}

// A solver of the load stepping whose steps converge or fail by their load
// factor: the first `fail_first` attempts at `factor` fail, and so does every
// factor `converges` refuses.
struct FakeSolver {
  bool (*converges)(double tcur);
  double factor = 0.0;
  int fail_first = 0;
  std::vector<double> tried;
  bool retry = false;
  void start_step() {}
  IterationEnd iterate() {
    const double t = SOLUTION_CONTROL.TCUR;
    tried.push_back(t);
    if (t == factor && fail_first > 0) {
      --fail_first;
      return IterationEnd::Failed;
    }
    return converges(t) ? IterationEnd::Converged : IterationEnd::Failed;
  }
  void accept_step() {}
  void reject_step() {}
  void step_ended() {}
  bool begin_rescue() { return begin_step_retry(retry); }
  int iterations() const { return 1; }
};

// The retry grows the increment again, approaches a factor that failed twice
// half way at a time, and takes the rest of the load at once.
TEST(LoadStepping, TheRetryRegrowsStepsNearsATwiceFailedFactorAndTakesTheRest) {
  struct Case {
    const char* what;
    double increment, minimum;
    bool (*converges)(double);
    double factor;
    int fail_first;
    std::vector<double> tried;  // traced by hand
    double last;
  };
  const Case cases[] = {
      // 0.5 fails, and again in the retry; halved, 0.25 and 0.5 converge, two
      // in a row: the increment doubles back to 0.5, and the next step is 1.
      {"growth", 0.5, 0.01, [](double) { return true; }, 0.5, 2, {0.5, 0.5, 0.25, 0.5, 1.0}, 1.0},
      // 0.5 fails three times: in its first try, in the retry, and tried
      // again once after 0.375 converged. Having failed from a nearer state
      // too, it is approached half way at a time (0.4375, 0.46875, 0.484375)
      // and tried again from within the minimum increment of it, where it
      // converges. Two in a row double the increment (after 0.46875, which
      // the half way step then cuts, and after 0.5, 0.5625, 0.6875, 0.9375),
      // up to the first increment, which it does not pass.
      {"growth after two in a row, counted again after a failure", 0.25, 0.01, [](double) { return true; }, 0.5, 3,
       {0.25, 0.5, 0.5, 0.375, 0.5, 0.4375, 0.46875, 0.484375, 0.5, 0.53125, 0.5625, 0.625, 0.6875, 0.8125, 0.9375,
        1.0},
       1.0},
      // Nothing converges between 0.5 and 1: 0.75 fails, in the retry too,
      // 0.625 fails and the next increment (0.0625) is below the minimum; the
      // rest of the load in one step converges at 1.
      {"the rest at once", 0.25, 0.1, [](double t) { return t <= 0.5 || t == 1.0; }, 0.0, 0,
       {0.25, 0.5, 0.75, 0.75, 0.625, 1.0}, 1.0},
      // The same where 1 fails too: the results stand at 0.5.
      {"the rest at once fails", 0.25, 0.1, [](double t) { return t <= 0.5; }, 0.0, 0,
       {0.25, 0.5, 0.75, 0.75, 0.625, 1.0}, 0.5},
      // Nothing converges from 0.7: 0.75 fails, in the retry too, and again
      // from 0.625; from 0.6875 the step goes half way to it, 0.71875, which
      // fails, a new lowest failed factor, halved to 0.703125, which fails
      // with the increment below the minimum; the rest of the load fails.
      {"a factor that failed twice is approached half way", 0.25, 0.01, [](double t) { return t < 0.7; }, 0.0, 0,
       {0.25, 0.5, 0.75, 0.75, 0.625, 0.75, 0.6875, 0.71875, 0.703125, 1.0}, 0.6875},
      // The full load fails from 0.75 and, tried again, from 0.875: the
      // stepping ends there, without the rest of the load in one step, the
      // same step it has just failed.
      {"the full load failed from the last state is not tried again", 0.25, 0.1, [](double t) { return t <= 0.9; },
       0.0, 0, {0.25, 0.5, 0.75, 1.0, 1.0, 0.875, 1.0}, 0.875},
      // The same where 0.875 fails too: the stepping ends at 0.75, from
      // which the full load has failed already.
      {"nor the full load failed from it before the halvings", 0.25, 0.1, [](double t) { return t <= 0.75; }, 0.0, 0,
       {0.25, 0.5, 0.75, 1.0, 1.0, 0.875}, 0.75},
  };
  for (const Case& c : cases) {
    clear_stepping(c.minimum);
    FakeSolver s;
    s.converges = c.converges;
    s.factor = c.factor;
    s.fail_first = c.fail_first;
    LoadStepper stepper(c.increment);
    ASSERT_TRUE(stepper.run(s)) << c.what;
    EXPECT_EQ(s.tried, c.tried) << c.what;
    EXPECT_DOUBLE_EQ(stepper.last, c.last) << c.what;
    EXPECT_TRUE(stepper.rescued()) << c.what;
  }
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}


// A foundation of one freedom u under the load factor t, for the check of a
// converged step against the load path, in three models:
// - Snaps: the reaction rises as u up to u = 0.805, falls after it (the
//   path's maximum) down to 0.38 at u = 5 and rises again beyond, as
//   0.38 + 0.124 (u - 5): a load above 0.805 has an equilibrium only on that
//   far branch, u = 5 + (t - 0.38) / 0.124. The iteration of a step from the
//   near branch reaches it when the step is at least 0.1 (it overshoots the
//   maximum) and otherwise fails; its first iteration moves by the step over
//   the tangent of its start (1).
// - Continuous: the path u = 10 t^4, whose first iteration from rest, on a
//   tangent that is infinitely stiff there, predicts no movement.
// - TwoBranches: every load has two equilibria, u = t and u = 10 t; a step
//   of at least 0.5 from rest lands on the second, any other step stays on
//   the branch it starts from. The first iteration moves by the step.
// - Unpredicted: the path u = t, whose first iteration never predicts any
//   movement, so that every step and every half is checked again.
// - PlainFailsOnTheWay: the continuous path u = 10 t^4, whose steps from a
//   loaded state fail in the plain iteration and converge in the retry.
struct PathSolver {
  enum class Model { Snaps, Continuous, TwoBranches, Unpredicted, PlainFailsOnTheWay } model = Model::Snaps;
  double uc = 0.0, tc = 0.0;  // the last converged state
  double u = 0.0, t0 = 0.0;   // the state of the step under way, and its start
  double first = 0.0;         // its first iteration's movement
  int off_path = 0;           // steps the check refused
  int halves = 0;             // steps the checks made
  bool retry = false;
  struct Held {
    double u, uc, tc, t0, first;
  };
  static double far_branch(double t) { return 5.0 + (t - 0.38) / 0.124; }
  void start_step() { t0 = tc; }
  IterationEnd iterate() {
    const double t = SOLUTION_CONTROL.TCUR;
    switch (model) {
      case Model::PlainFailsOnTheWay:
        if (!retry && t0 > 0.0) return IterationEnd::Failed;
        [[fallthrough]];
      case Model::Continuous:
        first = t0 > 0.0 ? (t - t0) * 40.0 * t0 * t0 * t0 : 0.0;
        u = 10.0 * t * t * t * t;
        return IterationEnd::Converged;
      case Model::Unpredicted:
        first = 0.0;
        u = t;
        return IterationEnd::Converged;
      case Model::TwoBranches: {
        first = t - t0;
        const bool far = uc > tc + 1.0e-12 || (tc == 0.0 && t - t0 >= 0.5);
        u = far ? 10.0 * t : t;
        return IterationEnd::Converged;
      }
      case Model::Snaps:
        break;
    }
    first = uc < 5.0 ? t - t0 : (t - t0) / 0.124;
    if (uc >= 5.0 || t <= 0.805) {
      u = uc >= 5.0 ? far_branch(t) : t;
      return IterationEnd::Converged;
    }
    if (t - t0 < 0.1) return IterationEnd::Failed;
    u = far_branch(t);
    return IterationEnd::Converged;
  }
  void accept_step() {
    uc = u;
    tc = SOLUTION_CONTROL.TCUR;
  }
  void reject_step() { u = uc; }
  void step_ended() {}
  bool begin_rescue() { return begin_step_retry(retry); }
  int iterations() const { return 1; }
  bool path_checked() const { return true; }
  // Its steps have no increment per unit of load factor to trace.
  bool traceable() const { return false; }
  bool retry_mode() const { return retry; }
  void set_retry_mode(bool on) { retry = on; }
  double step_movement() const { return std::fabs(u - uc); }
  double path_movement() const { return std::fabs(uc); }
  double predicted() const { return std::fabs(first); }
  // Piles 1 wide; 1.0E-9 in the unpredicted path, so that no movement of
  // its halves is too small to be checked.
  double width() const { return model == Model::Unpredicted ? 1.0e-9 : 1.0; }
  Held hold_step() const { return {u, uc, tc, t0, first}; }
  bool restore_step(const Held& h, double tcur) {
    u = h.u;
    uc = h.uc;
    tc = h.tc;
    t0 = h.t0;
    first = h.first;
    SOLUTION_CONTROL.TCUR = tcur;
    return true;
  }
  void back_to_last() { u = uc; }
  void start_half(double from) {
    t0 = from;
    ++halves;
  }
  void accept_half() {
    uc = u;
    tc = SOLUTION_CONTROL.TCUR;
  }
  double distance_to(const Held& h) const { return std::fabs(uc - h.u); }
  void left_path() { ++off_path; }
};

// A converged step that its halves do not reach is refused, and the limit is
// the maximum of the path.
TEST(LoadStepping, AStepTheHalvesDoNotReachIsRefusedTheLimitIsThePathsMaximum) {
  using Model = PathSolver::Model;
  struct Case {
    const char* what;
    Model model;
    double increment;
    double minimum;
    double last;   // the last converged factor, by hand
    double u;      // its state (0: u = t, the near branch)
    bool refused;  // whether the check refused a step
  };
  const Case cases[] = {
      // One step of the full load lands on the far branch (u = 10), 10
      // times what its tangent predicted: its halves reach 0.5 on the path,
      // but from there no step under 0.1 gets beyond 0.805. Refused, and the
      // stepping ends within its minimum increment below the maximum.
      {"the full load in one step", Model::Snaps, 1.0, 0.01, 0.805, 0.0, true},
      {"steps of 0.25", Model::Snaps, 0.25, 0.01, 0.805, 0.0, true},
      // Steps of 0.05 reach 0.8 and fail beyond it; the rest of the load in
      // one step from there lands on the far branch and is refused too.
      {"steps of 0.05", Model::Snaps, 0.05, 0.01, 0.805, 0.0, true},
      // A continuous path that softens: the step is checked (the tangent
      // from rest predicts nothing), its halves land where it did, and the
      // full load is reached in one step, its own state kept.
      {"a continuous path", Model::Continuous, 1.0, 0.01, 1.0, 10.0, false},
      // The full load in one step lands on the second branch (u = 10); so
      // does the half to 0.5, but its own halves stay on the first (0.5
      // against 5): refused, as is the step of 0.5 after the halving; the
      // step of 0.25 stays on the first branch, which the stepping follows
      // to the full load.
      {"two branches", Model::TwoBranches, 1.0, 0.01, 1.0, 0.0, true},
      // Every half is checked again, down to twice a minimum increment of
      // 1.0E-6 (a tree of 2^19 halves): the check stops after its
      // PATH_CHECK_STEPS steps, and the step stands as it converged.
      {"a check that would not end", Model::Unpredicted, 1.0, 1.0e-6, 1.0, 0.0, false},
      // The second half of the full load (from 0.5) fails in the plain
      // iteration; tried again in the retry, it converges where the step
      // landed: the step stands, in one step, and the plain iteration goes on.
      {"a half that needs the retry", Model::PlainFailsOnTheWay, 1.0, 0.01, 1.0, 10.0, false},
  };
  for (const Case& c : cases) {
    clear_stepping(c.minimum);
    PathSolver s;
    s.model = c.model;
    LoadStepper stepper(c.increment);
    ASSERT_TRUE(stepper.run(s)) << c.what;
    EXPECT_LE(stepper.last, c.last + 1.0e-12) << c.what;
    EXPECT_GT(stepper.last, c.last - 0.01) << c.what;
    EXPECT_LE(s.halves, PATH_CHECK_STEPS) << c.what;
    EXPECT_NEAR(s.uc, c.u > 0.0 ? c.u : stepper.last, 1.0e-12) << c.what;
    EXPECT_EQ(s.off_path > 0, c.refused) << c.what;
    if (c.model == Model::Continuous || c.model == Model::Unpredicted || c.model == Model::PlainFailsOnTheWay) {
      EXPECT_EQ(stepper.step, 2) << "one step: " << c.what;
      EXPECT_FALSE(s.retry) << "the plain iteration: " << c.what;
    }
    if (c.model == Model::Unpredicted) {
      EXPECT_EQ(s.halves, PATH_CHECK_STEPS) << c.what;
    }
  }
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}

// A foundation of one freedom u whose reaction f(u) balances the load t P,
// iterated by Newton; in a traced step the solver hands the stepper the
// increment du = r / f'(u) and the change of u per unit of load factor
// dq = P / f'(u), as the 2-D and 3-D solutions do.
struct NewtonFoundation {
  LoadStepper* stepper = nullptr;
  double u = 0.0, uc = 0.0, dus = 0.0, last_step = 0.0, first = 0.0;
  int iter = 0;
  bool retry = false;
  virtual ~NewtonFoundation() = default;
  virtual double p() const = 0;
  virtual double f(double x) const = 0;
  virtual double slope(double x) const = 0;
  // A step whose iteration cannot settle: it fails at once.
  virtual bool blocked() const { return false; }
  void start_step() {
    dus = 0.0;
    iter = 0;
  }
  IterationEnd iterate() {
    ++iter;
    if (blocked()) return IterationEnd::Failed;
    const double r = SOLUTION_CONTROL.TCUR * p() - f(u);
    if (iter > 1 && std::fabs(r) < 1.0e-12) return IterationEnd::Converged;
    const double k = slope(u);
    if (iter > 60 || k == 0.0) return IterationEnd::Failed;
    double du = r / k;
    const double dq = p() / k;
    if (stepper->tracing()) stepper->trace_increment(iter, 1, 1, 0.0, &du, &dq, &last_step);
    if (iter == 1) first = du;
    u += du;
    dus += du;
    return IterationEnd::Next;
  }
  void accept_step() {
    uc = u;
    last_step = dus;
  }
  void reject_step() { u = uc; }
  void step_ended() {}
  bool begin_rescue() { return begin_step_retry(retry); }
  int iterations() const { return iter; }
  bool traceable() const { return true; }
  int hold_limit() const { return 0; }
  void restore_limit(int) {}
  double step_movement() const { return std::fabs(dus); }
  double path_movement() const { return std::fabs(uc); }
};

// Where the stepping ends with a limit named (`named`: the sign the
// solutions' limit watch would see), the stepper traces it on. Piles 1
// wide. Three reactions:
// - Peak: f = u exp(-u), whose maximum 1/e at u = 1 is the limit: with
//   P = 0.5 the path ends at t = 2/e = 0.73576, beyond which no equilibrium
//   exists.
// - Plunge: f = 1 - exp(-u), with P = 1.2, which rises towards t = 5/6 for
//   ever: the trace stops a pile width beyond where the stepping ended.
// - Stuck: f = u, with P = 2, whose load steps fail beyond t = 0.6 (an
//   iteration that cannot settle, not a limit of the path): the trace
//   follows the path to the full load, u = 2, within a pile width... of 2.
struct TracedSolver : NewtonFoundation {
  enum class Model { Peak, Plunge, Stuck } model = Model::Peak;
  bool named = true;
  double p() const override { return model == Model::Peak ? 0.5 : model == Model::Plunge ? 1.2 : 2.0; }
  double f(double x) const override {
    return model == Model::Peak ? x * std::exp(-x) : model == Model::Plunge ? 1.0 - std::exp(-x) : x;
  }
  double slope(double x) const override {
    return model == Model::Peak ? (1.0 - x) * std::exp(-x) : model == Model::Plunge ? std::exp(-x) : 1.0;
  }
  bool blocked() const override { return model == Model::Stuck && !stepper->tracing() && SOLUTION_CONTROL.TCUR > 0.6; }
  bool limit_named() const { return named; }
  double width() const { return model == Model::Stuck ? 2.0 : 1.0; }
};

TEST(LoadStepping, ANamedLimitIsTracedToTheMaximumOfThePathWithinAPileWidth) {
  using Model = TracedSolver::Model;
  struct Case {
    const char* what;
    Model model;
    bool named;
    double low, high;  // where the last factor lies, by hand
  };
  const double peak = 2.0 / std::exp(1.0);
  const Case cases[] = {
      // Within 1.0E-4 of the maximum, never above it.
      {"a maximum", Model::Peak, true, peak - 1.0e-4, peak},
      // Within the minimum increment below 5/6, where the load steps end, and
      // never at it.
      {"a plunge", Model::Plunge, true, 5.0 / 6.0 - 0.01, 5.0 / 6.0},
      {"steps stuck on a path that goes on", Model::Stuck, true, 1.0, 1.0},
      // No sign of a limit: the stepping's own partial solution stands.
      {"no limit named", Model::Peak, false, peak - 0.02, peak},
  };
  for (const Case& c : cases)
    for (double increment : {0.05, 0.25, 1.0}) {
      clear_stepping(0.01);
      TracedSolver s;
      s.model = c.model;
      s.named = c.named;
      LoadStepper stepper(increment);
      s.stepper = &stepper;
      ASSERT_TRUE(stepper.run(s)) << c.what << " " << increment;
      EXPECT_GE(stepper.last, c.low) << c.what << " " << increment;
      EXPECT_LE(stepper.last, c.high + 1.0e-12) << c.what << " " << increment;
      // The state reported balances the factor reported.
      EXPECT_NEAR(s.f(s.uc), stepper.last * s.p(), 1.0e-9) << c.what << " " << increment;
      EXPECT_EQ(stepper.outcome, stepper.last == 1.0 ? 1 : -1) << c.what << " " << increment;
      EXPECT_FALSE(stepper.tracing()) << c.what << " " << increment;
    }
  // Without the trace, the same stepping ends where its steps did.
  LIMIT_TRACE = false;
  clear_stepping(0.01);
  TracedSolver s;
  LoadStepper stepper(0.25);
  s.stepper = &stepper;
  ASSERT_TRUE(stepper.run(s));
  EXPECT_LT(stepper.last, peak - 1.0e-4);
  LIMIT_TRACE = true;
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}

// The rest of the load tried in one step is checked by a trace of the path
// from where it started. A NewtonFoundation with the hooks of the check
// against the load path, whose
// load steps fail once they would cross a region the iteration cannot settle
// in (the halves of a check included); the leap and the traced steps iterate
// freely. Two reactions:
// - FarBranch: f = u exp(-u) + 0.002 u^3, P = 0.5: the path rises to a
//   maximum near u = 1.02 (t = 0.7399), falls, and rises again to the full
//   load on a far branch, u = 6.25, within 10 pile widths. Load steps cannot
//   cross u = 1.1; the leap lands on the far branch.
// - LongPath: f = u, P = 2, piles 0.25 wide: the path rises to the full load
//   at u = 2; load steps fail beyond t = 0.6, and the leap lands at u = 2,
//   more than a pile width from where the steps ended.
struct LeapSolver : NewtonFoundation {
  enum class Model { FarBranch, LongPath } model = Model::FarBranch;
  int refused = 0;
  bool half = false;
  double p() const override { return model == Model::FarBranch ? 0.5 : 2.0; }
  double f(double x) const override { return model == Model::FarBranch ? x * std::exp(-x) + 0.002 * x * x * x : x; }
  double slope(double x) const override {
    return model == Model::FarBranch ? (1.0 - x) * std::exp(-x) + 0.006 * x * x : 1.0;
  }
  bool blocked() const override {
    if (stepper->tracing() || (stepper->leaping() && !half)) return false;
    return model == Model::FarBranch ? u > 1.1 : SOLUTION_CONTROL.TCUR > 0.6;
  }
  void start_step() {
    NewtonFoundation::start_step();
    half = false;
  }
  bool limit_named() const { return true; }
  double width() const { return model == Model::LongPath ? 0.25 : 1.0; }
  // The hooks of the check against the load path.
  struct Held {
    double u, uc, dus, first;
    int iter;
  };
  bool path_checked() const { return true; }
  double predicted() const { return std::fabs(first); }
  Held hold_step() const { return {u, uc, dus, first, iter}; }
  bool restore_step(const Held& h, double tcur) {
    u = h.u;
    uc = h.uc;
    dus = h.dus;
    first = h.first;
    iter = h.iter;
    SOLUTION_CONTROL.TCUR = tcur;
    return true;
  }
  void back_to_last() { u = uc; }
  void start_half(double) {
    start_step();
    half = true;
  }
  bool retry_mode() const { return retry; }
  void set_retry_mode(bool on) { retry = on; }
  void accept_half() { uc = u; }
  double distance_to(const Held& h) const { return std::fabs(uc - h.u); }
  void left_path() { ++refused; }
};

// The rest of the load in one step stands only where a trace of the path
// reaches the full load.
TEST(LoadStepping, TheRestInOneStepStandsOnlyWhereATraceReachesTheFullLoad) {
  using Model = LeapSolver::Model;
  // The maximum of the far-branch path, by a fine search.
  LeapSolver far;
  double peak = 0.0;
  for (double x = 0.9; x < 1.2; x += 1.0e-6) peak = std::max(peak, far.f(x) / far.p());
  for (double increment : {0.05, 0.25, 1.0}) {
    // Landed beyond the maximum: refused, and the limit is the maximum.
    clear_stepping(0.01);
    LeapSolver s;
    LoadStepper stepper(increment);
    s.stepper = &stepper;
    ASSERT_TRUE(stepper.run(s)) << increment;
    EXPECT_EQ(stepper.outcome, -1) << increment;
    EXPECT_GT(s.refused, 0) << increment;
    // Within the minimum increment below the maximum (a traced step may
    // pass it and end on its far side), never above, and near it: not on the
    // far branch.
    EXPECT_LE(stepper.last, peak + 1.0e-9) << increment;
    EXPECT_GT(stepper.last, peak - 0.01) << increment;
    EXPECT_LT(s.uc, 2.0) << increment;
    EXPECT_NEAR(s.f(s.uc), stepper.last * s.p(), 1.0e-9) << increment;

    // A path the trace follows to the full load: the leap stands, at u = 2.
    clear_stepping(0.01);
    LeapSolver t;
    t.model = Model::LongPath;
    LoadStepper stepper2(increment);
    t.stepper = &stepper2;
    ASSERT_TRUE(stepper2.run(t)) << increment;
    EXPECT_EQ(stepper2.outcome, 1) << increment;
    EXPECT_EQ(stepper2.last, 1.0) << increment;
    EXPECT_NEAR(t.uc, 2.0, 1.0e-9) << increment;
    EXPECT_EQ(t.refused, 0) << increment;
  }
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}

// A traced step sets the load factor along with the cap increment, and the
// retry's line search takes both back together: after two cuts the cap and
// the factor stand at a quarter of the increment each. And a traced step is
// never refused as far from the path, as a load step with the same movement
// is: its constraint set that movement.
TEST(LoadStepping, ATracedStepCutsItsFactorWithItsIncrementAndIsNotRefusedAsFar) {
  clear_stepping(0.01);
  LoadStepper stepper(0.25);
  SOLUTION_CONTROL.TCUR = 0.5;  // from the unloaded cap: the arc is 0.5 * |dq| = 1
  // The out-of-balance force was 0.5 before the increment and 1 after it.
  double u = 0.0, dus = 0.0, applied = 0.0, r = 1.0, last_norm = 0.5;
  double du = 0.2;
  const double dq = 2.0, previous = 0.0;
  stepper.trace_increment(1, 1, 1, 0.0, &du, &dq, &previous);
  // The predictor moves the cap by the arc: 0.2 + dt * 2 = 1, dt = 0.4.
  EXPECT_NEAR(du, 1.0, 1.0e-12);
  EXPECT_NEAR(SOLUTION_CONTROL.TCUR, 0.9, 1.0e-12);
  u = dus = applied = du;
  int evaluations = 0;
  line_search_cuts(1, &u, &dus, &applied, &r, 0.0, 1.0, last_norm, IterationEnd::Next, [&] {
    stepper.cut_applied_factor();
    r = ++evaluations < 2 ? 1.0 : 0.1;  // larger than before until the second cut
    return IterationEnd::Next;
  });
  EXPECT_EQ(evaluations, 2);
  EXPECT_NEAR(u, 0.25, 1.0e-12);
  EXPECT_NEAR(SOLUTION_CONTROL.TCUR, 0.5 + 0.25 * 0.4, 1.0e-12);

  const auto refused = [](bool traced) {
    StepRetry<1> retry;
    retry.width = 1.0;
    retry.traced = traced;
    // From 0.5, where the cap has moved 0.1, to 0.6: a step of 20 (20 pile
    // widths, 400 times the path's movement per unit of load factor).
    retry.start_step(norms(0.0, 0.1, 0.0, 0.0), 0.0, 0.5, 0.6);
    const double at = 20.1;
    return retry.end_of_iteration(2, &at, norms(1.0e-9, 20.0, 0.0, 0.0), 0.0, 0, true, 100, 1.0e-12,
                                  [](const CapNorms&) { return false; }) == IterationEnd::Failed;
  };
  EXPECT_TRUE(refused(false));
  EXPECT_FALSE(refused(true));
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}

// A traced step of a 2-D cap (two translations, then a rotation) measures
// its increments with the rotation as a movement at the lever arm: the
// rotation's product weighs the square of the arm, 2 m here, so 4; the
// translations weigh 1. By hand, from the unloaded cap at TCUR = 0.5:
// - first iteration, dq = (2, 1, 1): |dq| = sqrt(4 + 1 + 4 * 1) = 3, so the
//   arc is 0.5 * 3 = 1.5 and the tangent's unit direction (2, 1, 1) / 3. The
//   last step moved (-1, 0, 1): against the tangent in its translations but
//   along it once its rotation counts at the arm (-2 + 0 + 4 * 1 = 2 > 0), so
//   the step goes on up the load. With du = (0.3, 0, 0.15), whose share along
//   the tangent is (0.6 + 0 + 4 * 0.15) / 3 = 0.4, the change of factor is
//   dt = (1.5 - 0.4) / 3 = 11/30: TCUR = 13/15 and du + dt dq =
//   (31/30, 11/30, 31/60), which lies on the arc.
// - second iteration, dq = (1, -1, 0.5), du = (0.1, 0.2, -0.05): along the
//   tangent dq gives (2 - 1 + 4 * 0.5) / 3 = 1 and du (0.2 + 0.2 - 0.2) / 3 =
//   1/15, so dt = -1/15: TCUR = 4/5 and the increment (1/30, 4/15, -1/12) is
//   normal to the tangent (2/30 + 4/15 - 4/12 = 0).
TEST(LoadStepping, ATracedStepWeighsTheRotationsByTheSquareOfTheLeverArm) {
  clear_stepping(0.01);
  LoadStepper stepper(0.25);
  SOLUTION_CONTROL.TCUR = 0.5;
  const double lever = 2.0;
  const double previous[3] = {-1.0, 0.0, 1.0};

  double du1[3] = {0.3, 0.0, 0.15};
  const double dq1[3] = {2.0, 1.0, 1.0};
  stepper.trace_increment(1, 3, 2, lever, du1, dq1, previous);
  EXPECT_NEAR(SOLUTION_CONTROL.TCUR, 13.0 / 15.0, 1.0e-12);
  EXPECT_NEAR(du1[0], 31.0 / 30.0, 1.0e-12);
  EXPECT_NEAR(du1[1], 11.0 / 30.0, 1.0e-12);
  EXPECT_NEAR(du1[2], 31.0 / 60.0, 1.0e-12);

  double du2[3] = {0.1, 0.2, -0.05};
  const double dq2[3] = {1.0, -1.0, 0.5};
  stepper.trace_increment(2, 3, 2, lever, du2, dq2, previous);
  EXPECT_NEAR(SOLUTION_CONTROL.TCUR, 0.8, 1.0e-12);
  EXPECT_NEAR(du2[0], 1.0 / 30.0, 1.0e-12);
  EXPECT_NEAR(du2[1], 4.0 / 15.0, 1.0e-12);
  EXPECT_NEAR(du2[2], -1.0 / 12.0, 1.0e-12);
  SOLUTION_CONTROL.clear();
  CASE_CONTROL.clear();
}

// The freedoms the cap cannot resolve against the others. A 3-D step settles
// 7.5E-4 m; a lever arm of 1 m and a cap tolerance of 1.0E-5 give the
// absolute measure 1.0E-5 m. A freedom is unresolved when its step total, as
// a movement of the heads, is at most 1/100 of the largest (here 7.5E-6 m).
// Only unresolved freedoms that chatter (increments that do not shrink) call
// for the absolute measure; shrinking ones are left to the ordinary test.
TEST(UnresolvedFreedoms, SettleOnTheCapSizeTimesTheTolerance) {
  struct Case {
    const char* what;
    std::vector<double> du, dus;  // X, Y, Z translations then rotations (3-D), or V, H, rotation (2-D)
    int n_dsp, n_rot;
    double lever;
    int iter;
    bool settled;
  };
  const double l = 1.0;
  const Case cases[] = {
      // The settlement has converged (1.3E-6 relative); the lateral
      // translations and the rotations chatter at 1E-7 around near zero.
      {"chatter of near-zero freedoms", {1e-9, 7e-8, -6e-8, 4e-8, -3e-8, 2e-8},
       {7.5e-4, 1e-7, -1e-7, 3e-8, 2e-8, -1e-8}, 3, 3, l, 4, true},
      {"before the third iteration", {1e-9, 7e-8, -6e-8, 4e-8, -3e-8, 2e-8},
       {7.5e-4, 1e-7, -1e-7, 3e-8, 2e-8, -1e-8}, 3, 3, l, 2, false},
      // The resolved settlement still changes by 1.3E-4 of itself.
      {"the resolved freedom has not settled", {1e-7, 7e-8, -6e-8, 4e-8, -3e-8, 2e-8},
       {7.5e-4, 1e-7, -1e-7, 3e-8, 2e-8, -1e-8}, 3, 3, l, 4, false},
      // An unresolved freedom whose increment moves the heads by 2E-5 m.
      {"an unresolved increment above the measure", {1e-9, 2e-5, 0, 0, 0, 0}, {7.5e-4, 1e-7, 0, 0, 0, 0}, 3, 3, l, 4,
       false},
      // Every freedom moves: the ordinary test alone decides.
      {"nothing unresolved", {1e-9, 1e-9, 1e-9, 1e-9, 1e-9, 1e-9}, {7.5e-4, 5e-4, 2e-4, 1e-4, 2e-4, 3e-4}, 3, 3, l, 4,
       false},
      // A rotation of 5E-6 rad is unresolved at a lever arm of 1 m (5E-6 m)
      // but not at 10 m (5E-5 m against 7.5E-6 m), where it has to settle
      // relative to itself.
      {"the lever arm makes a rotation unresolved", {1e-9, 0, 0, 2e-7, 0, 0}, {7.5e-4, 0, 0, 5e-6, 0, 0}, 3, 3, l, 4,
       true},
      {"the lever arm makes a rotation resolved", {1e-9, 0, 0, 2e-7, 0, 0}, {7.5e-4, 0, 0, 5e-6, 0, 0}, 3, 3, 10.0, 4,
       false},
      {"no lever arm", {1e-9, 0, 0, 0, 0, 0}, {7.5e-4, 1e-9, 0, 0, 0, 0}, 3, 3, 0.0, 4, false},
      // A freedom at round-off (2E-20 beside 7.5E-4) wanders whatever the
      // iteration does: it is no chatter, and the ordinary test decides.
      {"round-off that wanders", {1e-9, 3e-20, 0, 0, 0, 0}, {7.5e-4, 2e-20, 0, 0, 0, 0}, 3, 3, l, 4, false},
      // 2-D: vertical, horizontal, rotation.
      {"2-D rotation chatter beside a settlement", {1e-10, 0, 3e-8}, {2e-3, 0, 1e-8}, 2, 1, l, 5, true},
  };
  for (const Case& c : cases) {
    // The increments before: the same size (a chatter), or four times as
    // large (converging as the other freedoms do).
    for (const double before : {1.0, 4.0}) {
      std::vector<double> previous = c.du;
      for (double& v : previous) v *= -before;
      const bool chatter = before == 1.0;
      EXPECT_EQ(settle_unresolved(c.du.data(), previous.data(), c.dus.data(), c.n_dsp, c.n_rot, c.lever, 1.0e-5,
                                  c.iter),
                c.settled && chatter)
          << c.what << (chatter ? ", chattering" : ", shrinking");
    }
  }
  // A step whose unresolved freedoms have settled has converged, though the
  // relative change of the rotations is above 1.
  CASE_CONTROL.clear();
  CASE_CONTROL.CAP_TOLERANCE = 1.0e-5;
  CapNorms n = norms(1e-9, 7.5e-4, 5e-8, 3e-8);
  EXPECT_FALSE(cap_converged(n, 1.0e-20, false, 0.0, l));
  n.unresolved_settled = true;
  EXPECT_TRUE(cap_converged(n, 1.0e-20, false, 0.0, l));
  CASE_CONTROL.clear();
}

// The kinds of cap movement whose total is noise. A 3-D step settles 0.0314
// in; a lever arm of 100 in and a cap tolerance of 1.0E-5 give the absolute
// measure 1.0E-3 in at the heads. A freedom is unresolved when its total,
// as a movement of the heads, is at most 1/100 of the largest (3.14E-4 in);
// round-off lies below 1.0E-9 of it (3.14E-11 in). Each case is one
// iteration, with the chatter its step had seen before.
TEST(NoiseKinds, AKindWhoseTotalIsNoisePassesOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<double> du, dus;  // X, Y, Z translations then rotations (3-D), or V, H, rotation (2-D)
    double before;                // the increments before: -before x du (1 a chatter, 4 shrinking, -1 growing)
    double lever;
    int iter;
    bool rotations_chattered;   // earlier in the step
    bool noise_dsp, noise_rot;  // the translations, the rotations pass as noise
  };
  const double l = 100.0;
  // One case a row, or two:
  // clang-format off
  const Case cases[] = {
      // Rotations of 1E-10 rad (1E-8 in at the heads) whose increments swing
      // by their own size: they pass, whatever the settlement does (it is
      // left to its own test).
      {"rotation noise that chatters",
       {3e-7, 0, 0, 2e-10, -1e-10, 0}, {0.0314, 0, 0, 1e-10, 5e-11, 0}, 1.0, l, 4, false, false, true},
      // Shrinking to a quarter: settling as Newton settles, left to the
      // relative test; unless the step has seen it chatter already.
      {"rotation noise that shrinks",
       {3e-7, 0, 0, 2e-10, -1e-10, 0}, {0.0314, 0, 0, 1e-10, 5e-11, 0}, 4.0, l, 4, false, false, false},
      {"rotation noise that chattered earlier in the step",
       {3e-7, 0, 0, 2e-10, -1e-10, 0}, {0.0314, 0, 0, 1e-10, 5e-11, 0}, 4.0, l, 4, true, false, true},
      {"before the third iteration",
       {3e-7, 0, 0, 2e-10, -1e-10, 0}, {0.0314, 0, 0, 1e-10, 5e-11, 0}, 1.0, l, 2, false, false, false},
      // A rotation under a moment, 5E-6 rad (5E-4 in at the heads, above
      // 3.14E-4 in): resolved, it keeps its relative test, chatter or not.
      {"a small rotation under a moment",
       {3e-7, 0, 0, 2e-7, 0, 0}, {0.0314, 0, 0, 5e-6, 0, 0}, 1.0, l, 4, true, false, false},
      // 2E-6 rad (2E-4 in at the heads) is below the floor, but its
      // increment of 6E-7 rad, as large as the one before, is under half of
      // it: a rotation that grows with the step, not one that swings.
      {"a small rotation that grows with the step",
       {3e-7, 0, 0, 6e-7, 0, 0}, {0.0314, 0, 0, 2e-6, 0, 0}, -1.0, l, 4, false, false, false},
      // 1E-6 rad of total (1E-4 in) is noise, but an increment of 2E-5 rad
      // moves the heads by 2E-3 in, beyond the measure.
      {"a noise rotation whose increment moves the heads too far",
       {3e-7, 0, 0, 2e-5, 0, 0}, {0.0314, 0, 0, 1e-6, 0, 0}, 1.0, l, 4, false, false, false},
      // Round-off (1E-20 rad) wanders whatever the iteration does: it is no
      // chatter (the round-off test passes it).
      {"round-off rotations",
       {3e-7, 0, 0, 1e-20, 0, 0}, {0.0314, 0, 0, 1e-20, 0, 0}, 1.0, l, 4, false, false, false},
      // A pure moment turns the cap by 1.7E-3 rad (0.17 in at the heads): its
      // translations of 1E-7 in chatter and pass.
      {"translation noise under a pure moment",
       {5e-8, -3e-8, 0, 1e-9, 0, 0}, {1e-7, 2e-8, 0, 1.7e-3, 0, 0}, 1.0, l, 4, false, true, false},
      {"no lever arm",
       {3e-7, 0, 0, 2e-10, -1e-10, 0}, {0.0314, 0, 0, 1e-10, 5e-11, 0}, 1.0, 0.0, 4, false, false, false},
      // 2-D: a rotation of 1E-8 rad beside a settlement of 2E-3 m, lever arm
      // 1 m (floor 2E-5 m, measure 1E-5 m); the horizontal translation is
      // nil, but the vertical one resolves the translations' kind.
      {"2-D rotation chatter beside a settlement",
       {1e-10, 0, 3e-8}, {2e-3, 0, 1e-8}, 1.0, 1.0, 5, false, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    const int n_dsp = c.du.size() == 6 ? 3 : 2;
    const int n_rot = static_cast<int>(c.du.size()) - n_dsp;
    std::vector<double> previous = c.du;
    for (double& v : previous) v *= -c.before;
    bool chattered[2] = {false, c.rotations_chattered};
    bool noise[2] = {true, true};
    settle_noise_kinds(c.du.data(), previous.data(), c.dus.data(), n_dsp, n_rot, c.lever, 1.0e-5, c.iter, chattered,
                       noise);
    EXPECT_EQ(noise[0], c.noise_dsp) << c.what << ": translations";
    EXPECT_EQ(noise[1], c.noise_rot) << c.what << ": rotations";
  }
}

// The step's retry carries the chatter of a kind from one iteration to the
// next, forgets it at the start of a step, and leaves the cuts of the line
// search to the other kind once a kind passes as noise: the settlement of
// 0.0314 in, 1.1E-5 from settled, no longer takes cuts because of
// rotations that swing by their own size.
TEST(NoiseKinds, TheRetryCarriesTheChatterAndCutsOnTheOtherKind) {
  CASE_CONTROL.clear();
  CASE_CONTROL.CAP_TOLERANCE = 1.0e-5;
  StepRetry<6> retry;
  retry.on = true;
  const double lever = 100.0;
  const auto iterate = [&](int iter, const std::vector<double>& du, std::vector<double>& dus) {
    for (std::size_t i = 0; i < 6; ++i) dus[i] += du[i];
    CapNorms n = norms(std::fabs(du[0]), std::fabs(dus[0]), std::hypot(du[3], du[4]), std::hypot(dus[3], dus[4]));
    retry.unresolved_settled(n, du.data(), dus.data(), 3, lever, CASE_CONTROL.CAP_TOLERANCE, iter);
    retry.end_of_iteration(iter, dus.data(), n, lever, 0, false, 100, 1.0e-12, [](const CapNorms&) { return false; });
    return n;
  };
  retry.start_step(norms(0.0, 0.0, 0.0, 0.0), lever, 0.0, 1.0);
  std::vector<double> dus(6, 0.0);
  iterate(1, {0.03, 0, 0, 1e-10, 0, 0}, dus);
  iterate(2, {1.4e-3, 0, 0, -2e-10, 1e-10, 0}, dus);
  CapNorms n = iterate(3, {3.45e-7, 0, 0, 2e-10, -1e-10, 0}, dus);  // the rotations chatter
  EXPECT_TRUE(n.noise_rot);
  EXPECT_FALSE(n.noise_dsp);
  EXPECT_NEAR(retry.last_error, 3.45e-7 / dus[0], 1.0e-12) << "the settlement's relative change alone";
  EXPECT_FALSE(line_search_cuts_apply(retry.last_error));
  n = iterate(4, {3.4e-7, 0, 0, -5e-11, 2e-11, 0}, dus);  // shrinking now, chattered before
  EXPECT_TRUE(n.noise_rot);
  // A new step has seen no chatter: a rotation that shrinks keeps its
  // relative test, and its relative change (0.19) asks for cuts.
  retry.start_step(norms(0.0, dus[0], 0.0, 0.0), lever, 1.0, 2.0);
  std::fill(dus.begin(), dus.end(), 0.0);
  iterate(1, {0.03, 0, 0, 4e-10, -2e-10, 0}, dus);
  iterate(2, {1.4e-3, 0, 0, -2e-10, 1e-10, 0}, dus);
  n = iterate(3, {3.45e-7, 0, 0, 5e-11, -2e-11, 0}, dus);
  EXPECT_FALSE(n.noise_rot);
  EXPECT_TRUE(line_search_cuts_apply(retry.last_error));
  CASE_CONTROL.clear();
}

// The watch on the steps for a foundation at its limit, fed as the solutions
// feed it: a converged path, then the failed attempts beyond it.
class LimitWatchPath : public ::testing::Test {
 protected:
  // Steps of 0.25 that converge with the cap movements `moved` (cumulative).
  void path(const std::vector<double>& moved) {
    double last = 0.0, before = 0.0;
    for (double m : moved) {
      w.start_step(before, last, last + 0.25);
      w.iteration(1, movement(m - before), 0.0, 0);
      w.step_ended(true);
      last += 0.25;
      before = m;
    }
    last_ = last;
    moved_ = before;
  }
  // A failed attempt to `tcur` whose first iteration predicts `predicted`
  // and whose second meets the stiffness `along` along its increment.
  void failed(double tcur, double predicted, bool singular, int failures, bool cycled, double along = 1.0) {
    w.start_step(moved_, last_, tcur);
    w.iteration(1, movement(predicted), 0.0, 0);
    CapNorms second = movement(predicted);
    second.along = along;
    w.iteration(2, second, 0.0, 0);
    if (cycled) w.cycled();
    w.step_ended(false, singular, failures);
  }
  static CapNorms movement(double m) {
    CapNorms n;
    n.tot_dsp = m;
    return n;
  }
  LimitWatch w;
  double last_ = 0.0, moved_ = 0.0;
};

// A singular tangent on held curves, a cycle, or a singular tangent after a
// softening path is the limit.
TEST_F(LimitWatchPath, SingularOnHeldCurvesCycleOrSingularAfterSofteningIsTheLimit) {
  struct Case {
    const char* what;
    std::vector<double> moved;
    bool singular;
    int failures;
    bool cycled;
    bool at_limit, held, cycle;
    bool spent = false;
    double along = 1.0;  // the failed attempt's stiffness along its increment
  };
  // Movements per 0.25 of load: 0.01 each (no softening), or 0.01, 0.01,
  // 0.03 (the last step three times as flexible as the first).
  const Case cases[] = {
      {"singular with piles held at their curve ends", {0.01, 0.02, 0.03}, true, 2, false, true, true, false},
      {"singular with no pile held: a solver's failure", {0.01, 0.02, 0.03}, true, 0, false, false, false, false},
      {"singular after a softening path", {0.01, 0.02, 0.05}, true, 0, false, true, false, false, true},
      {"singular with piles held, after a softening path", {0.01, 0.02, 0.05}, true, 2, false, true, true, false},
      {"a cycle after a softening path", {0.01, 0.02, 0.05}, false, 0, true, true, false, true},
      {"a cycle on a path that did not soften", {0.01, 0.02, 0.03}, false, 0, true, false, false, false},
      {"a failure that is neither", {0.01, 0.02, 0.05}, false, 3, false, false, false, false},
      {"nothing converged", {}, true, 2, true, false, false, false},
      // The iteration of the failed attempt meets the foundation softening
      // (piles on the flat top of their load-settlement curves): the path
      // reached its maximum, however stiff it was before.
      {"a cycle meeting the foundation softening", {0.01, 0.02, 0.03}, false, 0, true, true, false, true, false, -0.8},
      {"singular after meeting the foundation softening", {0.01, 0.02, 0.03}, true, 0, false, true, false, false, true,
       -0.8},
      {"softening met, the step failing otherwise", {0.01, 0.02, 0.03}, false, 0, false, false, false, false, false,
       -0.8},
      {"a cycle with the stiffness along it just below 0", {0.01, 0.02, 0.03}, false, 0, true, false, false, false,
       false, -0.1},
      {"softening met, nothing converged", {}, true, 0, true, false, false, false, false, -0.8},
  };
  for (const Case& c : cases) {
    w = LimitWatch();
    path(c.moved);
    // A small prediction: no run-away and no collapse of the tangent.
    failed(last_ + 0.125, 0.001, c.singular, c.failures, c.cycled, c.along);
    const LimitVerdict v = w.verdict(0);
    EXPECT_EQ(v.at_limit, c.at_limit) << c.what;
    EXPECT_EQ(v.held, c.held) << c.what;
    EXPECT_EQ(v.cycled, c.cycle) << c.what;
    EXPECT_EQ(v.spent, c.spent) << c.what;
    EXPECT_FALSE(v.ran_away) << c.what;
  }
}

// Two more endings of a path: a failed step in which a pile's solution did
// not close, after a softening path (the piles moved where their soil no
// longer holds them); and steps beyond the last converged state that
// converge only far from the path and are taken as failed (the path has a
// maximum there, and the equilibrium beyond it lies on another branch).
TEST_F(LimitWatchPath, APileNotClosingAfterSofteningOrOnlyAFarEquilibriumIsTheLimit) {
  struct Case {
    const char* what;
    std::vector<double> moved;
    bool unclosed, far;
    bool at_limit;
  };
  const Case cases[] = {
      {"a pile that does not close after a softening path", {0.01, 0.02, 0.05}, true, false, true},
      {"a pile that does not close on a path that did not soften", {0.01, 0.02, 0.03}, true, false, false},
      {"only a far equilibrium beyond the last converged state", {0.01, 0.02, 0.03}, false, true, true},
      {"a pile that does not close, nothing converged", {}, true, false, false},
      {"a far equilibrium, nothing converged", {}, false, true, false},
  };
  for (const Case& c : cases) {
    w = LimitWatch();
    path(c.moved);
    w.start_step(moved_, last_, last_ + 0.125);
    w.iteration(1, movement(0.001), 0.0, 0);
    if (c.far) w.left_path();
    w.step_ended(false, false, 0, false, c.unclosed);
    const LimitVerdict v = w.verdict(0);
    EXPECT_EQ(v.at_limit, c.at_limit) << c.what;
    EXPECT_EQ(v.unclosed, c.at_limit && c.unclosed) << c.what;
    EXPECT_EQ(v.far, c.at_limit && c.far) << c.what;
    EXPECT_FALSE(v.ran_away || v.held || v.cycled || v.spent) << c.what;
  }
  // An attempt that converged far away ran far beyond its first prediction,
  // yet it found an equilibrium: its sign is the far one. The same movement
  // in an attempt that did not converge is a run-away.
  for (const bool converged_far : {true, false}) {
    w = LimitWatch();
    path({0.01, 0.02, 0.03});
    w.start_step(moved_, last_, last_ + 0.125);
    w.iteration(1, movement(0.001), 0.0, 0);
    w.iteration(2, movement(5.0), 0.0, 0);
    if (converged_far) w.left_path();
    w.step_ended(false);
    const LimitVerdict v = w.verdict(0);
    EXPECT_TRUE(v.at_limit) << converged_far;
    EXPECT_EQ(v.far, converged_far);
    EXPECT_EQ(v.ran_away, !converged_far);
  }
  // The rest of the load tried in one step adds neither sign.
  w = LimitWatch();
  path({0.01, 0.02, 0.05});
  w.start_step(moved_, last_, 1.0);
  w.iteration(1, movement(0.001), 0.0, 0);
  w.left_path();
  w.step_ended(false, false, 0, true, true);
  EXPECT_FALSE(w.verdict(0).at_limit);
}

// The verdict is the foundation's alone: an attempt in which a pile's axial
// load transfer did not match its settlement at U iterated on the force of
// a walk at another settlement. Its run-away and the softening along its
// own increments are the piles' numbers and no sign of a limit; its cycle,
// its singular tangent and its pile that does not close are one only where
// the match was searched for on the piles' own walks and the converged path
// before it softened (the last step at least twice the first per unit of
// load), as for any attempt: a foundation at its limit whose piles plunge
// across the settlement.
TEST_F(LimitWatchPath, AnAttemptOnSettlementsNotMatchedNamesALimitOnlyAfterASofteningPath) {
  const std::vector<double> soft = {0.01, 0.02, 0.05};   // the last step 3 times the first
  const std::vector<double> stiff = {0.01, 0.02, 0.03};  // every step alike
  struct Case {
    const char* what;
    const std::vector<double>* moved;
    bool singular, cycled, unclosed;
    double largest;  // the attempt's largest movement (0.001 predicted)
    double along;    // the stiffness along its second increment
    bool matched_limit, unmatched_limit;
  };
  const Case cases[] = {
      {"a cycle after softening", &soft, false, true, false, 0.001, 1.0, true, true},
      {"a singular tangent after softening", &soft, true, false, false, 0.001, 1.0, true, true},
      {"a pile not closing after softening", &soft, false, false, true, 0.001, 1.0, true, true},
      {"a cycle on a stiff path", &stiff, false, true, false, 0.001, 1.0, false, false},
      {"a singular tangent on a stiff path", &stiff, true, false, false, 0.001, 1.0, false, false},
      {"a run-away after softening", &soft, false, false, false, 0.5, 1.0, true, false},
      {"a run-away on a stiff path", &stiff, false, false, false, 0.5, 1.0, true, false},
      {"a cycle softening along its increment", &stiff, false, true, false, 0.001, -1.0, true, false},
  };
  for (const Case& c : cases) {
    for (const bool unmatched : {false, true}) {
      w = LimitWatch();
      path(*c.moved);
      w.start_step(moved_, last_, last_ + 0.125);
      w.iteration(1, movement(0.001), 0.0, 0);
      if (unmatched) w.settlement_unmatched(true);
      CapNorms second = movement(c.largest);
      second.along = c.along;
      w.iteration(2, second, 0.0, 0);
      if (c.cycled) w.cycled();
      w.step_ended(false, c.singular, 0, false, c.unclosed);
      EXPECT_EQ(w.verdict(0).at_limit, unmatched ? c.unmatched_limit : c.matched_limit)
          << c.what << (unmatched ? ", settlements not matched" : "");
    }
  }
  // Settlements not matched without the search on the piles' own walks (the
  // plain iteration: the table the match starts from may hold none) leave
  // even a cycle after a softening path a numerical failure.
  w = LimitWatch();
  path(soft);
  w.start_step(moved_, last_, last_ + 0.125);
  w.iteration(1, movement(0.001), 0.0, 0);
  w.settlement_unmatched(true);
  w.settlement_unmatched(false);
  w.iteration(2, movement(0.001), 0.0, 0);
  w.cycled();
  w.step_ended(false, true, 0);
  EXPECT_FALSE(w.verdict(0).at_limit);
  // The rest of the load in one step adds no sign, settlements matched or not.
  w = LimitWatch();
  path(soft);
  w.start_step(moved_, last_, 1.0);
  w.iteration(1, movement(0.001), 0.0, 0);
  w.settlement_unmatched(true);
  w.cycled();
  w.step_ended(false, false, 0, true);
  EXPECT_FALSE(w.verdict(0).at_limit);
  // A cycle that named the limit before an attempt on settlements not
  // matched still names it.
  w = LimitWatch();
  path({0.01, 0.02, 0.05});
  failed(last_ + 0.125, 0.001, false, 0, true);
  w.start_step(moved_, last_, last_ + 0.0625);
  w.iteration(1, movement(0.001), 0.0, 0);
  w.settlement_unmatched(false);
  w.step_ended(false, true, 0);
  EXPECT_TRUE(w.verdict(0).cycled);
  // A step that converges with a settlement not matched at some iterate is
  // a converged step as any other, and the next attempt is watched afresh.
  w = LimitWatch();
  path({0.01, 0.02});
  w.start_step(moved_, last_, last_ + 0.25);
  w.iteration(1, movement(0.03), 0.0, 0);
  w.settlement_unmatched(false);
  w.step_ended(true);
  last_ += 0.25;
  moved_ = 0.05;
  failed(last_ + 0.125, 0.001, false, 0, true);
  EXPECT_TRUE(w.verdict(0).cycled);
}

// A converged step far from the path: more than 10 times its own first
// prediction and more than 10 times the path's movement per unit of load.
TEST_F(LimitWatchPath, AStepThatLandsFarFromThePathIsNotAccepted) {
  path({0.01, 0.02, 0.03});  // 0.04 per unit of load factor, to 0.75
  w.start_step(moved_, last_, 1.0);
  w.iteration(1, movement(0.012), 0.0, 0);
  const double width = 0.1;
  EXPECT_FALSE(w.far_branch(0.02, width)) << "on the path, a little softer";
  EXPECT_FALSE(w.far_branch(0.1, width)) << "within 10 times the path's movement per unit of load";
  EXPECT_TRUE(w.far_branch(3.0, width)) << "30 pile widths away";
  // A step whose tangent already predicted a large movement (near a limit)
  // is measured by the pile width alone: 0.5 (5 widths) stays, 2.0 does not.
  w.start_step(moved_, last_, 1.0);
  w.iteration(1, movement(0.4), 0.0, 0);
  EXPECT_FALSE(w.far_branch(0.5, width));
  EXPECT_TRUE(w.far_branch(2.0, width));
  // From the unloaded cap, the step's own prediction and the pile width
  // measure it: 0.3 is 60 times the prediction but 3 widths, a soil stiff at
  // zero movement and soft beyond.
  LimitWatch first;
  first.start_step(0.0, 0.0, 1.0);
  first.iteration(1, movement(0.005), 0.0, 0);
  EXPECT_FALSE(first.far_branch(0.3, width));
  EXPECT_TRUE(first.far_branch(1.2, width));
  EXPECT_FALSE(first.far_branch(1.2, 0.0)) << "no width to measure by";
}

// A cap tolerance of 1.0E-5 and piles solved to 1.0E-5 x 1/100 = 1.0E-7.
class PileResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    CASE_CONTROL.clear();
    SOLUTION_CONTROL.clear();
    CASE_CONTROL.CAP_TOLERANCE = 1.0e-5;
    CASE_CONTROL.PILE_TOLERANCE = 1.0e-5;
    SOLUTION_CONTROL.TOLERANCE_FACTOR = 0.01;
  }
  void TearDown() override {
    CASE_CONTROL.clear();
    SOLUTION_CONTROL.clear();
  }
};

// A retried step that stalls at the noise of the pile reactions is taken as
// converged: its increments below the tolerance the piles are solved to
// (1.0E-7), the rotations' times the lever arm (2 m here).
TEST_F(PileResolution, AStallWithinWhatThePilesResolveIsAccepted) {
  struct Case {
    const char* what;
    CapNorms n;
    bool accepted;
  };
  const Case cases[] = {
      {"settlement chatter of 4.3E-8 on 2.65E-3", norms(4.3e-8, 2.65e-3, 1e-15, 1e-15), true},
      {"and a rotation of 4.0E-8 rad (8.0E-8 at the heads)", norms(4.3e-8, 2.65e-3, 4e-8, 3e-8), true},
      {"a rotation of 1.0E-7 rad (2.0E-7 at the heads)", norms(4.3e-8, 2.65e-3, 1e-7, 3e-8), false},
      {"a settlement still changing by 4.0E-6", norms(4e-6, 2.65e-3, 1e-15, 1e-15), false},
  };
  for (const Case& c : cases) EXPECT_EQ(within_pile_resolution(c.n, 2.0), c.accepted) << c.what;
  SOLUTION_CONTROL.TOLERANCE_FACTOR = 1.0;
  EXPECT_TRUE(within_pile_resolution(norms(4e-6, 2.65e-3, 1e-15, 1e-15), 2.0)) << "piles solved to 1.0E-5";
  CASE_CONTROL.PILE_TOLERANCE = 0.0;
  EXPECT_FALSE(within_pile_resolution(norms(0.0, 2.65e-3, 0.0, 1e-15), 2.0)) << "no pile tolerance to measure by";
}

// The chatter of a 2-D cap at rest on stiff clay: increments of 1.0E-6 in
// on a settlement of 0.0102 in, and of 5.0E-8 rad on a rotation of 1.2E-5
// rad with a lever arm of 60 in (3.0E-6 in at the heads). The piles are
// solved to 1.0E-7 in, finer than that; the tangent's translation step of
// 1.0E-5 in is not.
TEST_F(PileResolution, AStallWithinTheStepOfATangentByDifferencesIsAccepted) {
  const CapNorms chatter = norms(1.0e-6, 1.02e-2, 5.0e-8, 1.2e-5);
  EXPECT_FALSE(within_pile_resolution(chatter, 60.0)) << "beyond what the piles resolve";
  EXPECT_TRUE(within_pile_resolution(chatter, 60.0, 1.0e-5)) << "within the tangent's step";
  EXPECT_FALSE(within_pile_resolution(norms(1.0e-6, 1.02e-2, 5.0e-7, 1.2e-5), 60.0, 1.0e-5))
      << "a rotation that moves the heads by 3.0E-5 in";
  EXPECT_FALSE(within_pile_resolution(norms(2.0e-5, 1.02e-2, 5.0e-8, 1.2e-5), 60.0, 1.0e-5))
      << "a settlement still changing by 2.0E-5 in";
}

// The rest of the load tried in one step spans the whole rest of the path:
// its failure, however far it runs away, is no sign of where the path ends.
TEST_F(LimitWatchPath, AFailedLeapToTheFullLoadIsNoSignOfTheLimit) {
  path({0.01, 0.02});
  failed(0.5625, 0.001, false, 0, false);  // a small step that fails quietly
  w.start_step(moved_, last_, 1.0);
  w.iteration(1, movement(0.01), 0.0, 0);
  w.iteration(2, movement(5.0), 0.0, 0);  // runs away to 500 times its prediction
  w.step_ended(false, true, 2, true);
  const LimitVerdict v = w.verdict(0);
  EXPECT_FALSE(v.at_limit);
  // The same run-away in a step of the path is the limit.
  w = LimitWatch();
  path({0.01, 0.02});
  w.start_step(moved_, last_, 0.5625);
  w.iteration(1, movement(0.001), 0.0, 0);
  w.iteration(2, movement(0.5), 0.0, 0);
  w.step_ended(false);
  EXPECT_TRUE(w.verdict(0).ran_away);
}

// The width that measures a far branch: the widest section of the pile
// groups' property sets, not the cap member's set of an embedded cap, which
// is as wide as the cap.
TEST(LargestPileWidth, TheSectionsOfThePileGroupsOnly) {
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 2;
  PILE_GROUP_TABLE.GROUP_PROP(1) = 1;
  PILE_GROUP_TABLE.GROUP_PROP(2) = 2;
  PILE_PROPERTY_SETS.NUM_SECTIONS(1) = 2;
  PILE_SECTION_TABLE.TOP(1, 1).DIAM = 20.0;
  PILE_SECTION_TABLE.BOTTOM(1, 2).DIAM = 24.0;  // a widening lower section
  PILE_PROPERTY_SETS.NUM_SECTIONS(2) = 1;
  PILE_SECTION_TABLE.TOP(2, 1).DIAM = 18.0;
  PILE_PROPERTY_SETS.NUM_SECTIONS(3) = 1;  // a set no group uses: the cap member
  PILE_SECTION_TABLE.TOP(3, 1).DIAM = 144.0;
  EXPECT_DOUBLE_EQ(largest_pile_width(), 24.0);
  PILE_GROUP_TABLE.NPILES = 0;
  EXPECT_DOUBLE_EQ(largest_pile_width(), 0.0);
  clear_pile_tables();
}

// The retry's line search on one freedom whose out-of-balance force grows
// along any part of the Newton increment (|r| = 1 + |u|, the increment +1
// each iteration): each search cuts the increment 8 times to 1/256 of it and
// still finds the force larger, so the step ends at the third such search
// (iteration 4) instead of stalling at iteration 16. Not in a step that
// spans the path (the rest of the load in one step, a half of a check), nor
// where the cuts do reduce the force (|r| = 1 / (1 + u)), nor without the
// switch.
TEST_F(CapConvergence, AStepWhoseLineSearchesFindNoWayDownEndsEarly) {
  struct Model {
    double u = 0.0, dus = 0.0, applied = 0.0, r = 0.0;
    bool uphill = true;
    void evaluate() { r = uphill ? 1.0 + std::fabs(u) : 1.0 / (1.0 + u); }
  };
  const auto failed_at = [](bool uphill, bool spans_path) {
    StepRetry<1> retry;
    retry.on = true;
    retry.spans_path = spans_path;
    retry.start_step(norms(0.0, 0.0, 0.0, 0.0), 1.0, 0.5, 0.6);
    Model m;
    m.uphill = uphill;
    for (int iter = 1; iter <= 40; ++iter) {
      m.evaluate();
      const auto cuts = [&](IterationEnd end) {
        return line_search_cuts(1, &m.u, &m.dus, &m.applied, &m.r, 1.0, retry.last_error, retry.last_norm, end, [&] {
          m.evaluate();
          return IterationEnd::Next;
        });
      };
      if (retry.settle(iter, IterationEnd::Next, &m.r, 1.0, cuts) != IterationEnd::Next) return -iter;
      m.applied = 1.0;
      m.u += m.applied;
      m.dus += m.applied;
      const CapNorms n = norms(1.0, 1.0, 0.0, 0.0);  // a relative increment that stays at 1
      const IterationEnd end =
          retry.end_of_iteration(iter, &m.u, n, 1.0, 0, false, 100, 1.0e-12, [](const CapNorms&) { return false; });
      if (end == IterationEnd::Failed) return iter;
      if (end != IterationEnd::Next) return -iter;
    }
    return 0;
  };
  EXPECT_EQ(failed_at(true, false), 1 + FRUITLESS_SEARCHES);
  EXPECT_EQ(failed_at(true, true), 1 + STALL_ITERATIONS) << "a step that spans the path";
  EXPECT_EQ(failed_at(false, false), 1 + STALL_ITERATIONS) << "cuts that reduce the force";
  FRUITLESS_SEARCH_ENDS = false;
  EXPECT_EQ(failed_at(true, false), 1 + STALL_ITERATIONS) << "without the switch";
  FRUITLESS_SEARCH_ENDS = true;
}

}  // namespace
}  // namespace torva
