// Stiff-clay p-y curves against the published criteria, computed here on
// their own, on a vertical pile of width b = 24 in with the ground at its
// head, in English internal units.
//
// With free water (code 2), c = 10 lb/in2, gamma' = 60 lb/ft3, e50 = 0.005,
// k = 500 lb/in3:
//   y50 = e50 b = 0.12 in
//   pct = (gamma z + 2 c) b + 2.83 c z = 480 + 29.1333 z,  pcd = 11 c b = 2640
//   they cross at z = 2160 / 29.1333 = 74.14 in
// Without free water (code 3), the same soil:
//   y50 = 2.5 e50 b = 0.3 in
//   pu = min((gamma z + 3 c) b + 0.5 c z, 9 c b) = min(720 + 5.8333 z, 2160)
//   crossing at z = 1440 / 5.8333 = 246.86 in
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;
using py_test::respond_at;

constexpr double kGamma = 60.0 / 1728.0;
constexpr double kB = 24.0;
constexpr double kC = 10.0;

using py_test::stiff_clay_ac;
using py_test::stiff_clay_as;

// The free-water curves before the cap by the initial line.
double free_water_static(double pu, double as, double y50, double y) {
  const double a = as * y50;
  if (y <= a) return 0.5 * pu * std::sqrt(y / y50);
  if (y <= 6.0 * a) return 0.5 * pu * std::sqrt(y / y50) - 0.055 * pu * std::pow(y / a - 1.0, 1.25);
  const double residual = 0.5 * pu * std::sqrt(6.0 * as) - 0.411 * pu;
  if (y <= 18.0 * a) return residual - 0.0625 * pu / y50 * (y - 6.0 * a);
  return residual - 0.75 * as * pu;
}
double free_water_cyclic(double pu, double ac, double y50, double y) {
  const double yp = 4.1 * ac * y50;
  if (y <= 0.6 * yp) return ac * pu * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  if (y <= 1.8 * yp) return 0.936 * ac * pu - 0.085 * pu / y50 * (y - 0.6 * yp);
  return 0.936 * ac * pu - 0.102 * pu / y50 * yp;
}

class StiffClay : public PyTest {
 protected:
  void soil(int type, double c, double k, double e50) {
    build_soil({{type, 0.0, 1200.0, kGamma, c, k, e50, 0.0}});
    build_piles(1, 60, 12.0, kB);
  }
};

TEST_F(StiffClay, FreeWaterUltimateResistanceAndCurves) {
  soil(2, kC, 500.0, 0.005);
  const double y50 = 0.12;
  struct Case {
    double z, pu;
  };
  // Above the crossing the wedge, below it the flow resistance.
  const Case depths[] = {{36.0, 480.0 + 29.13333333333333 * 36.0},
                         {72.0, 480.0 + 29.13333333333333 * 72.0},
                         {84.0, 2640.0},
                         {240.0, 2640.0}};
  for (const Case& d : depths) {
    const double r = d.z / kB;
    const double es_max = 500.0 * d.z;
    // Static: points in units of A_s y50 on every branch, and at the two
    // joins where the branches meet (not at 6 A_s y50, where they miss each
    // other by 0.0002 pu).
    const double as = stiff_clay_as(r);
    for (double m : {0.05, 0.5, 1.0, 3.0, 5.9, 6.1, 10.0, 18.0, 25.0}) {
      CASE_CONTROL.LOADING_TYPE = 1;
      const double y = m * as * y50;
      const double expected = std::min(free_water_static(d.pu, as, y50, y), es_max * y);
      const auto got = respond_at(d.z, y);
      ASSERT_EQ(got.status, 0);
      EXPECT_NEAR(got.p, expected, 1.0e-6 * d.pu) << "static z " << d.z << " y/(As y50) " << m;
      EXPECT_NEAR(got.es * y, got.p, 1.0e-9 * d.pu);
    }
    // Cyclic: points in units of y_p = 4.1 A_c y50 (the branches miss each
    // other by 0.0001 A_c pu at 0.6 y_p).
    const double ac = stiff_clay_ac(r);
    for (double m : {0.02, 0.2, 0.45, 0.59, 0.61, 1.0, 1.8, 3.0}) {
      CASE_CONTROL.LOADING_TYPE = 0;
      const double y = m * 4.1 * ac * y50;
      const double expected = std::min(free_water_cyclic(d.pu, ac, y50, y), es_max * y);
      EXPECT_NEAR(respond_at(d.z, y).p, expected, 1.0e-6 * d.pu) << "cyclic z " << d.z << " y/yp " << m;
    }
  }
  // By hand at z = 36 (z/b 1.5: A_s = 0.505, pu = 1528.8): static at A_s y50
  // the two first branches meet at 0.5 pu sqrt(A_s); at 18 A_s y50 the two
  // last at 0.5 pu sqrt(6 A_s) - 0.411 pu - 0.75 A_s pu.
  CASE_CONTROL.LOADING_TYPE = 1;
  EXPECT_NEAR(respond_at(36.0, 0.505 * y50).p, 0.5 * 1528.8 * std::sqrt(0.505), 1.0e-3);
  EXPECT_NEAR(respond_at(36.0, 18.0 * 0.505 * y50).p, 1528.8 * (0.5 * std::sqrt(6.0 * 0.505) - 0.411 - 0.75 * 0.505),
              1.0e-3);
  // Cyclic peak A_c pu at 0.45 y_p (A_c 0.295).
  CASE_CONTROL.LOADING_TYPE = 0;
  EXPECT_NEAR(respond_at(36.0, 0.45 * 4.1 * 0.295 * y50).p, 0.295 * 1528.8, 1.0e-3);
  // Deflection 0: the initial modulus k z', no resistance.
  const auto zero = respond_at(36.0, 0.0);
  EXPECT_NEAR(zero.es, 500.0 * 36.0, 1.0e-9);
  EXPECT_EQ(zero.p, 0.0);
}

