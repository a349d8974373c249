// The 3-D laterally loaded pile: each bending plane on a linear soil is the
// 2-D pile; on a nonlinear soil a circular pile pushed in any horizontal
// direction gives the 2-D resultant; non-closure, the stored head values and
// the equivalent springs with the slopes of the axial and torsional curves.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"
#include "llp_test_pile.h"

namespace torva {
namespace {

using llp_test::kB;
using llp_test::LlpTest;
using llp_test::Section;
using llp_test::set_head;
using llp_test::solve_2d;
using llp_test::solve_3d;

class Pile3D : public LlpTest {
 protected:
  void SetUp() override {
    LlpTest::SetUp();
    GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  }
};

// Linear soil: plane y with (yt, thy) is the 2-D pile with (yt, -thy), plane z
// with (zt, thz) the 2-D pile with (zt, -thz), for every head fixity.
TEST_F(Pile3D, EachPlaneOfALinearSoilIsThe2DPile) {
  elastic_pile(60, 900.0, 80.0);
  for (int code : {1, 2, 3}) {
    set_head(1, code, 3.0e8);
    const llp_test::Head3D h = solve_3d(1, 0.2, 0.003, -0.1, -0.002);
    ASSERT_EQ(h.status, 0);
    const llp_test::Head2D y = solve_2d(1, 0.2, -0.003);
    const llp_test::Head2D z = solve_2d(1, -0.1, 0.002);
    EXPECT_NEAR(h.vy, y.v, 1.0e-7 * std::fabs(y.v)) << code;
    EXPECT_NEAR(h.my, y.m, 1.0e-7 * std::fabs(y.v) * 100.0) << code;
    EXPECT_NEAR(h.vz, z.v, 1.0e-7 * std::fabs(z.v)) << code;
    EXPECT_NEAR(h.mz, z.m, 1.0e-7 * std::fabs(z.v) * 100.0) << code;
  }
}

// Soft clay, circular section: a head displacement d in the direction phi
// gives the 2-D head force of d, split along phi.
TEST_F(Pile3D, NonlinearSoilGivesThe2DResultantInAnyDirection) {
  llp_test::build_layer(1, 0.0, 3000.0, 0.0, 0.0, 3.0, 0.02, 0.01);
  py_test::build_piles(1, 60, 12.0, kB);
  llp_test::set_section(Section{});
  CASE_CONTROL.PILE_TOLERANCE = 1.0e-10;
  for (int code : {1, 2}) {
    set_head(1, code);
    const double d = 0.8;
    const llp_test::Head2D ref = solve_2d(1, d, 0.0);
    ASSERT_EQ(ref.status, 0);
    for (const double phi : {0.0, 0.5, 2.0, -2.5}) {
      const llp_test::Head3D h = solve_3d(1, d * std::cos(phi), 0.0, d * std::sin(phi), 0.0);
      ASSERT_EQ(h.status, 0);
      EXPECT_NEAR(std::hypot(h.vy, h.vz), ref.v, 1.0e-6 * ref.v) << code << " " << phi;
      EXPECT_NEAR(h.vy, ref.v * std::cos(phi), 1.0e-6 * ref.v) << phi;
      EXPECT_NEAR(h.vz, ref.v * std::sin(phi), 1.0e-6 * ref.v) << phi;
      if (code == 2) {
        EXPECT_NEAR(std::hypot(h.my, h.mz), ref.m, 1.0e-6 * ref.m) << phi;
      }
    }
  }
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
}

// The head values a solve returns are those of its solution whatever the pass
// (the iterating pass computes them alone, the result passes with the
// profiles along the pile), and the result pass stores the same head moment
// at the head node of its moment profile.
TEST_F(Pile3D, EveryPassReturnsTheSameHeadValues) {
  llp_test::build_layer(1, 0.0, 3000.0, 0.0, 0.0, 3.0, 0.02, 0.01);
  py_test::build_piles(1, 60, 12.0, kB);
  llp_test::set_section(Section{});
  set_head(1, 3, 2.0e8);
  llp_test::Head2D flat[3];
  llp_test::Head3D both[3];
  for (int pass : {0, 1, 2}) {
    RUN_CONTROL.PASS_KIND = pass;
    flat[pass] = solve_2d(1, 0.6, 0.002);
    ASSERT_EQ(flat[pass].status, 0);
    if (pass == 1) {
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, 4, 9), -flat[pass].m);
    }
    both[pass] = solve_3d(1, 0.5, 0.001, -0.3, 0.002);
    ASSERT_EQ(both[pass].status, 0);
    if (pass == 1) {
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, 4, 9), -both[pass].my);
      EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, 4, 10), -both[pass].mz);
    }
  }
  for (int pass : {1, 2}) {
    EXPECT_EQ(flat[pass].v, flat[0].v) << pass;
    EXPECT_EQ(flat[pass].m, flat[0].m) << pass;
    EXPECT_EQ(both[pass].vy, both[0].vy) << pass;
    EXPECT_EQ(both[pass].vz, both[0].vz) << pass;
    EXPECT_EQ(both[pass].my, both[0].my) << pass;
    EXPECT_EQ(both[pass].mz, both[0].mz) << pass;
  }
  EXPECT_NE(flat[0].m, 0.0);
  EXPECT_NE(both[0].mz, 0.0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
}

