// Equivalent depth of a soft-clay layer (code 1, c = 5 lb/in2) under a
// stiffer soft-clay layer with the input J (code 13, c = 20 lb/in2), against a
// hand calculation; its use in the deeper layer's curve; its dependence on the
// loading type; the layers that keep their true depth; the coefficients read
// against z/b.
//
// Both layers: gamma' = 60/1728 lb/in3, b = 24 in, nodes every 12 in from the
// ground at X = 0. The upper layer supplies
//   F = h sum pu1(z) over its nodes below the ground, pu1 = c1 b (3 + gamma z / c1 + J z / b)
// (0.72 of it under cyclic loading), and the lower layer's resistance from the
// surface down to z is a z^2 + q z with a = 0.25 c + 0.5 gamma b,
// q = 3 c b, up to zr = 6 c b / (0.5 c + gamma b) = 216 in, where it is
// Fr = (a zr + q) zr, and 9 c b per unit depth beyond (Fr and 9 c b times 0.72
// under cyclic loading). The equivalent depth solves a z^2 + q z = F, or is
// zr + (F - Fr) / (9 c b).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "py_test_pile.h"
#include "soil/py_equivalent_depth.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::node_at;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::solve_pile;

constexpr double kGamma = 60.0 / 1728.0;
constexpr double kB = 24.0;
constexpr double kC1 = 20.0;
constexpr double kC2 = 5.0;
constexpr double kH = 12.0;

// F of an upper layer reaching from the ground to `bottom`, by hand.
double upper_integral(double bottom, double factor) {
  double f = 0.0;
  for (double z = kH; z < bottom; z += kH)
    f += kH * factor * std::min(kC1 * kB * (3.0 + kGamma * z / kC1 + 0.5 * z / kB), 9.0 * kC1 * kB);
  return f;
}

// The equivalent depth of the lower layer for F, by hand.
double hand_equivalent_depth(double F, double factor) {
  const double a = 0.25 * kC2 + 0.5 * kGamma * kB;
  const double q = 3.0 * kC2 * kB;
  const double zr = 6.0 * kC2 * kB / (0.5 * kC2 + kGamma * kB);
  const double fr = factor * (a * zr + q) * zr;
  if (F > fr) return zr + (F - fr) / (factor * 9.0 * kC2 * kB);
  return (std::sqrt(q * q + 4.0 * a * F) - q) / (2.0 * a);
}

// The equivalent depth of a stiff clay with free water (code 2) of strength
// c and average strength ca for F, static, by the published walk: 40 steps
// of zr / 40 up to zr = (11 c - 2 ca) b / (gamma b + 2.83 ca), step i adding
// dz f ((gamma b + 2.83 ca) zi + 2 ca b) with f = 1.225 A_s^0.5 - 0.411 -
// 0.75 A_s at zi, interpolated in the first step whose sum exceeds F, and
// beyond zr at 11 c f b per unit depth (the f of the last step).
double free_water_depth(double F, double c, double ca) {
  const double slope = kGamma * kB + 2.83 * ca;
  const double zr = (11.0 * c - 2.0 * ca) * kB / slope;
  const double dz = zr / 40.0;
  double sum = 0.0, f = 0.0;
  for (int i = 1; i <= 40; ++i) {
    const double zi = i * dz;
    const double as = py_test::stiff_clay_as(zi / kB);
    f = 1.225 * std::sqrt(as) - 0.411 - 0.75 * as;
    const double step = dz * f * (slope * zi + 2.0 * ca * kB);
    if (sum + step > F) return zi - dz * (sum + step - F) / step;
    sum += step;
  }
  return zr + (F - sum) / (11.0 * c * f * kB);
}

class EquivalentDepth : public PyTest {
 protected:
  void build(double boundary, int upper_type = 13, int lower_type = 1) {
    build_soil({{upper_type, 0.0, boundary, kGamma, kC1, 0.0, 0.01, 0.5},
                {lower_type, boundary, 1200.0, kGamma, kC2, 0.0, 0.01, 0.0}});
    build_piles(1, 60, kH, kB);
  }
  double stored() const { return PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(1, 2); }
};

