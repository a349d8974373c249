// Sand and API-sand p-y curves against the published criteria, computed here
// on their own, on a vertical pile of width b = 24 in with the ground at its
// head, in English internal units, for gamma' = 60 lb/ft3 and k = 100 lb/in3.
//
// At phi = 30 degrees (alpha 15, beta 60, Ka = 1/3, tan^2(beta) = 3):
//   wedge pct = gamma z (1.911705 z + 2.666667 b)       (= API sand's C1 z + C2 b)
//   flow  pcd = 28.745128 b gamma z                      (= API sand's C3 b gamma z)
//   they cross at z = 26.078461 b / 1.911705 = 13.6415 b = 327.4 in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/constants.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "py_test_pile.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;
using py_test::respond_at;

constexpr double kGamma = 60.0 / 1728.0;
constexpr double kB = 24.0;

// The wedge and flow resistances of sand from the published expressions.
struct SandHand {
  double pct, pcd;
  SandHand(double phi_deg, double z, double b) {
    const double phi = phi_deg * PI / 180.0;
    const double a = phi / 2.0;
    const double beta = PI / 4.0 + phi / 2.0;
    const double k0 = 0.4;
    const double ka = std::pow(std::tan(PI / 4.0 - phi / 2.0), 2);
    pct = kGamma * z *
          (k0 * z * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(a)) +
           std::tan(beta) / std::tan(beta - phi) * (b + z * std::tan(beta) * std::tan(a)) +
           k0 * z * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(a)) - ka * b);
    pcd = ka * b * kGamma * z * (std::pow(std::tan(beta), 8) - 1.0) +
          k0 * b * kGamma * z * std::tan(phi) * std::pow(std::tan(beta), 4);
  }
};

// The four-branch curve of sand for pk, pm and kz.
double sand_curve(double pk, double pm, double kz, double y) {
  const double ym = kB / 60.0, yu = 3.0 * kB / 80.0;
  const double m = (pk - pm) / (yu - ym);
  const double n = pm / (m * ym);
  const double c = pm / std::pow(ym, 1.0 / n);
  const double yk = std::pow(c / kz, n / (n - 1.0));
  double p = pk;
  if (y < ym) {
    p = y <= yk ? kz * y : c * std::pow(y, 1.0 / n);
  } else if (y < yu) {
    p = pm + m * (y - ym);
  }
  return std::min(p, kz * y);
}

class Sand : public PyTest {
 protected:
  void soil(int type, double phi_deg, double k = 100.0) {
    build_soil({{type, 0.0, 1200.0, kGamma, 0.0, k, 0.0, 0.0}});
    py_test::set_layer_item(1, 4, phi_deg);
    build_piles(1, 60, 12.0, kB);
  }
};

TEST_F(Sand, WedgeAndFlowResistanceByHand) {
  for (double z : {36.0, 120.0, 360.0}) {
    const SandHand h(30.0, z, kB);
    EXPECT_NEAR(h.pct, kGamma * z * (1.911705 * z + 2.666667 * kB), 1.0e-5 * h.pct);
    EXPECT_NEAR(h.pcd, 28.745128 * kB * kGamma * z, 1.0e-6 * h.pcd);
  }
  // The wedge governs above 327.4 in, the flow resistance below.
  EXPECT_LT(SandHand(30.0, 320.0, kB).pct, SandHand(30.0, 320.0, kB).pcd);
  EXPECT_GT(SandHand(30.0, 336.0, kB).pct, SandHand(30.0, 336.0, kB).pcd);
}

