// The embedded cap as a rigid member on elastic-subgrade springs, p = k b y
// (b the cap width), against the closed forms of a rigid member of length L
// pushed sideways and turned: the trapezoidal sums of the member are exact for
// a constant or linear reaction, so F = k b a L for a translation a and
// F = k b t L^2 / 2 for a rotation t about the top, and the moment of a
// translation about the top is k b a L^2 / 2 (the end nodes act a quarter
// increment inside the ends, which makes that sum exact too). On such springs
// the tangent and the secant stiffness of the member are one; on clay curves
// they differ by the power of the curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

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

TEST_F(CapMember, TangentAndSecantOfTheLinearSpringsAreTheirStiffness) {
  const double kb = kK * kWidth;
  Vec6 d;
  d(2) = 0.01;
  d(3) = -0.004;
  d(5) = 2.0e-4;
  using Stiffness = void (*)(Mat6&, const Vec6&, int&);
  const std::pair<const char*, Stiffness> ways[] = {{"tangent", CAP_MEMBER_STIFFNESS},
                                                    {"secant", CAP_MEMBER_SECANT_STIFFNESS}};
  for (const auto& [what, stiffness] : ways) {
    SCOPED_TRACE(what);
    Mat6 k;
    int status = 0;
    stiffness(k, d, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(k(2, 2), -kb * kThick, 1e-6 * kb * kThick);
    EXPECT_NEAR(k(3, 3), -kb * kThick, 1e-6 * kb * kThick);
    EXPECT_NEAR(k(6, 2), kb * kThick * kThick / 2.0, 1e-6 * kb * kThick * kThick);
    EXPECT_NEAR(k(1, 1), 0.0, 1e-6);
  }
}

// Soft clay: p = 0.5 pu (y / y50)^(1/3) at every node while y < 8 y50
// (y50 = 2.5 e50 b = 6 in here). The member's force is then homogeneous of
// degree 1/3 in the cap displacement d, so (Euler) its tangent gives
// K_t d = F / 3, while its secant gives K_s d = F. A Newton step on the
// tangent from d towards rest lands at -2 d; on the secant, at rest.
TEST_F(CapMember, SecantOfClayCurvesCarriesTheWholeForceAndTheTangentAThird) {
  py_test::build_soil({{1, -100.0, 1200.0, 0.03, 8.0, 0.0, 0.02, 0.5}});
  struct Row {
    const char* what;
    Vec6 d;
  };
  auto vec = [](double a2, double a3, double t5, double t6) {
    Vec6 v;
    v(2) = a2;
    v(3) = a3;
    v(5) = t5;
    v(6) = t6;
    return v;
  };
  const Row rows[] = {{"a translation", vec(0.01, 0.0, 0.0, 0.0)},
                      {"two translations", vec(0.01, -0.03, 0.0, 0.0)},
                      {"a rotation", vec(0.0, 0.0, 1.0e-4, 0.0)},
                      {"everything at once", vec(-0.002, 0.005, 3.0e-5, -1.0e-4)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Vec6 f, ks_d, kt_d;
    Mat6 ks, kt;
    int status = 0;
    CAP_MEMBER_REACTION(f, r.d, status);
    CAP_MEMBER_SECANT_STIFFNESS(ks, r.d, status);
    CAP_MEMBER_STIFFNESS(kt, r.d, status);
    ASSERT_EQ(status, 0);
    MULTIPLY_MATRIX6(ks_d, ks, r.d, 1);
    MULTIPLY_MATRIX6(kt_d, kt, r.d, 1);
    double scale = 0.0;
    for (int i = 1; i <= 6; ++i) scale = std::max(scale, std::abs(f(i)));
    ASSERT_GT(scale, 0.0);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_NEAR(ks_d(i), f(i), 1e-9 * scale) << "component " << i;
      EXPECT_NEAR(kt_d(i), f(i) / 3.0, 1e-4 * scale) << "component " << i;
    }
  }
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