TEST_F(EquivalentDepth, MatchesTheHandCalculation) {
  struct Case {
    double boundary;
    double depth;  // by hand, to four digits
  };
  // A thin upper layer: F = 12 (1570 + 1700 + 1830 + 1960) = 84720 < Fr = 155520,
  // the root (sqrt(360^2 + 4 x 1.6667 x 84720) - 360) / 3.3333 = 141.992.
  // A thick one (its bottom still above zr): F = 12 x 480 (16 x 3 + 1632 / 576
  // + 1632 / 48) = 488640 above Fr, so 216 + (488640 - 155520) / 1080 = 524.444.
  const Case cases[] = {{60.0, 141.992}, {204.0, 524.444}};
  for (const Case& k : cases) {
    build(k.boundary);
    PILE_LAYER_PY_STATE.clear();
    PyArrays a;
    ASSERT_EQ(solve_pile(1, a), 0);
    const double F = upper_integral(k.boundary, 1.0);
    EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), F, 1.0e-9 * F);
    const double expected = hand_equivalent_depth(F, 1.0);
    EXPECT_NEAR(stored(), expected, 1.0e-9 * expected) << k.boundary;
    EXPECT_NEAR(stored(), k.depth, 1.0e-3);
  }
}

// The lower layer's curve takes the equivalent depth in the J term and the
// true depth in the overburden term.
TEST_F(EquivalentDepth, DeeperLayerCurveUsesIt) {
  build(60.0);
  PyArrays a;
  const int i = node_at(1, 120.0);
  a.y(i) = 10.0 * 2.5 * 0.01 * kB;  // beyond 8 y50: p = pu
  ASSERT_EQ(solve_pile(1, a), 0);
  const double zeq = hand_equivalent_depth(upper_integral(60.0, 1.0), 1.0) + (120.0 - 60.0);
  const double pu = kC2 * kB * std::min(3.0 + kGamma * 120.0 / kC2 + 0.5 * zeq / kB, 9.0);
  EXPECT_NEAR(-a.reaction(i), pu, 1.0e-9 * pu);
  // With the true depth it would be 120 (3 + 0.8333 + 2.5) = 760.
  EXPECT_GT(-a.reaction(i), 900.0);
}

// A depth found under one loading type is not used for a case of the other:
// static, then cyclic, then static again gives the static depth again.
TEST_F(EquivalentDepth, FollowsTheLoadingTypeOfTheCase) {
  build(60.0);
  const double F = upper_integral(60.0, 1.0);
  const double static_depth = hand_equivalent_depth(F, 1.0);
  const double cyclic_depth = hand_equivalent_depth(0.72 * F, 0.72);
  ASSERT_GT(static_depth - cyclic_depth, 10.0);
  const int loadings[] = {1, 0, 1, 0};
  for (int loading : loadings) {
    CASE_CONTROL.LOADING_TYPE = loading;
    PyArrays a;
    ASSERT_EQ(solve_pile(1, a), 0);
    const double expected = loading == 1 ? static_depth : cyclic_depth;
    EXPECT_NEAR(stored(), expected, 1.0e-6 * expected) << "loading " << loading;
  }
}