// A pile that does not close still returns its last iterate, raises
// GROUP_STATUS to 1 and stores nothing.
TEST_F(Pile3D, NonClosureSetsTheHeadOutputs) {
  elastic_pile(30, 600.0, 80.0);
  RUN_CONTROL.PASS_KIND = 1;
  CASE_CONTROL.PILE_MAX_ITERATIONS = 1;
  const llp_test::Head3D h = solve_3d(1, 0.2, 0.0, 0.1, 0.0);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 1);
  EXPECT_TRUE(std::isfinite(h.vy) && h.vy != 0.0);
  EXPECT_TRUE(std::isfinite(h.vz) && h.vz != 0.0);
  EXPECT_EQ(PILE_RESULTS.TOP_LOCAL(1, 8), 0.0);
}

// The output pass: pile-axis head values (P, Vy, Vz, Tq, -Mz, My), the
// resultant columns and the cap-axis node displacements of a vertical pile.
TEST_F(Pile3D, OutputPassStoresHeadValuesAndResultants) {
  elastic_pile(30, 600.0, 80.0);
  PileGroupTable& g = PILE_GROUP_TABLE;
  g.GROUP_BETA(1) = M_PI / 2.0;  // a vertical pile: pile x along cap X
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head3D h = solve_3d(1, 0.3, 0.0, 0.4, 0.0, 800.0, 5.0e4, 0.01, 0.002);
  ASSERT_EQ(h.status, 0);
  const ResultRecord& r = PILE_RESULTS;
  const double f[] = {800.0, h.vy, h.vz, 5.0e4, -h.mz, h.my};
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(r.TOP_LOCAL(1, 6 + k), f[k - 1]) << k;
  EXPECT_DOUBLE_EQ(r.TOP_LOCAL(1, 1), 0.01);
  EXPECT_DOUBLE_EQ(r.TOP_LOCAL(1, 4), 0.002);
  EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, 4, 4), 0.5);
  for (int i = 4; i <= 34; ++i) {
    EXPECT_NEAR(r.ALONG_PILE(1, i, 4), std::hypot(r.ALONG_PILE(1, i, 2), r.ALONG_PILE(1, i, 3)), 1.0e-12);
    EXPECT_NEAR(r.ALONG_PILE(1, i, 17), std::hypot(r.ALONG_PILE(1, i, 15), r.ALONG_PILE(1, i, 16)), 1.0e-9);
    EXPECT_NEAR(r.ALONG_PILE(1, i, 11), std::hypot(r.ALONG_PILE(1, i, 9), r.ALONG_PILE(1, i, 10)), 1.0e-6);
    // Vertical pile: the lateral deflection resultant is the cap Y-Z resultant.
    EXPECT_NEAR(r.ALONG_PILE(1, i, 8), std::hypot(r.ALONG_PILE(1, i, 6), r.ALONG_PILE(1, i, 7)), 1.0e-12);
    EXPECT_NEAR(r.ALONG_PILE(1, i, 8), r.ALONG_PILE(1, i, 4), 1.0e-12);
  }
}