TEST_F(Sand, SandCurveStaticAndCyclic) {
  struct Case {
    int loading;
    double z, a, b;  // the published A and B at z / b
    double k = 100.0;
  };
  // The last row has a low k (10 lb/in3, about 2700 kN/m3), where the line
  // kz y lies below the curve: at z = 360 in, pu = pcd = 8623.54 lb/in
  // (pct 9402.67), pm = 0.5 pu = 4311.77, pk = 0.88 pu = 7588.71,
  // kz = 3600 lb/in2. The parabola would start at yk = 6.56 in, beyond
  // ym = 0.4 in, so up to ym p = kz y; between ym and yu = 0.9 in the
  // straight line (4967.2 at 0.5 in, 6933.3 at 0.8 in) is cut to kz y
  // (1800, 2880), and so is the plateau pk up to y = pk / kz = 2.108 in
  // (3600 at 1 in); at 3 in p = pk.
  const Case cases[] = {{1, 36.0, 1.76, 1.27},       {1, 120.0, 0.88, 0.50}, {1, 360.0, 0.88, 0.50},
                        {0, 36.0, 1.11, 0.86},       {0, 48.0, 1.03, 0.82},  {0, 360.0, 0.88, 0.55},
                        {1, 360.0, 0.88, 0.50, 10.0}};
  for (const Case& k : cases) {
    soil(4, 30.0, k.k);
    CASE_CONTROL.LOADING_TYPE = k.loading;
    const SandHand h(30.0, k.z, kB);
    const double pu = std::min(h.pct, h.pcd);
    for (double y : {0.001, 0.01, 0.1, 0.3, 0.5, 0.8, 1.0, 3.0}) {
      const auto got = respond_at(k.z, y);
      ASSERT_EQ(got.status, 0);
      const double expected = sand_curve(k.a * pu, k.b * pu, k.k * k.z, y);
      EXPECT_NEAR(got.p, expected, 1.0e-6 * k.a * pu) << k.loading << " z " << k.z << " k " << k.k << " y " << y;
      EXPECT_NEAR(got.es * y, got.p, 1.0e-9 * pu);
    }
  }
  // The low-k row by hand: the line where it cuts the curve, pk beyond.
  EXPECT_NEAR(respond_at(360.0, 0.5).p, 1800.0, 1.0e-9);
  EXPECT_NEAR(respond_at(360.0, 1.0).p, 3600.0, 1.0e-9);
  EXPECT_NEAR(respond_at(360.0, 3.0).p, 7588.71, 0.01);
  // The plateau beyond yu is A pu (z = 360: the flow resistance, A 0.88).
  soil(4, 30.0);
  CASE_CONTROL.LOADING_TYPE = 1;
  EXPECT_NEAR(respond_at(360.0, 2.0).p, 0.88 * 28.745128 * kB * kGamma * 360.0, 1.0e-3);
  // Deflection 0: the initial modulus k z.
  const auto zero = respond_at(36.0, 0.0);
  EXPECT_NEAR(zero.es, 3600.0, 1.0e-9);
  EXPECT_EQ(zero.p, 0.0);
  // k 0: the API-sand modulus below the water table at 30 degrees,
  // 0.0166 d^3 - 1.55262 d^2 + 58.42955 d - 769.18353 = 34.545 lb/in3.
  soil(4, 30.0, 0.0);
  const double k30 = 0.0166 * 27000.0 - 1.55262 * 900.0 + 58.42955 * 30.0 - 769.18353;
  EXPECT_NEAR(respond_at(36.0, 0.0).es, k30 * 36.0, 1.0e-4 * k30 * 36.0);
}

TEST_F(Sand, ApiSandCurve) {
  soil(8, 30.0);
  struct Case {
    int loading;
    double z, a;
  };
  // Static A = max(0.9, 3 - 0.8 z / b); cyclic 0.9.
  const Case cases[] = {{1, 36.0, 1.8}, {1, 48.0, 1.4}, {1, 120.0, 0.9}, {1, 360.0, 0.9}, {0, 36.0, 0.9}};
  for (const Case& k : cases) {
    CASE_CONTROL.LOADING_TYPE = k.loading;
    const double pus = kGamma * k.z * (1.911705 * k.z + 2.666667 * kB);
    const double pud = 28.745128 * kB * kGamma * k.z;
    const double pu = k.z <= 13.6415 * kB ? pus : pud;
    const double pk = k.a * pu;
    const double kz = 100.0 * k.z;
    for (double y : {0.001, 0.01, 0.1, 0.5, 2.0}) {
      const auto got = respond_at(k.z, y);
      ASSERT_EQ(got.status, 0);
      EXPECT_NEAR(got.p, pk * std::tanh(kz * y / pk), 1.0e-5 * pk) << k.loading << " z " << k.z << " y " << y;
    }
  }
  // Deflection 0: the initial modulus, no resistance.
  const auto zero = respond_at(36.0, 0.0);
  EXPECT_NEAR(zero.es, 3600.0, 1.0e-9);
  EXPECT_EQ(zero.p, 0.0);
}