// e50 and k that the layer leaves at 0 come from the strength class.
TEST_F(StiffClay, FreeWaterDefaults) {
  // 1.5 ksf: e50 0.007 (y50 = 0.168 in); k large enough not to cap the curve.
  soil(2, 1500.0 / 144.0, 1.0e6, 0.0);
  const double c = 1500.0 / 144.0;
  const double z = 240.0;
  const double pu = 11.0 * c * kB;
  const double y50 = 0.007 * kB;
  const double as = stiff_clay_as(z / kB);
  EXPECT_NEAR(respond_at(z, as * y50).p, 0.5 * pu * std::sqrt(as), 1.0e-6 * pu);
  // 3 ksf and no k: 1000 lb/in3 static, 400 cyclic (modulus at deflection 0).
  soil(2, 3000.0 / 144.0, 0.0, 0.005);
  EXPECT_NEAR(respond_at(z, 0.0).es, 1000.0 * z, 1.0e-9);
  CASE_CONTROL.LOADING_TYPE = 0;
  EXPECT_NEAR(respond_at(z, 0.0).es, 400.0 * z, 1.0e-9);
}

TEST_F(StiffClay, NoFreeWaterStaticAndCyclic) {
  soil(3, kC, 0.0, 0.005);
  const double y50 = 0.3;
  struct Case {
    double z, pu;
  };
  const Case depths[] = {
      {108.0, 720.0 + 5.833333333333333 * 108.0}, {240.0, 720.0 + 5.833333333333333 * 240.0}, {300.0, 2160.0}};
  for (const Case& d : depths) {
    for (double m : {0.01, 1.0, 4.0, 16.0, 20.0}) {
      const double y = m * y50;
      const double expected = m > 16.0 ? d.pu : 0.5 * d.pu * std::pow(m, 0.25);
      const auto got = respond_at(d.z, y);
      ASSERT_EQ(got.status, 0);
      EXPECT_NEAR(got.p, expected, 1.0e-9 * d.pu) << d.z << " " << m;
    }
  }
  // 100 cycles stretch the deflections by 1 + 0.6 log10 100 = 2.2: 0.5 pu at
  // 2.2 y50, pu from (16 + 2 x 9.6) y50 = 35.2 y50 on.
  CASE_CONTROL.LOADING_TYPE = 0;
  CASE_CONTROL.NO_OF_CYCLES = 100.0;
  const double pu = 720.0 + 5.833333333333333 * 108.0;
  EXPECT_NEAR(respond_at(108.0, 2.2 * y50).p, 0.5 * pu, 1.0e-6 * pu);
  EXPECT_NEAR(respond_at(108.0, 10.0 * y50).p, 0.5 * pu * std::pow(10.0 / 2.2, 0.25), 1.0e-6 * pu);
  EXPECT_NEAR(respond_at(108.0, 36.0 * y50).p, pu, 1.0e-9 * pu);
  // One cycle: the static curve.
  CASE_CONTROL.NO_OF_CYCLES = 1.0;
  EXPECT_NEAR(respond_at(108.0, 4.0 * y50).p, 0.5 * pu * std::pow(4.0, 0.25), 1.0e-9 * pu);
  // A static case stores one cycle.
  CASE_CONTROL.LOADING_TYPE = 1;
  CASE_CONTROL.NO_OF_CYCLES = 7.0;
  respond_at(108.0, y50);
  EXPECT_EQ(CASE_CONTROL.NO_OF_CYCLES, 1.0);
  // Deflection 0: the static secant at the floor, no resistance.
  const auto zero = respond_at(108.0, 0.0);
  const double tol = 1.0e-14;
  EXPECT_NEAR(zero.es, 0.5 * pu * std::pow(tol / y50, 0.25) / tol, 1.0e-9 * zero.es);
  EXPECT_EQ(zero.p, 0.0);
  // e50 0 at 5 lb/in2 (below 1 ksf): 0.011, so y50 = 0.0275 b = 0.66 in.
  soil(3, 5.0, 0.0, 0.0);
  const double pu5 = 360.0 + 0.8333333333333333 * 108.0 + 2.5 * 108.0;
  EXPECT_NEAR(respond_at(108.0, 0.66).p, 0.5 * pu5, 1.0e-9 * pu5);
}

