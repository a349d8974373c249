// The 2-D laterally loaded pile against closed-form solutions of a beam on an
// elastic (Winkler) foundation: a long pile under head displacement with the
// three head fixities, its deflected shape and moment, the axial-load effect,
// a short free-tip pile, a modulus growing with depth, and the moment-curvature
// rigidity; then soil movement, non-closure and the iteration itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

#include "llp_test_pile.h"

namespace torva {
namespace {

using namespace llp_test;  // the closed-form pile and its helpers

constexpr double kYt = 0.1;      // in



class LongElasticPile : public LlpTest {
 protected:
  // Head force and moment of the long pile (beta L = 10) with n increments.
  llp_test::Head2D solve(int n, int code, double spring = 0.0, double axial = 0.0) {
    elastic_pile(n, 10.0 / beta(), kK);
    set_head(1, code, spring);
    return solve_2d(1, kYt, 0.0, axial);
  }
};

// Hetenyi, semi-infinite beam: y = e^(-bx) (A cos bx + B sin bx), A = yt; the
// head shear is 2 EI b^3 (A + B) and the head moment 2 EI b^2 B, with B = 0
// (pinned), A (fixed) or S A / (2 EI b + S) (rotational spring S).
TEST_F(LongElasticPile, HeadForcesMatchTheSemiInfiniteBeam) {
  const double b = beta();
  const double spring = 2.0 * kEI * b;  // B = A / 2
  struct Case {
    int code;
    double spring;
    double b_over_a;
  };
  for (const Case& c : {Case{1, 0.0, 0.0}, Case{2, 0.0, 1.0}, Case{3, spring, 0.5}}) {
    const double v_exact = 2.0 * kEI * b * b * b * kYt * (1.0 + c.b_over_a);
    const double m_exact = 2.0 * kEI * b * b * kYt * c.b_over_a;
    const llp_test::Head2D h50 = solve(50, c.code, c.spring);
    const llp_test::Head2D h100 = solve(100, c.code, c.spring);
    ASSERT_EQ(h100.status, 0);
    const double bh = b * (10.0 / b) / 100.0;
    EXPECT_NEAR(h100.v, v_exact, 0.6 * bh * bh * v_exact) << c.code;
    EXPECT_NEAR(richardson(h50.v, h100.v), v_exact, 1.0e-3 * v_exact) << c.code;
    if (c.b_over_a == 0.0) {
      EXPECT_NEAR(h100.m, 0.0, 1.0e-9 * v_exact / b) << c.code;
    } else {
      EXPECT_NEAR(h100.m, m_exact, 0.6 * bh * bh * m_exact) << c.code;
      EXPECT_NEAR(richardson(h50.m, h100.m), m_exact, 1.0e-3 * m_exact) << c.code;
    }
  }
}

// A rotational spring of 0 is a pinned head; a very stiff one a fixed head.
TEST_F(LongElasticPile, SpringLimitsArePinnedAndFixed) {
  const llp_test::Head2D pinned = solve(100, 1);
  const llp_test::Head2D fixed = solve(100, 2);
  const llp_test::Head2D soft = solve(100, 3, 0.0);
  const llp_test::Head2D stiff = solve(100, 3, 1.0e20);
  EXPECT_NEAR(soft.v, pinned.v, 1.0e-9 * pinned.v);
  EXPECT_NEAR(soft.m, 0.0, 1.0e-6);
  EXPECT_NEAR(stiff.v, fixed.v, 1.0e-6 * fixed.v);
  EXPECT_NEAR(stiff.m, fixed.m, 1.0e-6 * fixed.m);
}

// The fixed head's deflected shape and moment along the pile; the moment
// changes sign at beta x = pi / 4. The stored profiles carry them.
TEST_F(LongElasticPile, FixedHeadProfilesMatchTheClosedForm) {
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head2D h = solve(100, 2);
  ASSERT_EQ(h.status, 0);
  const double b = beta();
  const double len = 10.0 / b;
  const double m0 = 2.0 * kEI * b * b * kYt;
  double zero_at = -1.0;
  for (int j = 1; j <= 101; ++j) {
    const double x = (j - 1) * len / 100.0;
    const double e = std::exp(-b * x);
    const double y = kYt * e * (std::cos(b * x) + std::sin(b * x));
    // The stored moment is EI y''.
    const double m = -m0 * e * (std::cos(b * x) - std::sin(b * x));
    EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, j + 3, 2), y, 5.0e-3 * kYt) << j;
    EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, j + 3, 9), m, 1.0e-2 * m0) << j;
    const double next = PILE_RESULTS.ALONG_PILE(1, j + 4, 9);
    if (zero_at < 0.0 && j < 101 && PILE_RESULTS.ALONG_PILE(1, j + 3, 9) * next <= 0.0) {
      const double m1 = PILE_RESULTS.ALONG_PILE(1, j + 3, 9);
      zero_at = x + (len / 100.0) * m1 / (m1 - next);
    }
  }
  EXPECT_NEAR(b * zero_at, M_PI / 4.0, 0.01);
}

