// Weak-rock and vuggy-limestone p-y curves against the published criteria,
// computed here on their own, on a vertical pile of width b = 24 in with the
// ground at its head, in English internal units.
//
// Weak rock: q_ur = 1000 lb/in2 (c = c_a = 500), RQD 30 % (alpha_r = 0.8),
// E_ir = 1.0E5 lb/in2, k_rm = 0.0005 (y_rm = 0.012 in):
//   z = 36 in (x_r <= 3 b = 72): p_ur = 2 x 0.8 x 500 (24 + 1.4 x 36) = 59520,
//                                k_ir = 100 + 400 x 36 / 72 = 300
//   z = 120 in:                  p_ur = 10.4 x 0.8 x 500 x 24 = 99840, k_ir = 500
// Vuggy limestone: q_u = 2000 lb/in2 (s_u = 1000):
//   y_A = 0.0004 b = 0.0096 in, p_A = 2000 s_u y_A = 19200 lb/in
//   y_B = 0.0024 b = 0.0576 in, where the curve reaches b s_u = 24000 lb/in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::respond_at;
using py_test::solve_pile;

constexpr double kGamma = 150.0 / 1728.0;
constexpr double kB = 24.0;

struct WeakRockNode {
  double p_ur, k_ir;
};

double weak_rock_curve(const WeakRockNode& n, double y) {
  const double y_rm = 0.0005 * kB;
  const double big_k = n.k_ir * 1.0e5;
  const double y_a = std::pow(n.p_ur / (2.0 * std::pow(y_rm, 0.25) * big_k), 4.0 / 3.0);
  if (y < y_a) return big_k * y;
  return std::min(n.p_ur, 0.5 * n.p_ur * std::pow(y / y_rm, 0.25));
}

class Rock : public PyTest {
 protected:
  void weak_rock(double q_ur) {
    build_soil({{9, 0.0, 1200.0, kGamma, q_ur, 0.0, 0.0005, 30.0}});
    py_test::set_layer_item(1, 6, 1.0e5);
    build_piles(1, 60, 12.0, kB);
  }
};

TEST_F(Rock, WeakRockResistanceModulusAndCurve) {
  weak_rock(1000.0);
  const WeakRockNode shallow{2.0 * 0.8 * 500.0 * (kB + 1.4 * 36.0), 300.0};
  const WeakRockNode deep{10.4 * 0.8 * 500.0 * kB, 500.0};
  for (int loading : {1, 0}) {
    CASE_CONTROL.LOADING_TYPE = loading;
    for (const auto& [z, node] : {std::pair{36.0, shallow}, std::pair{120.0, deep}}) {
      for (double f : {0.0005, 0.01, 0.05, 0.1, 0.5, 1.0, 4.0, 16.0, 20.0}) {
        const double y = f * 0.012;
        const auto got = respond_at(z, y);
        ASSERT_EQ(got.status, 0);
        const double expected = weak_rock_curve(node, y);
        EXPECT_NEAR(got.p, expected, 1.0e-6 * node.p_ur) << "z " << z << " y/y_rm " << f;
        EXPECT_NEAR(got.es * y, got.p, 1.0e-9 * node.p_ur);
      }
      // The power branch reaches p_ur at 16 y_rm.
      EXPECT_NEAR(respond_at(z, 16.0 * 0.012).p, node.p_ur, 1.0e-6 * node.p_ur);
    }
  }
  // Deflection 0: the initial modulus K_ir, no resistance.
  const auto zero = respond_at(36.0, 0.0);
  EXPECT_NEAR(zero.es, 300.0 * 1.0e5, 1.0e-9 * zero.es);  // x_r is 1.0E-8 deeper than z
  EXPECT_EQ(zero.p, 0.0);
  // The straight branch carries no y-multiplier in its modulus; the
  // resistance carries the p-multiplier.
  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.5;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  const double y = 1.0e-5;
  const auto line = respond_at(36.0, y);
  EXPECT_NEAR(line.es, 300.0 * 1.0e5, 1.0e-9 * line.es);
  EXPECT_NEAR(line.p, 0.5 * 300.0 * 1.0e5 * y, 1.0e-9 * line.p);
  const auto power = respond_at(36.0, 0.012);
  EXPECT_NEAR(power.es, 0.5 * weak_rock_curve(shallow, 0.012) / 0.012 / 2.0, 1.0e-6 * power.es);
}

// RQD 100 % leaves a third of the strength (up to the single-precision 2/3 / 100).
TEST_F(Rock, WeakRockQualityDesignation) {
  weak_rock(1000.0);
  py_test::set_layer_item(1, 8, 100.0);
  EXPECT_NEAR(respond_at(120.0, 1.0).p, 10.4 * (1.0 - 2.0 / 3.0) * 500.0 * kB, 1.0e-6 * 41600.0);
}

