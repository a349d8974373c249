// The flexible cap's plate model and the map between the plate and the pile
// heads:
// - a rigid motion of the cap, imposed on the plate as its field (the field
//   is rigid for the elements: it strains none of them), reaches a pile head
//   below the plate as the rigid cap carries it there (T_D of the pile
//   transforms), for translations and rotations about each axis;
// - the generated mesh: its node and element counts, the connectivity of the
//   smallest meshes and the corners of the cap;
// - a torque is applied as eight forces whose moment about the vertical is
//   the torque, and none of them adds a force;
// - the numeric model reads back through the plate model reader unchanged
//   and solves: on linear springs under a stiff cap, the load shares of a
//   rigid cap.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "group/flexible_cap.h"
#include "group/pile_transforms.h"
#include "model/case_control.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "plate/plate_analysis.h"
#include "plate/plate_elements.h"
#include "plate/plate_files.h"
#include "plate/plate_mesh.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva {
namespace {

// The pile models' status that ends a flexible-cap run: a lateral solution
// that did not close (retried at a smaller step) gives way to a stop request
// or a pile error after it; the first of those is kept.
TEST(FlexibleCapPileStatus, AStopOrPileErrorAfterAHalvedStepIsTheRunsStatus) {
  PileGroupSprings s;
  s.keep_status(0);
  EXPECT_EQ(s.pile_status, 0);
  s.keep_status(STATUS_PLATE_PILE_SPRING);
  s.keep_status(STATUS_PLATE_PILE_SPRING);
  EXPECT_EQ(s.pile_status, STATUS_PLATE_PILE_SPRING);
  s.keep_status(STATUS_STOPPED_BY_USER);
  EXPECT_EQ(s.pile_status, STATUS_STOPPED_BY_USER);
  s.keep_status(STATUS_PLATE_PILE_SPRING);
  s.keep_status(STATUS_BEYOND_COHESION_CURVE);
  EXPECT_EQ(s.pile_status, STATUS_STOPPED_BY_USER);
}

constexpr double kPi = 3.141592653589793;

class FlexibleCapModel : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    CASE_CONTROL.clear();
  }
  void TearDown() override {
    clear_input_model();
    clear_pile_tables();
    CASE_CONTROL.clear();
  }
  // Pile group i, vertical, its head at (x, y, z).
  static void vertical_pile(int i, double x, double y, double z) {
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = std::max(t.NPILES, i);
    t.GROUP_X(i) = x;
    t.GROUP_Y(i) = y;
    t.GROUP_Z(i) = z;
    t.GROUP_ALPHA(i) = 0.0;
    t.GROUP_BETA(i) = 0.5 * kPi;
    t.GROUP_THETA(i) = 0.0;
    GROUP_HEAD_CONNECTION.CONNECTY(i) = 2;
  }
  static void cap(double length, double width, double thickness, int nx, int ny) {
    PILE_CAP_DATA.CAP_LENGTH = length;
    PILE_CAP_DATA.CAP_WIDTH_READ = width;
    PILE_CAP_DATA.CAP_WIDTH = std::sqrt(length * length + width * width);  // as the echo leaves it
    PILE_CAP_DATA.CAP_THICKNESS = thickness;
    FLEX_CAP_INPUT.FLEX_CAP_NX = nx;
    FLEX_CAP_INPUT.FLEX_CAP_NY = ny;
    FLEX_CAP_INPUT.FLEX_CAP_YOUNG = 3.0E7;
    FLEX_CAP_INPUT.FLEX_CAP_POISSON = 0.2;
    CASE_CONTROL.LOAD_INCREMENT = 1.0;
    CASE_CONTROL.MIN_LOAD_INCREMENT = 0.01;
    CASE_CONTROL.CAP_MAX_ITERATIONS = 50;
    CASE_CONTROL.CAP_TOLERANCE = 1.0E-5;
  }
};

// The plate model that the numeric form describes, and its solution on
// linear springs (kept when the analysis converges).
struct Captured : plate::LinearPileSprings {
  plate::PlateModel model;
  std::vector<double> displacement;
  void converged(const plate::PlateModel& m, const plate::PlateState& s) override {
    model = m;
    displacement.assign(s.ASDIS.data(), s.ASDIS.data() + s.ASDIS.size());
  }
};

// Reads and solves the numeric form in the current folder.
int solve_numeric(const std::string& numeric, Captured& hook, std::string& detail) {
  torva_test::write_file("cap.model", numeric);
  torva_test::write_file("cap.names", "keyword\ncap.model\ncap.echo\ncap.step\ncap.log\n");
  return plate::RUN_CAP_PLATE_ANALYSIS("cap.names", &hook, detail);
}