// Each model's test at its layer's first node decides whether the layer top
// keeps its true depth or takes the equivalent depth.
// - Soft clay under soft clay of the same code, or with its first node below
//   zr = 216 in (its resistance already at 9 c b): the true depth.
// - Stiff clay with free water (c = ca = 5 lb/in2) keeps the true depth where
//   (gamma b + 2.83 ca) z + 2 ca b = 14.983 z + 240 exceeds 11 c b = 1320,
//   below z = 72.08 in: at its first node z = 84 (top 78) 1498.6 > 1320; at
//   z = 60 (top 54) 1139.0 is below 1320 (though above 9 c b = 1080), so the
//   walk runs on F = 12 (1570 + 1700 + 1830 + 1960) = 84720: zr = 72.080 in,
//   the 40 steps sum to 4493.58 (f about 0.08), and with the last f 0.087442
//   the depth is 72.080 + (84720 - 4493.58) / (11 x 5 x 0.087442 x 24) = 767.14 in.
TEST_F(EquivalentDepth, LayerTopTestOfEachModel) {
  struct Case {
    int upper_type;
    double boundary;
    int lower_type;
    double expected;  // 0: the true depth of the layer top
    double by_hand;   // to two decimals (0: not given)
  };
  const Case cases[] = {{1, 60.0, 1, 0.0, 0.0},
                        {13, 300.0, 1, 0.0, 0.0},
                        {13, 78.0, 2, 0.0, 0.0},
                        {13, 54.0, 2, free_water_depth(upper_integral(54.0, 1.0), kC2, kC2), 767.14}};
  for (const Case& k : cases) {
    build(k.boundary, k.upper_type, k.lower_type);
    PILE_LAYER_PY_STATE.clear();
    PyArrays a;
    ASSERT_EQ(solve_pile(1, a), 0);
    const double expected = k.expected > 0.0 ? k.expected : k.boundary;
    // 1.0E-6: the constants of the walk are single precision in the model.
    EXPECT_NEAR(stored(), expected, 1.0e-6 * expected) << "code " << k.lower_type << " from " << k.boundary;
    if (k.by_hand > 0.0) {
      EXPECT_NEAR(stored(), k.by_hand, 0.01);
    }
  }
}

