// The convergence test of the cap iteration: the relative and absolute limits
// as they were, and the round-off test that lets a kind of cap movement whose
// step total is round-off beside the other's count as converged; the size of
// an out-of-balance force that the retry's line search compares; the load
// stepping on a solver whose steps converge by their factor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "group/group_solution_common.h"
#include "model/case_control.h"
#include "model/pile_tables.h"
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

TEST(LoadStepping, TheRetryGrowsTheIncrementAgainAndTakesTheRestOfTheLoadAtOnce) {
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
      // 0.5 fails three times: in its first try, in the retry, and after
      // 0.375 converged once (one in a row does not grow the increment), so
      // the increment halves again and the count starts over: 0.4375 and 0.5
      // grow it to 0.125, 0.625 and 0.75 to 0.25, the first increment, which
      // it does not pass.
      {"growth after two in a row, counted again after a failure", 0.25, 0.01, [](double) { return true; }, 0.5, 3,
       {0.25, 0.5, 0.5, 0.375, 0.5, 0.4375, 0.5, 0.625, 0.75, 1.0}, 1.0},
      // Nothing converges between 0.5 and 1: 0.75 fails, in the retry too,
      // 0.625 fails and the next increment (0.0625) is below the minimum; the
      // rest of the load in one step converges at 1.
      {"the rest at once", 0.25, 0.1, [](double t) { return t <= 0.5 || t == 1.0; }, 0.0, 0,
       {0.25, 0.5, 0.75, 0.75, 0.625, 1.0}, 1.0},
      // The same where 1 fails too: the results stand at 0.5.
      {"the rest at once fails", 0.25, 0.1, [](double t) { return t <= 0.5; }, 0.0, 0,
       {0.25, 0.5, 0.75, 0.75, 0.625, 1.0}, 0.5},
  };
  for (const Case& c : cases) {
    CASE_CONTROL.clear();
    CASE_CONTROL.MIN_LOAD_INCREMENT = c.minimum;
    CASE_CONTROL.CAP_MAX_ITERATIONS = 100;
    RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
    SOLUTION_CONTROL.clear();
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

}  // namespace
}  // namespace torva