// A rigid-cap motion of the plate reaches the pile head as the rigid cap
// carries it.
TEST_F(FlexibleCapModel, ARigidPlateMotionReachesThePileHeadAsARigidCapCarriesIt) {
  cap(4.0, 3.0, 0.5, 2, 2);
  vertical_pile(1, 0.8, 1.1, -0.7);  // the head 0.8 below the plate
  const CapPlateModelText text = cap_plate_model_text(Vec6());
  torva_test::ScratchDir dir;
  Captured hook;
  hook.add_diagonal({1.0E5, 1.0E5, 1.0E5, 0.0, 0.0, 0.0});
  std::string detail;
  ASSERT_EQ(solve_numeric(text.numeric, hook, detail), 0) << detail;
  const plate::PlateModel& m = hook.model;
  ASSERT_EQ(m.c.NPOIN, 21);

  plate::PlateState s;
  s.size_for(m);
  const struct {
    const char* what;
    double u[6];
  } motions[] = {
      {"rotation about Y", {0, 0, 0, 0, 2.0E-3, 0}},
      {"rotation about Z", {0, 0, 0, 0, 0, -3.0E-3}},
      {"rotation about X", {0, 0, 0, 1.5E-3, 0, 0}},
      {"translations", {0.01, -0.02, 0.03, 0, 0, 0}},
  };
  for (const auto& motion : motions) {
    SCOPED_TRACE(motion.what);
    Vec6 u;
    for (int k = 1; k <= 6; ++k) u(k) = motion.u[k - 1];
    // The plate field: every node moves with the cap (plate x = Z, y = Y,
    // normal z = -X), its slopes those of the rigid cap's vertical movement
    // uX = u1 + rotY Z - rotZ Y; its turn about the vertical is in its plane
    // (the drilling freedom ROTZ stays 0).
    for (int n = 1; n <= m.c.NPOIN; ++n) {
      const double z = m.x(n), y = m.y(n);
      const double ux = u(1) + u(5) * z - u(6) * y;
      const double uy = u(2) - u(4) * z;
      const double uz = u(3) + u(4) * y;
      const double plate[6] = {uz, uy, -ux, -u(5), u(6), 0.0};
      for (int j = 0; j < 6; ++j) s.ASDIS((n - 1) * 6 + j + 1) = plate[j];
    }
    // The field is a rigid motion of every element: it strains none.
    std::vector<double> k(static_cast<std::size_t>(m.c.NEVAB * m.c.NEVAB));
    plate::StressRecord rec;
    for (int e = 1; e <= m.c.NELEM; ++e) {
      ASSERT_TRUE(plate::elastic_element_matrix(m, e, k.data(), rec));
      double largest = 0.0, force = 0.0;
      for (int r = 0; r < m.c.NEVAB; ++r) {
        double sum = 0.0;
        for (int c = 0; c < m.c.NEVAB; ++c) {
          const int node = m.node_of(e, c / 6 + 1);
          const double term = k[static_cast<std::size_t>(r * m.c.NEVAB + c)] * s.ASDIS((node - 1) * 6 + c % 6 + 1);
          sum += term;
          largest = std::max(largest, std::fabs(term));
        }
        force = std::max(force, std::fabs(sum));
      }
      EXPECT_LT(force, 1e-9 * largest) << "element " << e;
    }
    const plate::PointEntry& p = m.pile_points.front();
    plate::PileMap map;
    ASSERT_TRUE(plate::PILE_POINT_MAP(m, p.element, p.xi, p.eta, map));
    const Vec6 head = PileGroupSprings::head_displacement(1, map.apply(m, s, p.element, false));
    Mat6 to_origin, to_head, to_cap, to_pile;
    BUILD_PILE_TRANSFORMS_3D(1, to_origin, to_head, to_cap, to_pile);
    Vec6 rigid;
    MULTIPLY_MATRIX6(rigid, to_head, u, 1);
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(head(j), rigid(j), 1e-12) << "component " << j;
  }
}