// A compressive axial load P on the pinned long pile: with a^2 = b^2 - P/(4EI)
// and g^2 = b^2 + P/(4EI), y = e^(-ax) (A cos gx + B sin gx), zero moment at the
// head, and the head shear is the integral of Es y: Es A (3a^2 - g^2) / (4 a b^2).
TEST_F(LongElasticPile, CompressionLowersThePinnedHeadStiffness) {
  const double b = beta();
  const double axial = 0.4 * 4.0 * kEI * b * b;  // P / (4 EI) = 0.4 b^2
  const double a2 = b * b - axial / (4.0 * kEI);
  const double g2 = b * b + axial / (4.0 * kEI);
  const double v_exact = kEs * kYt * (3.0 * a2 - g2) / (4.0 * std::sqrt(a2) * b * b);
  const double v_free = 2.0 * kEI * b * b * b * kYt;
  ASSERT_LT(v_exact, 0.8 * v_free);
  const llp_test::Head2D h50 = solve(50, 1, 0.0, axial);
  const llp_test::Head2D h100 = solve(100, 1, 0.0, axial);
  ASSERT_EQ(h100.status, 0);
  EXPECT_NEAR(richardson(h50.v, h100.v), v_exact, 1.0e-3 * v_exact);
}

// A short pile with a free tip (beta L = 2): the closed form of the finite beam
// from its four exponential-trigonometric solutions and four end conditions.
double finite_beam_shear(double b, double len, bool fixed, double* moment) {
  using C = std::complex<double>;
  // Basis: e^(sx) cos bx and e^(sx) sin bx for s = +b, -b; derivative k of
  // e^((s + ib)x) is (s + ib)^k e^((s + ib)x).
  auto basis = [&](int f, int k, double x) {
    const C r(f < 2 ? b : -b, b);
    const C v = std::pow(r, k) * std::exp(r * x);
    return f % 2 == 0 ? v.real() : v.imag();
  };
  std::array<std::array<double, 5>, 4> a{};
  const int rows[4][2] = {{0, 0}, {fixed ? 1 : 2, 0}, {2, 1}, {3, 1}};  // derivative, end (0 head, 1 tip)
  for (int r = 0; r < 4; ++r) {
    for (int f = 0; f < 4; ++f) a[r][f] = basis(f, rows[r][0], rows[r][1] == 0 ? 0.0 : len);
    a[r][4] = r == 0 ? kYt : 0.0;
  }
  for (int c = 0; c < 4; ++c) {  // Gauss-Jordan with partial pivoting
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    std::swap(a[c], a[piv]);
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < 5; ++k) a[r][k] -= f * a[c][k];
    }
  }
  double y3 = 0.0, y2 = 0.0;
  for (int f = 0; f < 4; ++f) {
    const double coef = a[f][4] / a[f][f];
    y3 += coef * basis(f, 3, 0.0);
    y2 += coef * basis(f, 2, 0.0);
  }
  *moment = -kEI * y2;
  return kEI * y3;
}

TEST_F(LlpTest, ShortFreeTipPileMatchesTheFiniteBeam) {
  const double b = beta();
  for (const bool fixed : {false, true}) {
    double m_exact = 0.0;
    const double v_exact = finite_beam_shear(b, 2.0 / b, fixed, &m_exact);
    double v[2], m[2];
    for (int k = 0; k < 2; ++k) {
      elastic_pile(k == 0 ? 50 : 100, 2.0 / b, kK);
      set_head(1, fixed ? 2 : 1);
      const llp_test::Head2D h = solve_2d(1, kYt, 0.0);
      ASSERT_EQ(h.status, 0);
      v[k] = h.v;
      m[k] = h.m;
    }
    EXPECT_NEAR(richardson(v[0], v[1]), v_exact, 1.0e-3 * std::fabs(v_exact)) << fixed;
    if (fixed) {
      EXPECT_NEAR(richardson(m[0], m[1]), m_exact, 1.0e-3 * std::fabs(m_exact));
    }
    // A short pile is softer than a long one.
    EXPECT_LT(v[1], (fixed ? 4.0 : 2.0) * kEI * b * b * b * kYt);
  }
}

