// The liquefied-sand p-y curve against the published power law, computed here
// on its own: in SI (kN, m) on a pile of width 0.6 m, and in English units
// (lb, in) on a pile of width 24 in, both with the ground at the pile head.
//
// In metric form at depth z (m), width b (m) and deflection y (mm):
//   Z1 = z + 1, A = 3E-7 Z1^6.05, B = 2.80 Z1^0.11, C = 2.85 Z1^-0.41
//   p(y) = Fd min(A (B y)^C, A (150 B)^C, 15, A (500 b B)^C)  kN/m
//   Fd = 3.81 ln(b) + 5.6 for b >= 0.3 (3.6538 at 0.6 m), b / 0.3 below
// and 5.7143 lb/in per kN/m in English units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/unit_labels.h"
#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;
using py_test::respond_at;

struct Metric {
  double a, b, c, fd;
  Metric(double z_m, double b_m) {
    const double z1 = z_m + 1.0;
    a = 3.0e-7 * std::pow(z1, 6.05);
    b = 2.80 * std::pow(z1, 0.11);
    c = 2.85 * std::pow(z1, -0.41);
    fd = b_m >= 0.3 ? 3.81 * std::log(b_m) + 5.6 : b_m / 0.3;
    width = b_m;
  }
  double curve(double y_mm) const { return a * std::pow(b * y_mm, c); }
  double p(double y_mm) const {
    return fd * std::min({curve(y_mm), curve(150.0), 15.0, curve(500.0 * width)});
  }
  // The deflection (m) where the curve reaches 15 kN/m, at most 0.15 m.
  double y_lim() const { return std::min(150.0, std::pow(15.0 / a, 1.0 / c) / b) / 1000.0; }
  double width = 0.0;
};

class LiquefiedSand : public PyTest {
 protected:
  void si() {
    GENERAL_OPTIONS.UNITS_SYSTEM = 2;
    SET_UNIT_LABELS(2, 0);
    build_soil({{11, 0.0, 50.0, 9.0, 0.0, 0.0, 0.0, 0.0}});
    build_piles(1, 60, 0.5, 0.6);
  }
};

TEST_F(LiquefiedSand, DiameterFactor) {
  EXPECT_NEAR(Metric(1.0, 0.6).fd, 3.6538, 1.0e-4);
  EXPECT_NEAR(Metric(1.0, 0.2).fd, 0.2 / 0.3, 1.0e-12);
}

TEST_F(LiquefiedSand, CurveInSiUnits) {
  si();
  for (double z : {1.0, 5.0, 12.0}) {
    const Metric m(z, 0.6);
    const double pu = m.fd * std::min({m.curve(150.0), 15.0, m.curve(300.0)});
    for (double y : {0.0005, 0.005, 0.02, 0.08, 0.15, 0.4}) {
      for (int loading : {1, 0}) {
        CASE_CONTROL.LOADING_TYPE = loading;
        const auto got = respond_at(z, y);
        ASSERT_EQ(got.status, 0);
        EXPECT_NEAR(got.p, m.p(1000.0 * y), 1.0e-5 * pu) << "z " << z << " y " << y;
        EXPECT_LE(got.p, pu * (1.0 + 1.0e-6));
        EXPECT_NEAR(got.es, got.p / y, 1.0e-9 * got.es);
      }
    }
    // The last default deflection, 1.1 y_lim, lies on the flat part.
    EXPECT_NEAR(respond_at(z, 1.1 * m.y_lim()).p, pu, 1.0e-5 * pu);
  }
}

TEST_F(LiquefiedSand, CurveInEnglishUnits) {
  build_soil({{11, 0.0, 1200.0, 60.0 / 1728.0, 0.0, 0.0, 0.0, 0.0}});
  build_piles(1, 60, 12.0, 24.0);
  const Metric m(0.0254 * 120.0, 0.0254 * 24.0);
  for (double y : {0.01, 0.1, 1.0, 5.0}) {
    const double expected = 5.7143 * m.p(25.4 * y);
    EXPECT_NEAR(respond_at(120.0, y).p, expected, 1.0e-5 * expected) << y;
  }
}

// In solve mode the curve is read at the deflection over the group
// y-multiplier, and a deflection of exactly 0 at the first default
// deflection, y_lim / 10000, whatever a printed table left in the point count.
TEST_F(LiquefiedSand, SolveModeDeflection) {
  si();
  const Metric m(5.0, 0.6);
  PY_CURVE_OUTPUT.PY_POINT_COUNT = 3;
  const double y0 = m.y_lim() / 10000.0;
  const auto zero = respond_at(5.0, 0.0);
  ASSERT_EQ(zero.status, 0);
  EXPECT_NEAR(zero.es, m.p(1000.0 * y0) / y0, 1.0e-5 * zero.es);
  EXPECT_TRUE(std::isfinite(zero.es));

  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.5;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  const auto got = respond_at(5.0, 0.04);
  EXPECT_NEAR(got.p, 0.5 * m.p(20.0), 1.0e-5 * got.p);
  EXPECT_NEAR(got.es, 0.5 * m.p(20.0) / 0.02 / 2.0, 1.0e-5 * got.es);
}

}  // namespace
}  // namespace torva