TEST_F(FlexibleCapModel, TheMeshOfTheCap) {
  vertical_pile(1, 0.0, 0.0, 0.0);
  // One element: nodes 1, 3, 8, 6 at the corners (Y0, Z0), (Y0 + L, Z0),
  // (Y0 + L, Z0 - W), (Y0, Z0 - W) with Y0 = offset - L / 2, Z0 = W / 2 - offset.
  cap(4.0, 3.0, 0.5, 1, 1);
  FLEX_CAP_INPUT.FLEX_CAP_X_OFFSET = 0.5;
  FLEX_CAP_INPUT.FLEX_CAP_Y_OFFSET = -0.25;
  torva_test::ScratchDir dir;
  Captured one;
  one.add_diagonal({1.0E5, 1.0E5, 1.0E5, 0.0, 0.0, 0.0});
  std::string detail;
  ASSERT_EQ(solve_numeric(cap_plate_model_text(Vec6()).numeric, one, detail), 0) << detail;
  ASSERT_EQ(one.model.c.NPOIN, 8);
  ASSERT_EQ(one.model.c.NELEM, 1);
  const int expected[8] = {1, 3, 8, 6, 2, 5, 7, 4};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(one.model.node_of(1, i), expected[i - 1]) << i;
  const double y0 = 0.5 - 2.0, z0 = 1.5 + 0.25;
  const double corner_y[4] = {y0, y0 + 4.0, y0 + 4.0, y0}, corner_z[4] = {z0, z0, z0 - 3.0, z0 - 3.0};
  for (int c = 0; c < 4; ++c) {
    EXPECT_DOUBLE_EQ(one.model.x(expected[c]), corner_z[c]);  // plate x is Z
    EXPECT_DOUBLE_EQ(one.model.y(expected[c]), corner_y[c]);
  }
  // Two elements along the length: 13 nodes; element 2 is 3, 5, 13, 11, 4, 8, 12, 7.
  cap(4.0, 3.0, 0.5, 2, 1);
  Captured two;
  two.add_diagonal({1.0E5, 1.0E5, 1.0E5, 0.0, 0.0, 0.0});
  ASSERT_EQ(solve_numeric(cap_plate_model_text(Vec6()).numeric, two, detail), 0) << detail;
  ASSERT_EQ(two.model.c.NPOIN, 13);
  const int second[8] = {3, 5, 13, 11, 4, 8, 12, 7};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(two.model.node_of(2, i), second[i - 1]) << i;
}

// A torque on a cap thicker than half its size: its eight forces stand on the
// largest circle about the origin that stays on the cap, where the plate can
// carry them, and still add up to the torque.
TEST_F(FlexibleCapModel, ATorqueOnAThickCapStaysOnThePlate) {
  cap(2.4, 3.0, 1.5, 4, 4);
  const double py[4] = {-0.8, 0.8, -0.8, 0.8}, pz[4] = {-1.0, -1.0, 1.0, 1.0};
  for (int i = 1; i <= 4; ++i) vertical_pile(i, 0.0, py[i - 1], pz[i - 1]);
  Vec6 load;
  load(1) = 1000.0;
  load(4) = 80.0;
  const CapPlateModelText text = cap_plate_model_text(load);
  torva_test::ScratchDir dir;
  Captured hook;
  for (int i = 1; i <= 4; ++i) hook.add_diagonal({1.0E5, 1.0E4, 1.0E4, 0.0, 0.0, 0.0});
  std::string detail;
  ASSERT_EQ(solve_numeric(text.numeric, hook, detail), 0) << detail;
  const plate::PlateModel& m = hook.model;
  ASSERT_EQ(m.c.NCLOD, 9);
  double mz = 0.0;
  for (std::size_t k = 1; k < m.conc_loads.size(); ++k) {
    const plate::PointEntry& l = m.conc_loads[k];
    // Half the length, 1.2, is nearer than the thickness 1.5.
    EXPECT_NEAR(std::hypot(l.x, l.y), 1.2, 1e-12);
    mz += l.x * l.value[1] - l.y * l.value[0];
  }
  EXPECT_NEAR(mz, -80.0, 1e-10);
}

