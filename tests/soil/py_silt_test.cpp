// The silt (c-phi soil) p-y curve against the published criterion, computed
// here on its own, on a vertical pile of width b = 24 in with the ground at
// its head, in English internal units: c = 2 lb/in2, phi = 30 degrees,
// gamma' = 60 lb/ft3, k = 100 lb/in3.
//
// The frictional part is the sand resistance, at 30 degrees
//   Puf = min(gamma z (1.911705 z + 2.666667 b), 28.745128 b gamma z),
// the cohesive part Puc = c b min(gamma z / c + 3 + 0.5 z / b, 9); by hand at
// z = 36 in: Puf = 1.25 (68.8214 + 64) = 166.03, Puc = 48 x 4.375 = 210, so
// pm = 1.5 Puf + Puc = 459.0 lies above pk = A Puf = 1.76 x 166.03 = 292.2 and
// the straight branch falls. Below a layer of another soil the formula terms
// take the equivalent depth z' and the overburden terms the true depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/unit_table.h"
#include "model/files.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;
using py_test::respond_at;

constexpr double kGamma = 60.0 / 1728.0;
constexpr double kB = 24.0;

double silt_curve(double pk, double pm, double kz, double y) {
  const double ym = kB / 60.0, yu = 3.0 * kB / 80.0;
  const double m = (pk - pm) / (yu - ym);
  const double n = pm / (std::fabs(m) * ym);
  const double c = pm / std::pow(ym, 1.0 / n);
  const double yk = std::pow(c / kz, n / (n - 1.0));
  double p = pk;
  if (y <= yk) {
    p = kz * y;
  } else if (y <= ym) {
    p = c * std::pow(y, 1.0 / n);
  } else if (y <= yu) {
    p = pm + m * (y - ym);
  }
  return std::min(p, kz * y);
}

class Silt : public PyTest {
 protected:
  void soil(double c, double phi_deg, double k = 100.0) {
    build_soil({{7, 0.0, 1200.0, kGamma, c, k, 0.0, 0.0}});
    py_test::set_layer_item(1, 4, phi_deg);
    build_piles(1, 60, 12.0, kB);
  }
};

TEST_F(Silt, CurveOfTheCohesiveAndFrictionalParts) {
  struct Case {
    int loading;
    double c, z, a;  // a: the sand coefficient A at z / b
  };
  const Case cases[] = {{1, 2.0, 36.0, 1.76}, {1, 2.0, 120.0, 0.88}, {0, 2.0, 36.0, 1.11}, {1, 0.0, 36.0, 1.76}};
  for (const Case& k : cases) {
    soil(k.c, 30.0);
    CASE_CONTROL.LOADING_TYPE = k.loading;
    const double puf = std::min(kGamma * k.z * (1.911705 * k.z + 2.666667 * kB), 28.745128 * kB * kGamma * k.z);
    const double puc = k.c > 0.0 ? k.c * kB * std::min(kGamma * k.z / k.c + 3.0 + 0.5 * k.z / kB, 9.0) : 0.0;
    const double pk = k.a * puf;
    const double pm = 1.5 * puf + puc;
    for (double y : {0.001, 0.01, 0.1, 0.3, 0.5, 0.8, 1.0, 3.0}) {
      const auto got = respond_at(k.z, y);
      ASSERT_EQ(got.status, 0);
      EXPECT_NEAR(got.p, silt_curve(pk, pm, 100.0 * k.z, y), 2.0e-5 * pm)
          << k.loading << " c " << k.c << " z " << k.z << " y " << y;
    }
  }
  // By hand at z = 36: the plateau beyond yu = 0.9 in is pk = 292.2.
  soil(2.0, 30.0);
  CASE_CONTROL.LOADING_TYPE = 1;
  EXPECT_NEAR(respond_at(36.0, 2.0).p, 1.76 * 1.25 * (1.911705 * 36.0 + 64.0), 1.0e-3);
  // k 0: the stiff-clay modulus of c (250 static, 100 cyclic) plus the sand
  // part of phi = 30 below the water table (20).
  soil(2.0, 30.0, 0.0);
  EXPECT_NEAR(respond_at(36.0, 0.0).es, 270.0 * 36.0, 1.0e-9);
  CASE_CONTROL.LOADING_TYPE = 0;
  EXPECT_NEAR(respond_at(36.0, 0.0).es, 120.0 * 36.0, 1.0e-9);
}