// h p_ur over every node but the layer's first (here the node at the ground,
// which the frame leaves out), and the piece between the last node and the
// layer bottom.
TEST_F(Rock, WeakRockResistanceIntegral) {
  weak_rock(1000.0);
  PyArrays a;
  ASSERT_EQ(solve_pile(1, a), 0);
  double expected = 0.0;
  for (int j = 2; j <= 61; ++j) {
    const double z = 12.0 * (j - 1);
    expected += 12.0 * (z <= 72.0 ? 2.0 * 0.8 * 500.0 * (kB + 1.4 * z) : 10.4 * 0.8 * 500.0 * kB);
  }
  expected += (1200.0 - 720.0) * 10.4 * 0.8 * 500.0 * kB;
  EXPECT_NEAR(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), expected, 1.0e-7 * expected);
  // A case without load cycles counts one.
  CASE_CONTROL.NO_OF_CYCLES = 0.0;
  ASSERT_EQ(solve_pile(1, a), 0);
  EXPECT_EQ(CASE_CONTROL.NO_OF_CYCLES, 1.0);
}

// A rock without strength: past the layer's first node the run stops with
// status 21 and the warning on the echo and the run-time log; at the first
// node alone it has a curve of 0 and the straight branch's modulus at 0.
TEST_F(Rock, WeakRockWithoutStrength) {
  torva_test::ScratchDir dir;
  ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));

  build_soil({{9, 0.0, 60.0, kGamma, 1000.0, 0.0, 0.0005, 30.0}, {9, 60.0, 1200.0, kGamma, 0.0, 0.0, 0.0005, 30.0}});
  py_test::set_layer_item(1, 6, 1.0e5);
  py_test::set_layer_item(2, 6, 1.0e5);
  // No strength at the boundary of the two layers only.
  py_test::set_layer_item(1, 3, 1000.0, 0.0);
  py_test::set_layer_item(2, 3, 0.0, 1000.0);
  build_piles(1, 60, 12.0, kB);
  const auto zero = respond_at(60.0, 0.0);
  ASSERT_EQ(zero.status, 0);
  EXPECT_NEAR(zero.es, (100.0 + 400.0 * 60.0 / 72.0) * 1.0e5, 1.0e-9 * zero.es);
  const auto moved = respond_at(60.0, 0.01);
  EXPECT_EQ(moved.p, 0.0);
  EXPECT_EQ(moved.es, 0.0);

  py_test::set_layer_item(2, 3, 0.0);  // none anywhere in layer 2
  // Inside a pile evaluation the warning waits for the end of the parallel
  // loop, which writes it in pile group order.
  PILE_MESSAGES.reset(1);
  {
    PileGroupScope scope(1);
    EXPECT_EQ(respond_at(60.0, 0.01).status, STATUS_WEAK_ROCK_ZERO_STRENGTH);
  }
  EXPECT_FALSE(PILE_MESSAGES.empty());
  PILE_MESSAGES.flush();
  UNIT_TABLE.close_all();
  const std::string block =
      "\n       --------------------WARNING----------------------\n"
      "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK \n"
      "       ACCORDING TO THE INPUT DATA.\n"
      "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EQ(torva_test::read_file(dir.path() / "echo.txt"), block);
  EXPECT_EQ(torva_test::read_file(dir.path() / "runtime.txt"), block);
}

TEST_F(Rock, VuggyLimestoneTwoBranchesAndThePlateau) {
  build_soil({{6, 0.0, 1200.0, kGamma, 2000.0, 0.0, 0.0, 0.0}});
  build_piles(1, 60, 12.0, kB);
  struct Case {
    double y, p;
  };
  const Case cases[] = {{0.005, 10000.0}, {0.0096, 19200.0},  {0.03, 19200.0 + 1.0e5 * (0.03 - 0.0096)},
                        {0.05, 19200.0 + 1.0e5 * (0.05 - 0.0096)}, {0.0576, 24000.0}, {0.1, 24000.0}, {2.0, 24000.0}};
  for (int loading : {1, 0}) {
    CASE_CONTROL.LOADING_TYPE = loading;
    for (double z : {36.0, 300.0}) {
      for (const Case& k : cases) {
        const auto got = respond_at(z, k.y);
        ASSERT_EQ(got.status, 0);
        EXPECT_NEAR(got.p, k.p, 1.0e-3) << "z " << z << " y " << k.y;
        EXPECT_NEAR(got.es, k.p / k.y, 1.0e-7 * got.es) << "z " << z << " y " << k.y;
      }
    }
  }
  // Deflection 0: the initial slope 2000 s_u over the group y-multiplier.
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  EXPECT_NEAR(respond_at(36.0, 0.0).es, 2.0e6 / 2.0, 1.0e-6);
  // A vuggy limestone adds nothing to the layers below it.
  EXPECT_EQ(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), 0.0);
}

}  // namespace
}  // namespace torva