TEST_F(FlexibleCapModel, ReadBackUnchangedAndSolvedAsARigidCapWhenStiff) {
  // Four piles at (Y, Z) = (±1.5, ±1.0), one of them twice as stiff, under a
  // load with every component; a cap 1.0E4 times stiffer than concrete.
  cap(4.0, 3.0, 0.8, 4, 4);
  FLEX_CAP_INPUT.FLEX_CAP_YOUNG = 3.0E11;
  const double py[4] = {-1.5, 1.5, -1.5, 1.5}, pz[4] = {-1.0, -1.0, 1.0, 1.0};
  for (int i = 1; i <= 4; ++i) vertical_pile(i, 0.0, py[i - 1], pz[i - 1]);
  Vec6 load;
  const double values[6] = {1000.0, 30.0, -20.0, 50.0, 200.0, -150.0};
  for (int k = 1; k <= 6; ++k) load(k) = values[k - 1];
  const CapPlateModelText text = cap_plate_model_text(load);
  torva_test::ScratchDir dir;
  Captured hook;
  const double kv = 1.0E5;
  for (int i = 1; i <= 4; ++i) hook.add_diagonal({i == 4 ? 2.0 * kv : kv, 1.0E4, 1.0E4, 0.0, 0.0, 0.0});
  std::string detail;
  ASSERT_EQ(solve_numeric(text.numeric, hook, detail), 0) << detail;
  const plate::PlateModel& m = hook.model;

  // Read back unchanged: every value the text holds is the generated double.
  ASSERT_EQ(m.c.NCLOD, 9);
  ASSERT_EQ(m.c.NCTSTI, 4);
  EXPECT_EQ(m.c.PILE_SWITCH, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.pile_points[static_cast<std::size_t>(i)].x, pz[i]);
    EXPECT_EQ(m.pile_points[static_cast<std::size_t>(i)].y, py[i]);
  }
  EXPECT_EQ(m.props(1).young, 3.0E11);
  EXPECT_EQ(m.props(1).thickness, 0.8);
  EXPECT_EQ(m.c.TOLERANCE_READ, 1.0E-5);
  // The load at the origin in plate freedoms: UX = Z force, UY = Y force,
  // UZ = -X force; the moment about Y on ROTX reversed, about Z on ROTY.
  const plate::PointEntry& origin = m.conc_loads.front();
  EXPECT_EQ(origin.x, 0.0);
  EXPECT_EQ(origin.y, 0.0);
  const double plate_load[6] = {-20.0, 30.0, -1000.0, -200.0, -150.0, 0.0};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(origin.value[static_cast<std::size_t>(j)], plate_load[j]) << j;
  // The torque's eight forces: no net force, and a moment about the
  // vertical X of the torque: about the plate's normal z = -X it is -torque.
  double fx = 0.0, fy = 0.0, mz = 0.0;
  for (std::size_t k = 1; k < m.conc_loads.size(); ++k) {
    const plate::PointEntry& l = m.conc_loads[k];
    EXPECT_EQ(l.value[2], 0.0);
    EXPECT_NEAR(std::hypot(l.x, l.y), 0.8, 1e-12);  // at the thickness, the smallest of L, W, t
    fx += l.value[0];
    fy += l.value[1];
    mz += l.x * l.value[1] - l.y * l.value[0];
  }
  EXPECT_NEAR(fx, 0.0, 1e-12);
  EXPECT_NEAR(fy, 0.0, 1e-12);
  EXPECT_NEAR(mz, -50.0, 1e-10);

  // Solved: the vertical forces of a rigid cap on the four springs. With the
  // centroid of the stiffness at (Yc, Zc) = (0.3, 0.2) (stiffness 5 kv in
  // all), the rigid cap settles w at the origin and turns so that every
  // spring carries k (w + rotY Z - rotZ Y).
  const double ktot = 5.0 * kv;
  const double yc = (kv * (-1.5 + 1.5 - 1.5) + 2.0 * kv * 1.5) / ktot;
  const double zc = (kv * (-1.0 - 1.0 + 1.0) + 2.0 * kv * 1.0) / ktot;
  double kyy = 0.0, kzz = 0.0, kyz = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double k = i == 3 ? 2.0 * kv : kv;
    kyy += k * (py[i] - yc) * (py[i] - yc);
    kzz += k * (pz[i] - zc) * (pz[i] - zc);
    kyz += k * (py[i] - yc) * (pz[i] - zc);
  }
  // Moments about the centroid: M_Y' = M_Y + V Zc... the vertical force
  // V = 1000 at the origin has the moment (about the centroid) of V (0 - z)
  // about Y and -V (0 - y) about Z, by the cap's sign convention
  // (a rotation rotY lifts X by rotY Z; a moment about Y does work on it).
  const double my = values[4] + values[0] * (0.0 - zc);
  const double mz_c = values[5] - values[0] * (0.0 - yc);
  // k-matrix of (rotY, rotZ) about the centroid: [[kzz, -kyz], [-kyz, kyy]].
  const double det = kzz * kyy - kyz * kyz;
  const double rot_y = (kyy * my + kyz * mz_c) / det;
  const double rot_z = (kyz * my + kzz * mz_c) / det;
  const double w_c = values[0] / ktot;
  for (int i = 0; i < 4; ++i) {
    const plate::PointEntry& p = m.pile_points[static_cast<std::size_t>(i)];
    plate::PlateState s;
    s.size_for(m);
    for (int v = 1; v <= s.ASDIS.size(); ++v) s.ASDIS(v) = hook.displacement[static_cast<std::size_t>(v - 1)];
    plate::PileMap map;
    ASSERT_TRUE(plate::PILE_POINT_MAP(m, p.element, p.xi, p.eta, map));
    const std::array<double, 6> d = map.apply(m, s, p.element, false);
    const double k = i == 3 ? 2.0 * kv : kv;
    const double expected = k * (w_c + rot_y * (pz[i] - zc) - rot_z * (py[i] - yc));
    EXPECT_NEAR(k * d[0], expected, 2e-3 * values[0]) << "pile " << i + 1;
  }
}

}  // namespace
}  // namespace torva
