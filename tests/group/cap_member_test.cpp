// The embedded cap as a rigid member on elastic-subgrade springs, p = k b y
// (b the cap width), against the closed forms of a rigid member of length L
// pushed sideways and turned: the trapezoidal sums of the member are exact for
// a constant or linear reaction, so F = k b a L for a translation a and
// F = k b t L^2 / 2 for a rotation t about the top, and the moment of a
// translation about the top is k b a L^2 / 2 (the end nodes act a quarter
// increment inside the ends, which makes that sum exact too).
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"
#include "group/cap_member.h"
#include "soil/py_test_pile.h"

namespace torva {
namespace {

constexpr double kK = 100.0;      // lb/in3
constexpr double kWidth = 120.0;  // in
constexpr double kThick = 48.0;   // in
constexpr int kIncrements = 8;    // h = 6 in

class CapMember : public py_test::PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
    // The ground 100 in above the pile heads, so that the whole member (from
    // 48 in above the heads down to them) stands in the soil.
    py_test::build_soil({{12, -100.0, 1200.0, 0.03, 0.0, kK, 0.0, 0.0}});
    py_test::build_piles(1, 60, 12.0, 24.0);
    PILE_CAP_DATA.CAP_THICKNESS = kThick;
    PILE_CAP_DATA.CAP_WIDTH = kWidth;
    EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD = 1;
    EMBEDDED_CAP_MEMBER.CAP_MEMBER_INCREMENTS = kIncrements;
    PileGroupTable& t = PILE_GROUP_TABLE;
    const int m = t.NPILES + 1;
    t.GROUP_X(m) = -kThick;
    GROUP_HEAD_COORDS.GROUP_HEAD_X(m) = -kThick;
    t.GROUP_GROUND(m) = -100.0 + kThick;
    t.GROUP_PILE_COUNT(m) = 1.0;
    t.GROUP_BETA(m) = HALF_PI;
    PREPARE_CAP_MEMBER();
  }
};

TEST_F(CapMember, PushedSidewaysAndTurnedAboutItsTop) {
  const double kb = kK * kWidth;
  const double a = 0.02;
  Vec6 top, f;
  int status = 0;
  top(2) = a;
  CAP_MEMBER_FORCES(f, top, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(f(2), -kb * a * kThick, 1e-9 * kb * a * kThick);
  // About Z at the top: the resultant acts L / 2 below it.
  EXPECT_NEAR(f(6), -kb * a * kThick * kThick / 2.0, 1e-9 * kb * a * kThick * kThick);
  // Nothing else but the round-off of the member's direction cosines.
  EXPECT_NEAR(f(1), 0.0, 1e-12 * kb * a * kThick);
  EXPECT_NEAR(f(3), 0.0, 1e-12 * kb * a * kThick);

  // At the cap origin, 48 in below the member top: the resultant acts 24 in
  // above the origin.
  Vec6 d;
  d(2) = a;
  CAP_MEMBER_REACTION(f, d, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(f(2), -kb * a * kThick, 1e-9 * kb * a * kThick);
  EXPECT_NEAR(f(6), kb * a * kThick * kThick / 2.0, 1e-9 * kb * a * kThick * kThick);

  // A rotation t about Y at the top moves node j by -j h t along Z.
  const double t = 1.0e-3;
  Vec6 turned;
  turned(5) = t;
  CAP_MEMBER_FORCES(f, turned, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(f(3), kb * t * kThick * kThick / 2.0, 1e-9 * kb * t * kThick * kThick);
  // Its moment by the rule: weights h/2, h, ..., h/2 at the arms h/4, h, 2h,
  // ..., (n - 1) h, (n - 0.25) h.
  const double h = kThick / kIncrements;
  double sum = 0.0;
  for (int j = 0; j <= kIncrements; ++j) {
    const double w = (j == 0 || j == kIncrements) ? h / 2.0 : h;
    const double arm = j == 0 ? h / 4.0 : (j == kIncrements ? (kIncrements - 0.25) * h : j * h);
    sum += w * (j * h) * arm;
  }
  EXPECT_NEAR(f(5), -kb * t * sum, 1e-9 * kb * t * sum);
}

TEST_F(CapMember, TangentOfTheLinearSpringsIsTheirStiffness) {
  const double kb = kK * kWidth;
  Vec6 d;
  d(2) = 0.01;
  d(3) = -0.004;
  Mat6 k;
  int status = 0;
  CAP_MEMBER_STIFFNESS(k, d, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(k(2, 2), -kb * kThick, 1e-6 * kb * kThick);
  EXPECT_NEAR(k(3, 3), -kb * kThick, 1e-6 * kb * kThick);
  EXPECT_NEAR(k(6, 2), kb * kThick * kThick / 2.0, 1e-6 * kb * kThick * kThick);
  EXPECT_NEAR(k(1, 1), 0.0, 1e-6);
}

TEST_F(CapMember, MemberBelowTheDeepestLayerEndsTheRun) {
  py_test::build_soil({{12, -100.0, -20.0, 0.03, 0.0, kK, 0.0, 0.0}});
  Vec6 top, f;
  top(2) = 0.01;
  int status = 0;
  CAP_MEMBER_FORCES(f, top, status);
  EXPECT_EQ(status, 3);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(f(i), 0.0);
}

}  // namespace
}  // namespace torva