// Code 10: the curve of code 3 under the line k z' y; k 0 at 30 lb/in2 is
// the static class-4 modulus 2000 lb/in3.
TEST_F(StiffClay, NoFreeWaterWithInitialModulus) {
  soil(10, 30.0, 0.0, 0.005);
  const double z = 108.0;
  const double pu = std::min((kGamma * z + 90.0) * kB + 15.0 * z, 270.0 * kB);
  const double y50 = 0.3;
  for (double y : {1.0e-4, 1.0e-3, 0.01, 0.3, 3.0, 6.0}) {
    const double curve = y > 16.0 * y50 ? pu : 0.5 * pu * std::pow(y / y50, 0.25);
    EXPECT_NEAR(respond_at(z, y).p, std::min(curve, 2000.0 * z * y), 1.0e-9 * pu) << y;
  }
  EXPECT_NEAR(respond_at(z, 0.0).es, 2000.0 * z, 1.0e-9);
}

// The layer's resistance integral: with free water a trapezoid over the
// nodes in the soil times the residual factor 1.225 A_s^0.5 - 0.411 - 0.75 A_s
// (static), the node at the ground adding nothing; without free water h pu at
// every node in the soil.
TEST_F(StiffClay, ResistanceIntegrals) {
  py_test::PyArrays a;
  soil(2, kC, 500.0, 0.005);
  ASSERT_EQ(py_test::solve_pile(1, a), 0);
  double expected = 0.0, pu_prev = 0.0;
  for (int j = 2; j <= 61; ++j) {
    const double z = 12.0 * (j - 1);
    const double pu = std::min(480.0 + 29.13333333333333 * z, 2640.0);
    const double as = stiff_clay_as(z / kB);
    expected += 12.0 * (pu_prev + pu) / 2.0 * (1.225 * std::sqrt(as) - 0.411 - 0.75 * as);
    pu_prev = pu;
  }
  EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), expected, 1.0e-6 * std::fabs(expected));

  soil(3, kC, 0.0, 0.005);
  ASSERT_EQ(py_test::solve_pile(1, a), 0);
  expected = 0.0;
  for (int j = 2; j <= 61; ++j) expected += 12.0 * std::min(720.0 + 5.833333333333333 * 12.0 * (j - 1), 2160.0);
  EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), expected, 1.0e-9 * expected);
}

// A stiff clay under a soft clay: its average strength runs from its own
// top, the mean of the strength there and at the node for a strength that
// grows linearly, and the wedge term takes the equivalent depth.
TEST_F(StiffClay, DeeperLayerAveragesItsOwnStrength) {
  build_soil({{1, 0.0, 60.0, kGamma, 5.0, 0.0, 0.01, 0.0}, {3, 60.0, 1200.0, kGamma, 0.0, 0.0, 0.005, 0.0}});
  py_test::set_layer_item(2, 3, 10.0, 10.0 + 1140.0 * 0.01);  // c = 10 + 0.01 (X - 60)
  build_piles(1, 60, 12.0, kB);
  const double x = 180.0;
  const auto got = respond_at(x, 20.0 * 0.3);
  ASSERT_EQ(got.status, 0);
  const double eq_top = PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(1, 2);
  ASSERT_GT(eq_top, 1.0e-6);
  const double c = 10.0 + 0.01 * (x - 60.0);
  const double ca = (10.0 + c) / 2.0;
  const double zeq = eq_top - 60.0 + x;
  const double pu = std::min((kGamma * x + 3.0 * ca) * kB + 0.5 * ca * zeq, 9.0 * c * kB);
  EXPECT_NEAR(got.p, pu, 1.0e-9 * pu);
}

}  // namespace
}  // namespace torva
