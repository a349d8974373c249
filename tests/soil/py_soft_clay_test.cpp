// Soft-clay p-y curves against the published criterion, evaluated through
// the p-y response in solve mode on a vertical pile in one soft-clay layer.
//
// Soil and pile (English internal units): c = 5 lb/in2, gamma' = 60 lb/ft3
// = 60/1728 lb/in3, e50 = 0.01, b = 24 in, ground at the pile head. Then
//   y50 = 2.5 e50 b = 0.6 in
//   shallow pu = c b (3 + gamma z / c + 0.5 z / b) = 120 (3 + z / 144 + z / 48)
//   deep pu    = 9 c b = 1080 lb/in
//   the two meet at zr = 6 c b / (gamma b + 0.5 c) = 720 / (5/6 + 2.5) = 216 in
// so by hand: pu(108) = 120 x 6 = 720, pu(216) = 1080, pu(432) = 1080 (the
// shallow formula would give 1800 there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::node_at;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::solve_pile;

constexpr double kC = 5.0;
constexpr double kGamma = 60.0 / 1728.0;
constexpr double kB = 24.0;
constexpr double kY50 = 0.6;
constexpr double kZr = 216.0;

// The published curve, computed here on its own.
double shallow_pu(double c, double gamma, double b, double z, double zeq, double j) {
  return c * b * (3.0 + gamma * z / c + j * zeq / b);
}
double pu_of(double c, double gamma, double b, double z, double zeq, double j = 0.5) {
  return std::min(shallow_pu(c, gamma, b, z, zeq, j), 9.0 * c * b);
}
double static_p(double pu, double y, double y50) { return y > 8.0 * y50 ? pu : 0.5 * pu * std::cbrt(y / y50); }
double cyclic_p(double pu, double y, double y50, double zeq, double zr) {
  if (y <= 3.0 * y50) return 0.5 * pu * std::cbrt(y / y50);
  if (zeq >= zr) return 0.72 * pu;
  const double pr = 0.72 * pu * zeq / zr;
  if (y >= 15.0 * y50) return pr;
  return 0.72 * pu + (pr - 0.72 * pu) * (y - 3.0 * y50) / (12.0 * y50);
}

class SoftClay : public PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    build_soil({{1, 0.0, 1200.0, kGamma, kC, 0.0, 0.01, 0.0}});
    build_piles(1, 60, 12.0, kB);
  }
  // The resistance and modulus at the node at depth z for deflection y.
  void respond(double z, double y, double& p, double& es) {
    PyArrays a;
    const int i = node_at(1, z);
    a.y(i) = y;
    ASSERT_EQ(solve_pile(1, a), 0);
    p = -a.reaction(i);
    es = a.es(i);
  }
};

TEST_F(SoftClay, UltimateResistanceByHandAboveAtAndBelowTheCrossingDepth) {
  // Beyond 8 y50 the static curve is pu itself.
  struct Case {
    double z, pu;
  };
  const Case cases[] = {{108.0, 720.0}, {kZr, 1080.0}, {432.0, 1080.0}, {204.0, 120.0 * (3.0 + 204.0 / 144 + 204.0 / 48)}};
  for (const Case& k : cases) {
    double p = 0.0, es = 0.0;
    respond(k.z, 10.0 * kY50, p, es);
    EXPECT_NEAR(p, k.pu, 1.0e-9 * k.pu) << "z = " << k.z;
    EXPECT_NEAR(es, k.pu / (10.0 * kY50), 1.0e-9 * k.pu) << "z = " << k.z;
  }
  // Just above the crossing the shallow formula still governs, below it the cap.
  EXPECT_LT(pu_of(kC, kGamma, kB, 204.0, 204.0), 1080.0);
}

TEST_F(SoftClay, CurveAtATableOfPoints) {
  struct Case {
    int loading;
    double z;
    double ratio;  // y / y50
  };
  const Case cases[] = {
      // Static: cube root up to 8 y50, pu beyond.
      {1, 108.0, 0.1}, {1, 108.0, 1.0}, {1, 108.0, 3.0}, {1, 108.0, 8.0}, {1, 108.0, 10.0},
      {1, 432.0, 0.5}, {1, 432.0, 5.0}, {1, 432.0, 20.0},
      // Cyclic above zr: the same cube root to 3 y50, then down to 0.72 pu z / zr at 15 y50.
      {0, 108.0, 1.0}, {0, 108.0, 3.0}, {0, 108.0, 4.0}, {0, 108.0, 9.0}, {0, 108.0, 15.0}, {0, 108.0, 20.0},
      {0, 36.0, 9.0}, {0, 36.0, 30.0},
      // Cyclic below zr: 0.72 pu beyond 3 y50.
      {0, 432.0, 2.0}, {0, 432.0, 4.0}, {0, 432.0, 20.0},
  };
  for (const Case& k : cases) {
    CASE_CONTROL.LOADING_TYPE = k.loading;
    const double y = k.ratio * kY50;
    double p = 0.0, es = 0.0;
    respond(k.z, y, p, es);
    const double pu = pu_of(kC, kGamma, kB, k.z, k.z);
    const double expected = k.loading == 1 ? static_p(pu, y, kY50) : cyclic_p(pu, y, kY50, k.z, kZr);
    EXPECT_NEAR(p, expected, 1.0e-6 * pu) << "loading " << k.loading << " z " << k.z << " y/y50 " << k.ratio;
    EXPECT_NEAR(es * y, p, 1.0e-9 * pu);
  }
  // Two hand values of the cyclic curve at z = 108 (pu 720, pr = 0.36 pu = 259.2).
  CASE_CONTROL.LOADING_TYPE = 0;
  double p = 0.0, es = 0.0;
  respond(108.0, 9.0 * kY50, p, es);
  EXPECT_NEAR(p, 0.54 * 720.0, 1.0e-4);
  respond(108.0, 20.0 * kY50, p, es);
  EXPECT_NEAR(p, 259.2, 1.0e-4);
}