// The stiffness pass: with no axial displacement and no twist the top values
// are the initial slopes of the group's curves (the segment that ends at the
// origin); otherwise the secants P / u and Tq / phi.
TEST_F(Pile3D, EquivalentSpringsTakeTheCurveSlopesAtRest) {
  elastic_pile(30, 600.0, 80.0);
  RUN_CONTROL.PASS_KIND = 2;
  CurveFamily<MAX_USER_AXIAL_CURVES>& ls = AXIAL_LOAD_DISP_CURVES.USER;
  ls.COUNT = 1;
  ls.POINTS(1) = 3;
  const double disp[] = {-1.0, 0.0, 2.0}, load[] = {-100.0, 0.0, 150.0};
  for (int k = 1; k <= 3; ++k) {
    ls.DISP(k, 1) = disp[k - 1];
    ls.LOAD(k, 1) = load[k - 1];
  }
  TORQUE_ROTATION_CURVES.USER = ls;
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = 1;
  PILE_GROUP_TABLE.GROUP_TR_CURVE(1) = 1;
  ASSERT_EQ(solve_3d(1, 0.2, 0.0, 0.0, 0.0, 700.0, 30.0).status, 0);
  const EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  EXPECT_DOUBLE_EQ(e.TOP(1, 1), 700.0);
  EXPECT_DOUBLE_EQ(e.TOP(2, 1), 100.0);
  EXPECT_DOUBLE_EQ(e.TOP(3, 1), 100.0);
  EXPECT_DOUBLE_EQ(e.node(1, 0, 1), 20.0);
  for (int i = 4; i <= 34; ++i) {
    EXPECT_DOUBLE_EQ(e.node(1, i, 1), (i - 4) * 20.0);
    EXPECT_NEAR(e.node(2, i, 1), 80.0 * kB, 1.0e-9 * 80.0 * kB);
    EXPECT_EQ(e.node(3, i, 1), 0.0);  // no deflection in plane z
  }
  ASSERT_EQ(solve_3d(1, 0.2, 0.0, 0.0, 0.0, 700.0, 30.0, 0.07, 0.003).status, 0);
  EXPECT_DOUBLE_EQ(e.TOP(2, 1), 700.0 / 0.07);
  EXPECT_DOUBLE_EQ(e.TOP(3, 1), 30.0 / 0.003);
  // A generated curve without points (not generated yet) has no slope.
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = -1;
  AXIAL_LOAD_DISP_CURVES.GENERATED.COUNT = 1;
  EXPECT_EQ(LS_CURVE_SLOPE(1), 0.0);
}

// Soil movement in a horizontal direction on soft clay: a held circular pile
// takes in each plane its share of the 2-D force of the movement's magnitude
// (the p-y curves read the deflection relative to the movement as a vector);
// a pile moving rigidly with a uniform movement carries nothing.
TEST_F(Pile3D, SoilMovementInAnyDirection) {
  llp_test::build_layer(1, 0.0, 3000.0, 0.0, 0.0, 3.0, 0.02, 0.01);
  py_test::build_piles(1, 60, 12.0, kB);
  llp_test::set_section(Section{});
  PILE_GROUP_TABLE.GROUP_BETA(1) = HALF_PI;  // vertical
  CASE_CONTROL.PILE_TOLERANCE = 1.0e-10;
  set_head(1, 2);
  SoilMovement& m = SOIL_MOVEMENT;
  m.SOIL_MOVE_POINT_COUNT = 2;
  m.MOVE_DEPTH(1) = 0.0;
  m.MOVE_DEPTH(2) = 360.0;
  m.MOVE_Y(1) = 0.5;  // 2-D: magnitude 0.5 tapering to 0
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  const llp_test::Head2D ref = solve_2d(1, 0.0, 0.0);
  ASSERT_EQ(ref.status, 0);
  ASSERT_LT(ref.v, 0.0);
  GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  m.MOVE_Y(1) = 0.3;
  m.MOVE_Z(1) = -0.4;
  const llp_test::Head3D h = solve_3d(1, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(h.status, 0);
  EXPECT_NEAR(h.vy, 0.6 * ref.v, 1.0e-6 * std::fabs(ref.v));
  EXPECT_NEAR(h.vz, -0.8 * ref.v, 1.0e-6 * std::fabs(ref.v));
  // Uniform movement, pinned head moved with it.
  m.MOVE_DEPTH(2) = 3000.0;
  m.MOVE_Y(2) = 0.3;
  m.MOVE_Z(2) = -0.4;
  set_head(1, 1);
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head3D rigid = solve_3d(1, 0.3, 0.0, -0.4, 0.0);
  ASSERT_EQ(rigid.status, 0);
  // Nothing but the round-off of the stiff soil at rest.
  const double scale = 1.0e-6 * std::fabs(ref.v);
  EXPECT_NEAR(rigid.vy, 0.0, scale);
  EXPECT_NEAR(rigid.vz, 0.0, scale);
  for (int i = 4; i <= 64; ++i) EXPECT_NEAR(PILE_RESULTS.ALONG_PILE(1, i, 17), 0.0, scale / 12.0) << i;
  SOIL_MOVEMENT.clear();
}

}  // namespace
}  // namespace torva