// Es = nh x: the continuum coefficients for L / T = 10, T = (EI / nh)^(1/5):
// free head y = Ay H T^3 / EI + By M T^2 / EI with Ay = 2.4292, By = 1.6194,
// fixed head y = 0.92786 H T^3 / EI.
TEST_F(LlpTest, ModulusGrowingWithDepthMatchesTheContinuumCoefficients) {
  const double nh = 2.0;  // lb/in3 of Es per inch of depth
  const double t = std::pow(kEI / nh, 0.2);
  const double len = 10.0 * t;
  auto run = [&](int n, int code) {
    // Elastic subgrade k = Es / b growing linearly from 0 at the head.
    llp_test::build_layer(12, 0.0, 2.0 * len, 0.0, nh * 2.0 * len / kB);
    py_test::build_piles(1, n, len / n, kB, 0.0, 0.0);
    llp_test::set_section(Section{});
    set_head(1, code);
    return solve_2d(1, kYt, 0.0);
  };
  const llp_test::Head2D p50 = run(50, 1), p100 = run(100, 1);
  const llp_test::Head2D f50 = run(50, 2), f100 = run(100, 2);
  ASSERT_EQ(f100.status, 0);
  const double t3 = t * t * t;
  const double h_pinned = richardson(p50.v, p100.v);
  const double h_fixed = richardson(f50.v, f100.v);
  const double m_fixed = richardson(f50.m, f100.m);
  EXPECT_NEAR(kYt * kEI / (h_pinned * t3), 2.4292, 1.0e-3 * 2.4292);
  EXPECT_NEAR(kYt * kEI / (h_fixed * t3), 0.92786, 1.0e-3 * 0.92786);
  // The fixed head's restraining moment closes the gap between the two.
  const double by = (2.4292 * h_fixed * t3 / kEI - kYt) * kEI / (std::fabs(m_fixed) * t * t);
  EXPECT_NEAR(by, 1.6194, 2.0e-3 * 1.6194);
}

// A linear moment-curvature curve of slope EI gives the elastic pile of EI,
// whatever rigidity the section itself gives.
TEST_F(LongElasticPile, LinearMomentCurvatureIsTheElasticRigidity) {
  const llp_test::Head2D elastic = solve(50, 2);
  Section stiff;
  stiff.ei = 3.0 * kEI;
  elastic_pile(50, 10.0 / beta(), kK, stiff);
  McCurveTable& t = MC_CURVE_TABLE;
  t.CURVE_COUNT(1) = 1;
  t.POINT_COUNT(1, 1) = 3;
  const double phi[] = {0.0, 1.0e-6, 1.0e-3};
  for (int q = 1; q <= 3; ++q) {
    t.MC_CURVATURE(1, 1, q) = phi[q - 1];
    t.MC_MOMENT(1, 1, q) = kEI * phi[q - 1];
  }
  SECTION_LINK_TABLE.EIZ_SET(1, 1) = 1;
  GENERAL_OPTIONS.MC_SET_COUNT = 1;
  for (int sw : {0, 1}) {
    CASE_CONTROL.EI_PREVIOUS_ITERATION_SWITCH = sw;
    const llp_test::Head2D mc = solve_2d(1, kYt, 0.0);
    ASSERT_EQ(mc.status, 0);
    EXPECT_NEAR(mc.v, elastic.v, 1.0e-7 * elastic.v) << sw;
    EXPECT_NEAR(mc.m, elastic.m, 1.0e-7 * elastic.m) << sw;
  }
}

// A pile that moves rigidly with a uniform soil movement carries no head
// force: the soil reaction and the movement load are weighed alike.
TEST_F(LlpTest, PileMovingWithTheSoilCarriesNoHeadForce) {
  elastic_pile(40, 600.0, kK);
  set_head(1, 1);
  SoilMovement& m = SOIL_MOVEMENT;
  m.SOIL_MOVE_POINT_COUNT = 2;
  m.MOVE_DEPTH(1) = -10.0;
  m.MOVE_DEPTH(2) = 2000.0;
  m.MOVE_Y(1) = m.MOVE_Y(2) = 0.5;
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head2D h = solve_2d(1, 0.5, 0.0);
  ASSERT_EQ(h.status, 0);
  EXPECT_NEAR(h.v, 0.0, 1.0e-6 * kEs * 0.5 * 600.0);
  EXPECT_NEAR(h.m, 0.0, 1.0e-3);
  for (int i = 4; i <= 44; ++i) {
    EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, i, 2), 0.5, 1.0e-9);
    EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, i, 15), 0.0, 1.0e-6);
  }
}