// Sand under soft clay: where the wedge resistance at the true depth of the
// layer top already exceeds the flow resistance (below 327.4 in at 30
// degrees) the layer top keeps its true depth; above, the layers above set
// an equivalent depth of their own.
TEST_F(Sand, EquivalentDepthUnderClay) {
  for (double top : {360.0, 60.0}) {
    build_soil({{1, 0.0, top, kGamma, 5.0, 0.0, 0.01, 0.0}, {4, top, 1200.0, kGamma, 0.0, 100.0, 0.0, 0.0}});
    py_test::set_layer_item(2, 4, 30.0);
    build_piles(1, 60, 12.0, kB);
    py_test::PyArrays a;
    ASSERT_EQ(py_test::solve_pile(1, a), 0);
    const double eq = PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(1, 2);
    if (top > 327.4) {
      EXPECT_EQ(eq, top);
    } else {
      EXPECT_GT(eq, 1.0e-6);
      EXPECT_NE(eq, top);
      // The node 48 in below the top uses z' = eq + 48 in the wedge.
      const double z = top + 48.0;
      const double zeq = eq + 48.0;
      const SandHand h(30.0, z, kB);
      const double phi = 30.0 * PI / 180.0, beta = PI / 4.0 + phi / 2.0, a15 = phi / 2.0;
      const double pct = kGamma * z *
                         (0.4 * zeq * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(a15)) +
                          std::tan(beta) / std::tan(beta - phi) * (kB + zeq * std::tan(beta) * std::tan(a15)) +
                          0.4 * zeq * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(a15)) - kB / 3.0);
      const double pu = std::min(pct, h.pcd);
      // Far beyond yu the curve is A pu, A at z'/b.
      const double r = zeq / kB;
      static constexpr double xs[10] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
      static constexpr double as[10] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
      int k = 1;
      while (k < 9 && xs[k] <= r) ++k;
      const double a_coef = as[k - 1] + (as[k] - as[k - 1]) * (r - xs[k - 1]) / (xs[k] - xs[k - 1]);
      EXPECT_NEAR(respond_at(z, 5.0).p, a_coef * pu, 1.0e-6 * a_coef * pu);
    }
  }
}

// The resistance integral of API sand: h pk at every node in the soil, and
// the part of the layer below its last node (480 in) at the pk of that node.
TEST_F(Sand, ApiSandResistanceIntegral) {
  soil(8, 30.0);
  py_test::PyArrays a;
  ASSERT_EQ(py_test::solve_pile(1, a), 0);
  auto pk = [](double z) {
    const double pu = z <= 13.6415 * kB ? kGamma * z * (1.911705 * z + 2.666667 * kB) : 28.745128 * kB * kGamma * z;
    return std::max(0.9, 3.0 - 0.8 * z / kB) * pu;
  };
  double expected = 0.0;
  for (int j = 2; j <= 61; ++j) expected += 12.0 * pk(12.0 * (j - 1));
  expected += 480.0 * pk(720.0);
  EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), expected, 1.0e-5 * expected);
}

// A friction angle of 0 leaves sand without a curve: status 30 and the
// warning, on the run-time log then the echo, never a modulus of 0 / 0; also
// at the first node of a layer.
TEST_F(Sand, ZeroFrictionAngleStopsWithItsStatus) {
  const std::string block =
      "\n       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  for (int type : {4, 8}) {
    torva_test::ScratchDir dir;
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
    // Layer 2 has no friction angle at its top only: its first node.
    build_soil({{type, 0.0, 60.0, kGamma, 0.0, 100.0, 0.0, 0.0}, {type, 60.0, 1200.0, kGamma, 0.0, 100.0, 0.0, 0.0}});
    py_test::set_layer_item(1, 4, 30.0, 0.0);
    py_test::set_layer_item(2, 4, 0.0, 30.0);
    build_piles(1, 60, 12.0, kB);
    const auto first = respond_at(60.0, 0.1);
    EXPECT_EQ(first.status, STATUS_SAND_ZERO_FRICTION_ANGLE) << type;
    EXPECT_TRUE(std::isfinite(first.es)) << type;
    // No friction angle anywhere.
    py_test::set_layer_item(1, 4, 0.0);
    py_test::set_layer_item(2, 4, 0.0);
    const auto all = respond_at(120.0, 0.1);
    EXPECT_EQ(all.status, STATUS_SAND_ZERO_FRICTION_ANGLE) << type;
    UNIT_TABLE.close_all();
    EXPECT_EQ(torva_test::read_file(dir.path() / "runtime.txt"), block + block) << type;
    EXPECT_EQ(torva_test::read_file(dir.path() / "echo.txt"), block + block) << type;
  }
}

}  // namespace
}  // namespace torva
