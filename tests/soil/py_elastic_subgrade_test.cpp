// The elastic-subgrade p-y curve: p = k b y, cut off at c b from y = c / k
// when a limit pressure c is given; the modulus k b at every deflection below
// the limit (at 0 too); nothing added to the ultimate-resistance integral;
// its default points in plot mode.
#include <gtest/gtest.h>

#include "py_test_pile.h"
#include "soil/py_curve_table.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::node_at;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::solve_pile;

constexpr double kK = 100.0;  // lb/in3
constexpr double kB = 24.0;   // in

class ElasticSubgrade : public PyTest {
 protected:
  void build(double c) {
    build_soil({{12, 0.0, 1200.0, 0.03, c, kK, 0.0, 0.0}});
    build_piles(1, 60, 12.0, kB);
  }
};

TEST_F(ElasticSubgrade, StraightLineThroughTheOrigin) {
  build(0.0);
  PyArrays a;
  const double ys[] = {0.0, 1.0e-20, 0.013, 0.5, 7.0};
  const int nodes[] = {node_at(1, 12.0), node_at(1, 120.0), node_at(1, 240.0), node_at(1, 480.0), node_at(1, 720.0)};
  for (int k = 0; k < 5; ++k) a.y(nodes[k]) = ys[k];
  ASSERT_EQ(solve_pile(1, a), 0);
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(a.es(nodes[k]), kK * kB) << ys[k];
    EXPECT_EQ(a.reaction(nodes[k]), ys[k] == 0.0 ? 0.0 : -kK * kB * ys[k]) << ys[k];
  }
  EXPECT_EQ(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, 1), 0.0);
}

TEST_F(ElasticSubgrade, LimitResistanceFromTheLimitDeflectionOn) {
  build(10.0);  // limit deflection 0.1 in, limit resistance 240 lb/in
  PyArrays a;
  const int i = node_at(1, 120.0);
  struct Case {
    double y, p;
  };
  for (const Case& k : {Case{0.05, 120.0}, Case{0.1, 240.0}, Case{2.0, 240.0}}) {
    a.y(i) = -k.y;  // a negative deflection: the reaction is positive
    ASSERT_EQ(solve_pile(1, a), 0);
    EXPECT_DOUBLE_EQ(a.reaction(i), k.p) << k.y;
    EXPECT_DOUBLE_EQ(a.es(i), k.p / k.y) << k.y;
  }
}

// The modulus at y = 0 is the slope of the line with its multipliers, as it
// is at any small deflection.
TEST_F(ElasticSubgrade, MultipliersAtAndAwayFromZeroDeflection) {
  build(0.0);
  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.5;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  PyArrays a;
  const int i = node_at(1, 120.0);
  for (double y : {0.0, 0.2}) {
    a.y(i) = y;
    ASSERT_EQ(solve_pile(1, a), 0);
    EXPECT_DOUBLE_EQ(a.es(i), 0.5 * kK * kB / 2.0) << y;
  }
}

// Plot mode with the default points: 0 to 16 steps of 0.003125 b without a
// limit, of a tenth of the limit deflection with one; the points carry the
// group multipliers.
TEST_F(ElasticSubgrade, DefaultPointsOfAPlottedCurve) {
  RUN_CONTROL.PY_CURVE_STAGE = 1;
  RUN_CONTROL.PY_PRINT_FLAG = 1;
  RUN_CONTROL.PY_PLOT_FLAG = 1;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = 2.0;
  struct Case {
    double c, step;
  };
  for (const Case& k : {Case{0.0, 0.003125 * kB}, Case{10.0, 0.01}}) {
    build(k.c);
    ASSERT_EQ(place_one_node_pile(1, 120.0), 1);
    PyArrays a;
    int status = 0;
    PY_SOIL_RESPONSE(1, status, 1, 1, a.y, a.es, a.move_y, a.move_z, a.move_force, a.reaction);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(PY_CURVE_OUTPUT.PLOT_CURVE_STATE.CURVE_CODE, 6);
    for (int p = 1; p <= 17; ++p) {
      const double y = (p - 1) * k.step;
      EXPECT_NEAR(PY_CURVE_OUTPUT.PLOT_Y_POINTS(p), 2.0 * y, 1.0e-7 * y) << p;
      const double expected = k.c > 0.0 && y >= 0.1 ? 240.0 : kK * kB * y;
      EXPECT_NEAR(PY_CURVE_OUTPUT.PLOT_P_POINTS(p), expected, 1.0e-7 * expected) << p;
    }
  }
}

}  // namespace
}  // namespace torva