// Silt under a layer of another soil (a soft clay with J, 60 in thick, whose
// resistance, stronger than the silt's, the silt replaces by its equivalent
// depth z', some 100 in at the layer top): the overburden
// terms take the true depth z, the formula terms z'. At y = ym = b / 60 the
// curve passes through pm = 1.5 Puf + Puc whatever A, with
//   Puf = min(gamma z (1.911705 z' + 2.666667 b), 28.745128 b gamma z),
//   Puc = c b min(gamma z / c + 3 + 0.5 z' / b, 9).
// c = 4 keeps Np below 9 at either depth.
TEST_F(Silt, BelowAnotherLayerTheFormulasTakeTheEquivalentDepth) {
  build_soil({{13, 0.0, 60.0, kGamma, 20.0, 0.0, 0.01, 0.5}, {7, 60.0, 1200.0, kGamma, 4.0, 100.0, 0.0, 0.0}});
  py_test::set_layer_item(2, 4, 30.0);
  build_piles(1, 60, 12.0, kB);
  CASE_CONTROL.LOADING_TYPE = 1;
  for (double z : {72.0, 120.0, 144.0}) {
    const double got = respond_at(z, kB / 60.0).p;
    const double top = PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(1, 2);
    // The upper layer stands for some 100 in of silt: far from its 60 in.
    ASSERT_GT(top, 60.0 + 24.0);
    const double zeq = top + (z - 60.0);
    const double puf = std::min(kGamma * z * (1.911705 * zeq + 2.666667 * kB), 28.745128 * kB * kGamma * z);
    const double np = kGamma * z / 4.0 + 3.0 + 0.5 * zeq / kB;
    ASSERT_LT(np, 9.0);
    const double pm = 1.5 * puf + 4.0 * kB * np;
    EXPECT_NEAR(got, pm, 2.0e-5 * pm) << "z " << z << " z' " << zeq;
  }
}

// A friction angle of 0: status 29 (the slope test) at the first node of a
// layer, 28 at any later node, each with its warning.
TEST_F(Silt, ZeroFrictionAngle) {
  struct Case {
    double top_phi, bottom_phi;  // friction angle of layer 2, degrees
    int status;
    std::string block;
  };
  const std::string zero_angle =
      "\n       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  const std::string slope =
      "\n\n       WARNING-------The Angle of the slope can not\n"
      "                     be greater than the internal  \n"
      "                     friction angle of the silt.   \n\n";
  // 0 at the layer's first node (X = 60); 30 there and below 0 from the
  // next node (X = 72) on.
  const Case cases[] = {{0.0, 0.0, STATUS_SILT_SLOPE_ABOVE_FRICTION, slope},
                        {30.0, -3000.0, STATUS_SILT_ZERO_FRICTION_ANGLE, zero_angle}};
  for (const Case& k : cases) {
    torva_test::ScratchDir dir;
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
    build_soil({{7, 0.0, 60.0, kGamma, 2.0, 100.0, 0.0, 0.0}, {7, 60.0, 1200.0, kGamma, 2.0, 100.0, 0.0, 0.0}});
    py_test::set_layer_item(1, 4, 30.0, 0.0);
    py_test::set_layer_item(2, 4, k.top_phi, k.bottom_phi);
    build_piles(1, 60, 12.0, kB);
    const auto got = respond_at(120.0, 0.1);
    EXPECT_EQ(got.status, k.status);
    UNIT_TABLE.close_all();
    EXPECT_EQ(torva_test::read_file(dir.path() / "echo.txt"), k.block);
    EXPECT_EQ(torva_test::read_file(dir.path() / "runtime.txt"), k.block);
  }
}

}  // namespace
}  // namespace torva
