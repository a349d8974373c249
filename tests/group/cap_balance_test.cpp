// The balance of the cap: the size of an out-of-balance force and moment
// against the load, and the search for balance about the last increment on
// springs whose slope is infinite at no movement (the cube-root start of a
// clay p-y curve), where no Newton increment settles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "group/cap_balance.h"
#include "model/case_control.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"

namespace torva {
namespace {

class CapBalance : public ::testing::Test {
 protected:
  void SetUp() override {
    CASE_CONTROL.clear();
    CASE_CONTROL.CAP_TOLERANCE = 1.0e-5;
  }
  void TearDown() override { CASE_CONTROL.clear(); }
};

struct MeasureCase {
  const char* what;
  int n;
  std::array<double, 6> load, r;
  double lever;
  double force, moment;  // expected, relative
};

// Worked by hand: the forces against the largest applied force (or, without
// one, the largest moment over the lever arm), the moments against the larger
// of the largest applied moment and that force times the lever arm.
TEST_F(CapBalance, TheResidualIsMeasuredAgainstTheLoadInForcesAndMoments) {
  const MeasureCase cases[] = {
      {"2-D vertical load, a sideways force", 3, {100, 0, 0}, {0, 1.0e-3, 0}, 2.0, 1.0e-5, 0.0},
      {"2-D vertical load, a moment: against V times the lever arm", 3, {100, 0, 0}, {0, 0, 2.0e-3}, 2.0, 0.0, 1.0e-5},
      {"2-D overturning moment larger than V times the lever arm", 3, {100, 10, 1000}, {-1, 0, 5}, 2.0, 1.0e-2,
       5.0e-3},
      {"3-D torque alone: the forces against T over the lever arm", 6, {0, 0, 0, 50, 0, 0}, {0, 0.1, 0, 0, 0, 0.5}, 5.0,
       1.0e-2, 1.0e-2},
      {"3-D without a lever arm: moments against the force times 1", 6, {10, 0, 0, 0, 0, 0}, {0, 0, 0, 0.1, 0, 0}, 0.0,
       0.0, 1.0e-2},
  };
  for (const MeasureCase& c : cases) {
    const BalanceMeasure m = balance_of(c.r.data(), c.load.data(), c.n, c.lever);
    EXPECT_TRUE(m.measured) << c.what;
    EXPECT_NEAR(m.force, c.force, 1.0e-12) << c.what;
    EXPECT_NEAR(m.moment, c.moment, 1.0e-12) << c.what;
  }
  // A load of zero measures nothing: its state is in balance whatever stands.
  const double zero[3] = {0, 0, 0}, r[3] = {1, 1, 1};
  const BalanceMeasure none = balance_of(r, zero, 3, 1.0);
  EXPECT_FALSE(none.measured);
  EXPECT_TRUE(none.within(1.0e-5));
  // A residual that is not a number is never in balance.
  const double load[3] = {100, 0, 0}, nan_r[3] = {0, std::nan(""), 0};
  EXPECT_FALSE(balance_of(nan_r, load, 3, 1.0).within(1.0e-5));
  // The tolerance is the cap tolerance, not below its floor.
  EXPECT_EQ(balance_tolerance(), 1.0e-5);
  CASE_CONTROL.CAP_TOLERANCE = 0.0;
  EXPECT_EQ(balance_tolerance(), BALANCE_TOLERANCE_FLOOR);
}

// Two cap freedoms (a sideways movement and a turn) on springs whose force
// grows as the cube root of the movement from their own rest positions, 1E-12
// and -3E-12 (so no point of the segment between two mirrored iterates
// balances both), under a vertical load of 1000 that they do not carry. The
// last increment swung from (-7.8E-10, 7.7E-10) to (7.8E-10, -7.7E-10): the
// two-cycle of a Newton iteration whose tangent is flatter than the curves
// at rest. Both must end within 1E-5 of the load: forces against 1000,
// moments against 1000 times the lever arm of 2.
TEST_F(CapBalance, TheSearchFindsTheBalanceOfSpringsWithAnInfiniteSlopeAtRest) {
  constexpr int N = 3;  // a 2-D cap: vertical, sideways, turn
  const double load[N] = {1000, 0, 0};
  const double lever = 2.0;
  int evaluations = 0;
  const auto residual = [&](const double* u, double* r) {
    r[0] = 0.0;  // the vertical freedom is in balance
    r[1] = -6.0 * std::cbrt((u[1] - 1.0e-12) / 7.8e-10);
    r[2] = -0.33 * std::cbrt((u[2] + 3.0e-12) / 7.7e-10) - 0.5 * r[1];  // coupled to the sideways force
  };
  const auto at = [&](const double* u, double* r, BalanceMeasure& m) {
    ++evaluations;
    residual(u, r);
    m = balance_of(r, load, N, lever);
    return m.within(balance_tolerance()) ? BalanceAt::Balanced : BalanceAt::Unbalanced;
  };
  const double start[N] = {1.0e-3, -7.8e-10, 7.7e-10};
  const double d[N] = {0.0, 1.56e-9, -1.54e-9};
  double end[N], r_start[N], r_end[N];
  for (int i = 0; i < N; ++i) end[i] = start[i] + d[i];
  residual(start, r_start);
  residual(end, r_end);
  const BalanceMeasure m_end = balance_of(r_end, load, N, lever);
  ASSERT_FALSE(m_end.within(1.0e-5)) << "the end of the swing is out of balance";

  std::array<double, N> u{};
  BalanceMeasure m;
  EXPECT_EQ(search_balance<N>(start, d, r_start, r_end, m_end, at, u, m), BalanceAt::Balanced);
  double r[N];
  residual(u.data(), r);
  EXPECT_LE(std::fabs(r[1]), 1.0e-5 * 1000);
  EXPECT_LE(std::fabs(r[2]), 1.0e-5 * 1000 * lever);
  EXPECT_EQ(u[0], start[0]);
  EXPECT_LE(evaluations, BALANCE_SEARCH_EVALUATIONS);
}

// An increment that does not reach the balance (both ends on one side, and
// the freedom's span about them holds none) ends Unbalanced within the cap on
// evaluations, at the best state it saw.
TEST_F(CapBalance, WithoutABracketTheSearchEndsAtTheBestStateItSaw) {
  constexpr int N = 3;
  const double load[N] = {1000, 0, 0};
  int evaluations = 0;
  const auto residual = [](const double* u, double* r) {
    r[0] = 0.0;
    r[1] = -6.0 * std::cbrt((u[1] - 1.0e-6) / 7.8e-10);  // rests far beyond the increment's reach
    r[2] = 0.0;
  };
  const auto at = [&](const double* u, double* r, BalanceMeasure& m) {
    ++evaluations;
    residual(u, r);
    m = balance_of(r, load, N, 1.0);
    return m.within(balance_tolerance()) ? BalanceAt::Balanced : BalanceAt::Unbalanced;
  };
  const double start[N] = {0.0, 0.0, 0.0}, d[N] = {0.0, 1.0e-9, 0.0};
  double end[N] = {0.0, 1.0e-9, 0.0}, r_start[N], r_end[N];
  residual(start, r_start);
  residual(end, r_end);
  const BalanceMeasure m_end = balance_of(r_end, load, N, 1.0);
  std::array<double, N> u{};
  BalanceMeasure m;
  EXPECT_EQ(search_balance<N>(start, d, r_start, r_end, m_end, at, u, m), BalanceAt::Unbalanced);
  EXPECT_LE(evaluations, BALANCE_SEARCH_EVALUATIONS);
  EXPECT_LE(m.worst(), m_end.worst());
  EXPECT_GE(u[1], end[1]) << "the best state lies towards the balance";
}

// A state whose balance is never found: a step at the full load iterates on
// (and fails beyond its iteration limit), a step below it is taken from the
// best state found, as the start of the next step, and so is a half of the
// check of a step against the load path; a state in balance
// converges at once wherever it lies; a case defined at a point and a traced
// step below the full load are not tested.
TEST_F(CapBalance, OnlyAStepAtTheFullLoadMustFindItsBalance) {
  CASE_CONTROL.CAP_MAX_ITERATIONS = 10;
  const auto never = [](const Vec3& u, Vec3& r, BalanceMeasure& m) {
    r.clear();
    r(2) = 1.0 + u(2);  // a sideways force that nothing along the increment removes
    const double load[3] = {100, 0, 0};
    m = balance_of(&r(1), load, 3, 1.0);
    return BalanceAt::Unbalanced;
  };
  const auto always = [](const Vec3&, Vec3& r, BalanceMeasure& m) {
    r.clear();
    m = BalanceMeasure{};
    return BalanceAt::Balanced;
  };
  struct Row {
    const char* what;
    double tcur;
    bool point_case, tracing, checking;
    int iter;
    bool balanced;
    IterationEnd expected;
  };
  const Row rows[] = {
      {"full load, out of balance", 1.0, false, false, false, 3, false, IterationEnd::Next},
      {"full load, beyond the limit", 1.0, false, false, false, 11, false, IterationEnd::Failed},
      {"below the full load: the start of the next step", 0.5, false, false, false, 3, false, IterationEnd::Converged},
      {"full load, in balance", 1.0, false, false, false, 3, true, IterationEnd::Converged},
      {"a case defined at a point", 1.0, true, false, false, 3, false, IterationEnd::Converged},
      {"a traced step below the full load", 0.5, false, true, false, 3, false, IterationEnd::Converged},
      {"a traced step held at the full load", 1.0, false, true, false, 3, false, IterationEnd::Next},
      {"a half of the check of a step at the full load", 1.0, false, false, true, 3, false, IterationEnd::Converged},
  };
  for (const Row& row : rows) {
    SOLUTION_CONTROL.TCUR = row.tcur;
    Vec3 u, dus, applied, evaluated, r_start;
    u(2) = 1.0e-3;
    applied(2) = 1.0e-3;
    r_start(2) = 1.0;
    const BalanceTest test = balance_test(row.point_case, row.tracing, row.checking, row.iter);
    const IterationEnd end = row.balanced ? balance_holds<3>(u, dus, applied, evaluated, r_start, test, always)
                                          : balance_holds<3>(u, dus, applied, evaluated, r_start, test, never);
    EXPECT_EQ(end, row.expected) << row.what;
  }
  SOLUTION_CONTROL.clear();
}

}  // namespace
}  // namespace torva