// The reported soil reaction is Es (y - soil movement), positive along +y,
// with and without soil movement, and its trapezoidal sum less the
// distributed load is the head force. A movement of either sign is taken
// against the deflection relative to it.
TEST_F(LlpTest, SoilReactionKeepsOneSignConvention) {
  const int n = 40;
  const double len = 600.0, h = len / n;
  for (const double move : {0.0, 0.3, -0.3}) {
    elastic_pile(n, len, kK);
    set_head(1, 2);
    SoilMovement& m = SOIL_MOVEMENT;
    m.SOIL_MOVE_POINT_COUNT = move == 0.0 ? 0 : 2;
    m.MOVE_DEPTH(1) = 0.0;
    m.MOVE_DEPTH(2) = 300.0;  // from 0.3 at the head to 0 at mid-length
    m.MOVE_Y(1) = move;
    m.MOVE_Y(2) = 0.0;
    DIST_LOAD_NODES.DL_FLAG(1) = 2;
    DIST_LOAD_NODES.DL_NODE_DEPTH(1, 1) = 0.0;
    DIST_LOAD_NODES.DL_NODE_DEPTH(1, 2) = len;
    DIST_LOAD_NODES.DL_LOAD_Y(1, 1) = DIST_LOAD_NODES.DL_LOAD_Y(1, 2) = 50.0;
    RUN_CONTROL.PASS_KIND = 1;
    const llp_test::Head2D r = solve_2d(1, 0.0, 0.0);
    ASSERT_EQ(r.status, 0);
    double sum = 0.0;
    for (int i = 4; i <= n + 4; ++i) {
      const double w = (i == 4 || i == n + 4) ? 0.5 : 1.0;
      const double y = PILE_RESULTS.ALONG_PILE(1, i, 2);
      const double x = (i - 4) * h;
      const double s = x <= 300.0 ? move * (1.0 - x / 300.0) : 0.0;
      EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, i, 15), kEs * (y - s), 1.0e-9 * kEs) << move << " " << i;
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, i, 22), 50.0);
      sum += w * (PILE_RESULTS.ALONG_PILE(1, i, 15) - 50.0) * h;
    }
    EXPECT_NEAR(r.v, sum, 1.0e-9 * std::fabs(sum)) << move;
    // The soil pushes the held pile along its movement: the head holds it back.
    if (move != 0.0) {
      EXPECT_LT(r.v * move, -1.0e-6 * std::fabs(move)) << move;
    }
  }
  SOIL_MOVEMENT.clear();
}

// One solution limit never closes: GROUP_STATUS 1, the last iterate returned,
// nothing stored. With a linear soil the solver closes after two solutions.
TEST_F(LongElasticPile, IterationLimitAndClosure) {
  RUN_CONTROL.PASS_KIND = 1;
  CASE_CONTROL.PILE_MAX_ITERATIONS = 1;
  llp_test::Head2D h = solve(40, 2);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 1);
  EXPECT_NE(h.v, 0.0);
  EXPECT_EQ(PILE_RESULTS.ALONG_PILE(1, 5, 2), 0.0);
  SOLUTION_CONTROL.GROUP_STATUS = 0;
  CASE_CONTROL.PILE_MAX_ITERATIONS = 2;
  h = solve(40, 2);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
  EXPECT_NE(PILE_RESULTS.ALONG_PILE(1, 5, 2), 0.0);
}

// A pinned head at yt = 0 under any rotation stays unloaded; a fixed head
// rotated by theta without displacement is the semi-infinite beam with A = 0,
// B = theta / b: head shear 2 EI b^2 theta, head moment 2 EI b theta.
TEST_F(LongElasticPile, HeadConditions) {
  const double b = beta();
  elastic_pile(100, 10.0 / b, kK);
  set_head(1, 1);
  const llp_test::Head2D pinned = solve_2d(1, 0.0, 0.01);
  EXPECT_NEAR(pinned.v, 0.0, 1.0e-9);
  EXPECT_NEAR(pinned.m, 0.0, 1.0e-9);
  set_head(1, 2);
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head2D fixed = solve_2d(1, 0.0, 0.01);
  ASSERT_EQ(fixed.status, 0);
  EXPECT_NEAR(fixed.v, 2.0 * kEI * b * b * 0.01, 0.01 * 2.0 * kEI * b * b * 0.01);
  EXPECT_NEAR(fixed.m, 2.0 * kEI * b * 0.01, 0.01 * 2.0 * kEI * b * 0.01);
  EXPECT_DOUBLE_EQ(PILE_RESULTS.TOP_LOCAL(1, 3), 0.01);
}

}  // namespace
}  // namespace torva