// The forms of two other soils, on an F given directly.
//   Stiff clay without free water (code 3): closed form with a = 0.25 c +
//   0.5 gamma b, q = 3 c b, zr = (9 c - 3 ca) b / (0.5 c + gamma b), no cyclic factor.
//   API sand (code 8), cyclic (A = 0.9): 50 steps of dz = zr / 50 up to
//   zr = b (C3 - C2) / C1, step k adding 0.9 gamma b^2 dz (C1 (k dz / b)^2 + C2 k dz / b),
//   so the sum to step i is 0.9 gamma b^2 dz (C1 (dz/b)^2 i(i+1)(2i+1)/6 + C2 (dz/b) i(i+1)/2);
//   interpolated in the first step whose sum exceeds F, and beyond zr at
//   0.88 zn C3 gamma b per unit depth.
TEST_F(EquivalentDepth, FormsOfOtherSoils) {
  const double c = 12.0, ca = 9.0, gamma = 0.04, b = 24.0;
  const double a = 0.25 * c + 0.5 * gamma * b;
  const double q = 3.0 * c * b;
  const double zr3 = (9.0 * c - 3.0 * ca) * b / (0.5 * c + gamma * b);
  const double fr3 = (a * zr3 + q) * zr3;

  const double phi = 35.0 * PI / 180.0;
  EquivalentDepthSoil sand;
  sand.b = b;
  sand.gamma = gamma;
  sand.phi = phi;
  sand.alpha = phi / 2.0;
  sand.beta = PI / 4.0 + phi / 2.0;
  sand.k0 = 0.4;
  sand.ka = std::pow(std::tan(PI / 4.0 - phi / 2.0), 2);
  sand.t = std::pow(std::tan(sand.beta), 2);
  sand.zn = 60.0;
  const double ta = std::tan(sand.alpha), tb = std::tan(sand.beta), tp = std::tan(phi);
  const double c1 = tb * (sand.t * ta + sand.k0 * (tp * std::sin(sand.beta) * (1.0 + 1.0 / std::cos(sand.alpha)) - ta));
  const double c2 = sand.t - sand.ka;
  const double c3 = sand.t * sand.t * (sand.t + sand.k0 * tp) - sand.ka;
  const double zr8 = b * (c3 - c2) / c1;
  const double dz = zr8 / 50.0;
  auto sum_to = [&](double i) {
    return 0.9 * gamma * b * b * dz *
           (c1 * (dz / b) * (dz / b) * i * (i + 1.0) * (2.0 * i + 1.0) / 6.0 + c2 * (dz / b) * i * (i + 1.0) / 2.0);
  };
  auto sand_depth = [&](double F) {
    for (int i = 1; i <= 50; ++i)
      if (sum_to(i) > F) return i * dz - dz * (sum_to(i) - F) / (sum_to(i) - sum_to(i - 1));
    return zr8 + (F - sum_to(50)) / (0.88 * sand.zn * c3 * gamma * b);
  };

  struct Case {
    int type, loading;
    double F;
    double expected;
  };
  const Case cases[] = {
      {3, 1, 0.5 * fr3, (std::sqrt(q * q + 4.0 * a * 0.5 * fr3) - q) / (2.0 * a)},
      {3, 0, 2.0 * fr3, zr3 + fr3 / (9.0 * c * b)},
      {8, 0, 0.37 * sum_to(50), sand_depth(0.37 * sum_to(50))},
      {8, 0, 1.5 * sum_to(50), sand_depth(1.5 * sum_to(50))},
  };
  for (const Case& k : cases) {
    build_soil({{1, 0.0, 60.0, gamma, 5.0, 0.0, 0.01, 0.0}, {k.type, 60.0, 1200.0, gamma, c, 0.0, 0.01, 0.0}});
    build_piles(1, 60, kH, b);
    CASE_CONTROL.LOADING_TYPE = k.loading;
    PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1) = k.F;
    EquivalentDepthSoil soil = sand;
    soil.c = c;
    soil.ca = ca;
    EQUIVALENT_DEPTH(1, 2, 1, soil);
    EXPECT_NEAR(stored(), k.expected, 1.0e-6 * k.expected) << "type " << k.type << " F " << k.F;
  }
  EXPECT_GT(sand_depth(0.37 * sum_to(50)), 0.0);
  EXPECT_LT(sand_depth(0.37 * sum_to(50)), zr8);

  // No width, strength or weight leaves the forms without a result: the true
  // depth of the layer top.
  build_soil({{13, 0.0, 60.0, gamma, 5.0, 0.0, 0.01, 0.5}, {1, 60.0, 1200.0, gamma, c, 0.0, 0.01, 0.0}});
  PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1) = 1000.0;
  EQUIVALENT_DEPTH(1, 2, 1, EquivalentDepthSoil{});
  EXPECT_EQ(stored(), 60.0);
}

// The coefficients against z/b extend their first and last intervals.
TEST_F(EquivalentDepth, CoefficientsAgainstNormalisedDepth) {
  build_soil({{1, 0.0, 1200.0, kGamma, kC2, 0.0, 0.01, 0.0}});
  build_piles(1, 60, kH, kB);
  PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1) = 0.0;
  struct Case {
    double zb, as, ac;
  };
  const Case cases[] = {
      {7.0, 0.60, 0.30},
      {-1.0, 0.223 - (0.46 - 0.223), 0.11},
      {0.5, (0.223 + 0.46) / 2.0, (0.20 + 0.29) / 2.0},
      {2.0, 0.55, 0.30},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(STIFF_CLAY_AS_AT_DEPTH(1, 1, k.zb * kB), k.as, 1.0e-7) << k.zb;
    EXPECT_NEAR(STIFF_CLAY_AC_AT_DEPTH(1, 1, k.zb * kB), k.ac, 1.0e-7) << k.zb;
  }
  // The sand table A (static) between its abscissae 1.5 and 2.
  EXPECT_NEAR(COEF_TABLE_AT_DEPTH(1, 1, 1.75 * kB, sand_a_static(), sand_coef_abscissae()), (1.76 + 1.48) / 2.0,
              1.0e-7);
}

}  // namespace
}  // namespace torva
