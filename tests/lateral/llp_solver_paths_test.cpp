// Further roads through the 2-D solver: user p-y curves, a distributed load
// (closed form of the semi-infinite beam), a plastic hinge from a
// moment-curvature curve with a held moment, and the axial force along the
// pile from the axial solution.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "llp_test_pile.h"

namespace torva {
namespace {

using namespace llp_test;  // the closed-form pile and its helpers



// A pile on user p-y curves that are straight lines of slope Es at every depth
// is the pile on the elastic subgrade of that modulus.
TEST_F(LlpTest, UserCurvesOfOneSlopeAreTheElasticSubgrade) {
  elastic_pile(50, 900.0, kK);
  set_head(1, 2);
  const llp_test::Head2D elastic = solve_2d(1, 0.1, 0.0);
  GENERAL_OPTIONS.USER_PY_SWITCH = 1;
  UserPyCurves& u = USER_PY_CURVES;
  u.PY_SET_COUNT = 1;
  u.PY_CURVE_COUNT(1) = 2;
  for (int c = 1; c <= 2; ++c) {
    u.PY_CURVE_DEPTH(c, 1) = c == 1 ? 0.0 : 2000.0;
    u.PY_CURVE_POINTS(c, 1) = 2;
    u.PY_Y(2, c, 1) = 10.0;
    u.PY_P(2, c, 1) = 10.0 * kEs;
  }
  PILE_GROUP_TABLE.GROUP_PY_SET(1) = 1;
  const llp_test::Head2D user = solve_2d(1, 0.1, 0.0);
  ASSERT_EQ(user.status, 0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
  EXPECT_NEAR(user.v, elastic.v, 1.0e-7 * elastic.v);
  EXPECT_NEAR(user.m, elastic.m, 1.0e-7 * elastic.m);
}

// A uniform load q along a long pile held at the head (no displacement, no
// rotation): y = (q / Es) (1 - e^(-bx) (cos bx + sin bx)); the head carries
// the shear -q / b and the moment -q / (2 b^2).
TEST_F(LlpTest, UniformDistributedLoadOnAHeldPile) {
  const double q = 40.0;
  const double b = beta();
  const double len = 10.0 / b;
  double v[2], m[2];
  for (int k = 0; k < 2; ++k) {
    const int n = k == 0 ? 50 : 100;
    elastic_pile(n, len, kK);
    set_head(1, 2);
    DistLoadNodes& d = DIST_LOAD_NODES;
    d.DL_FLAG(1) = 2;
    d.DL_NODE_DEPTH(1, 1) = 0.0;
    d.DL_NODE_DEPTH(1, 2) = len;
    d.DL_LOAD_Y(1, 1) = d.DL_LOAD_Y(1, 2) = q;
    const llp_test::Head2D h = solve_2d(1, 0.0, 0.0);
    ASSERT_EQ(h.status, 0);
    v[k] = h.v;
    m[k] = h.m;
  }
  EXPECT_NEAR(richardson(v[0], v[1]), -q / b, 1.0e-3 * q / b);
  EXPECT_NEAR(richardson(m[0], m[1]), -q / (2.0 * b * b), 1.0e-3 * q / (2.0 * b * b));
}

// Pile 1 bending about z on the three-point moment-curvature curve (phi, m),
// with room for the iterations a yielding pile takes, in a result pass.
void use_mc_curve(const std::array<double, 3>& phi, const std::array<double, 3>& m) {
  McCurveTable& t = MC_CURVE_TABLE;
  t.CURVE_COUNT(1) = 1;
  t.POINT_COUNT(1, 1) = 3;
  for (int qn = 1; qn <= 3; ++qn) {
    t.MC_CURVATURE(1, 1, qn) = phi[static_cast<std::size_t>(qn - 1)];
    t.MC_MOMENT(1, 1, qn) = m[static_cast<std::size_t>(qn - 1)];
  }
  SECTION_LINK_TABLE.EIZ_SET(1, 1) = 1;
  GENERAL_OPTIONS.MC_SET_COUNT = 1;
  CASE_CONTROL.PILE_MAX_ITERATIONS = 500;
  RUN_CONTROL.PASS_KIND = 1;
}

// A moment-curvature curve that holds its moment Mp beyond yield: the fixed
// head that the elastic pile would load to 2 Mp forms a hinge; no node carries
// more than Mp, the head carries Mp, and the head force falls below the
// elastic one.
TEST_F(LlpTest, PlasticHingeAtTheHead) {
  const double b = beta();
  const double yt = 0.1;
  elastic_pile(60, 10.0 / b, kK);
  set_head(1, 2);
  const llp_test::Head2D elastic = solve_2d(1, yt, 0.0);
  const double mp = 0.5 * elastic.m;
  const double phi_y = mp / kEI;
  use_mc_curve({0.0, phi_y, 1000.0 * phi_y}, {0.0, mp, mp});
  const llp_test::Head2D hinge = solve_2d(1, yt, 0.0);
  ASSERT_EQ(hinge.status, 0);
  ASSERT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
  EXPECT_NEAR(hinge.m, mp, 1.0e-9 * mp);
  EXPECT_LT(hinge.v, 0.95 * elastic.v);
  EXPECT_GT(hinge.v, 0.5 * elastic.v);
  for (int i = 4; i <= 64; ++i) EXPECT_LE(std::fabs(PILE_RESULTS.ALONG_PILE(1, i, 9)), mp * (1.0 + 1.0e-9)) << i;
  // The rigidity at the head has fallen below the elastic one.
  EXPECT_LT(PILE_RESULTS.ALONG_PILE(1, 4, 20), 0.6 * kEI);
}

// A pile that yields over a long stretch below its fixed head (a hardening
// moment-curvature curve, the head displaced far beyond first yield): its
// converged deflections satisfy the beam equation node by node with the
// rigidities it ends with, (EI y'')'' + Es y = 0 in differences (the moments
// column holds EI times the second difference), as an elastic pile does with
// its own.
TEST_F(LlpTest, AYieldedPileSatisfiesTheBeamEquationWithItsFinalRigidities) {
  const double b = beta();
  const int n = 60;
  const double len = 10.0 / b;
  const double h = len / n;
  elastic_pile(n, len, kK);
  set_head(1, 2);
  const double yt = 0.1;
  const llp_test::Head2D elastic = solve_2d(1, yt, 0.0);
  const double my = 0.1 * elastic.m;
  const double phi_y = my / kEI;
  use_mc_curve({0.0, phi_y, 100.0 * phi_y}, {0.0, my, my + 0.2 * kEI * 99.0 * phi_y});
  CASE_CONTROL.PILE_TOLERANCE = 1.0e-10;
  const llp_test::Head2D yielded = solve_2d(1, yt, 0.0);
  ASSERT_EQ(yielded.status, 0);
  ASSERT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
  const auto column = [](int i, int c) { return PILE_RESULTS.ALONG_PILE(1, i, c); };
  int yielded_nodes = 0;
  double scale = 0.0;
  for (int i = 4; i <= n + 4; ++i) {
    if (column(i, 20) < 0.9 * kEI) ++yielded_nodes;
    scale = std::max(scale, std::fabs(column(i, 15)));
  }
  EXPECT_GE(yielded_nodes, 5);
  for (int i = 5; i < n + 4; ++i) {
    const double bending = (column(i - 1, 9) - 2.0 * column(i, 9) + column(i + 1, 9)) / (h * h);
    EXPECT_NEAR(bending + column(i, 15), 0.0, 1.0e-6 * scale) << i;
  }
}

// With the axial-force variation and a generated load-settlement curve the
// pile carries the axial solution's forces and reports its profiles; with a
// user curve, P along the pile and no axial movement.
TEST_F(LlpTest, AxialForceAlongThePileFromTheAxialSolution) {
  const int n = 30;
  elastic_pile(n, 600.0, kK);
  set_head(1, 1);
  RUN_CONTROL.PASS_KIND = 1;
  HeadTriple head;
  Matrix3 to_cap;
  for (int i = 1; i <= 3; ++i) to_cap(i, i) = 1.0;
  SolverVector ad, af;
  const double p_head = 4.0e5;
  const llp_test::Head2D constant = solve_2d(1, 0.2, 0.0, p_head);  // P throughout
  CASE_CONTROL.AXIAL_VARIATION_SWITCH = 1;
  for (int i = 4; i <= n + 4; ++i) {
    af(i) = p_head * (1.0 - 0.5 * (i - 4) / n);
    ad(i) = 0.01 * (1.0 - 0.3 * (i - 4) / n);
  }
  for (const int curve : {0, 1}) {
    PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = curve;
    double v = 0.0, m = 0.0;
    int status = 0;
    SOLVE_LLP_2D(1, 0.2, 0.0, p_head, v, m, status, head, to_cap, ad, af);
    ASSERT_EQ(status, 0);
    for (int i = 4; i <= n + 4; ++i) {
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, i, 18), curve == 0 ? af(i) : p_head) << i;
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, i, 1), curve == 0 ? ad(i) : 0.0) << i;
    }
    // Less compression down the pile: a stiffer pile than under P throughout.
    if (curve == 0) {
      EXPECT_GT(v, constant.v);
    } else {
      EXPECT_DOUBLE_EQ(v, constant.v);
    }
  }
  // The caller's profiles are left as they were.
  EXPECT_DOUBLE_EQ(af(4), p_head);
}

}  // namespace
}  // namespace torva