TEST_F(SoftClay, DeflectionBelowTheFloorTakesTheSecantAtTheFloor) {
  double p = 1.0, es = 0.0;
  respond(108.0, 0.0, p, es);
  EXPECT_EQ(p, 0.0);
  // 0.5 pu (y / y50)^(1/3) / y at y = 1.0E-14.
  const double tol = 1.0e-14;
  EXPECT_NEAR(es, 0.5 * 720.0 * std::cbrt(tol / kY50) / tol, 1.0e-5 * es);
}

TEST_F(SoftClay, NodesAtOrAboveTheGroundHaveNoModulus) {
  PyArrays a;
  a.es.fill(999.0);
  a.reaction.fill(777.0);
  for (int j = 1; j <= 61; ++j) a.y(j) = 0.3;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_EQ(a.es(1), 0.0);  // at the ground surface
  EXPECT_EQ(a.reaction(1), 777.0);
  EXPECT_GT(a.es(2), 0.0);
  EXPECT_EQ(PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(1), 0.0);
}

// The strain at 50% stress when the layer gives none: by the 500-psf class of c.
TEST_F(SoftClay, DefaultE50ByStrengthClass) {
  struct Case {
    double c, e50;
  };
  // 500 lb/ft2 in lb/in2, as the single-precision class limit holds it (3.4722223).
  const double ref = static_cast<double>(500.0f / 144.0f);
  const Case cases[] = {{3.0, 0.02}, {1.5 * ref, 0.01}, {2.0 * ref, 0.005}, {10.0 * ref, 0.004}};
  for (const Case& k : cases) {
    build_soil({{1, 0.0, 1200.0, kGamma, k.c, 0.0, 0.0, 0.0}});
    const double y50 = 2.5 * k.e50 * kB;
    double p = 0.0, es = 0.0;
    respond(108.0, y50, p, es);
    // At y = y50 the curve is half its ultimate resistance.
    const double pu = pu_of(k.c, kGamma, kB, 108.0, 108.0);
    EXPECT_NEAR(p, 0.5 * pu, 1.0e-6 * pu) << "c = " << k.c;
  }
}

// Code 13 takes J from the input; code 14 also caps the curve by k z' y.
TEST_F(SoftClay, UserJAndInitialModulus) {
  build_soil({{13, 0.0, 1200.0, kGamma, kC, 0.0, 0.01, 0.25}});
  double p = 0.0, es = 0.0;
  respond(108.0, 10.0 * kY50, p, es);
  EXPECT_NEAR(p, 120.0 * (3.0 + 0.75 + 0.25 * 108.0 / 24.0), 1.0e-9);

  // A small k: the straight line governs (to 3 y50 here), also below the floor.
  build_soil({{14, 0.0, 1200.0, kGamma, kC, 2.0, 0.01, 0.25}});
  for (double y : {0.01, 0.6, 1.8}) {
    respond(108.0, y, p, es);
    EXPECT_NEAR(p, 2.0 * 108.0 * y, 1.0e-9) << y;
    EXPECT_NEAR(es, 2.0 * 108.0, 1.0e-9) << y;
  }
  respond(108.0, 0.0, p, es);
  EXPECT_NEAR(es, 2.0 * 108.0, 1.0e-9);
  // A large k leaves the soft-clay curve (J 0.25 here).
  build_soil({{14, 0.0, 1200.0, kGamma, kC, 1.0e6, 0.01, 0.25}});
  respond(108.0, kY50, p, es);
  EXPECT_NEAR(p, 0.5 * pu_of(kC, kGamma, kB, 108.0, 108.0, 0.25), 1.0e-6);
  // No k: the static stiff-clay default of the strength class (c = 5 < 6.94 psi: 250 lb/in3).
  build_soil({{14, 0.0, 1200.0, kGamma, kC, 0.0, 0.01, 0.25}});
  respond(108.0, 0.0, p, es);
  EXPECT_NEAR(es, 250.0 * 108.0, 1.0e-9);
}

}  // namespace
}  // namespace torva
