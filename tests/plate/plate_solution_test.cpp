// The load stepping against classical plate solutions (Timoshenko's square
// plates, nu = 0.3), a rigid cap on identical springs, a prescribed
// displacement reached in steps, and a stepping that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plate/plate_elements.h"
#include "plate/plate_results.h"
#include "plate/plate_solution.h"
#include "plate_test_models.h"

namespace torva::plate {
namespace {

// A thin square plate (a = 1, t = 0.01) with D = E t^3 / (12 (1 - nu^2)) = 1,
// in 8 x 8 eight-node elements.
constexpr double A = 1.0, T = 0.01, NU = 0.3;
constexpr double E_UNIT_D = 12.0 * (1.0 - NU * NU) / (T * T * T);
constexpr int NX = 8;

PlateModel square_plate(bool clamped) {
  PlateModel m;
  build_rect_mesh(m, 8, NX, NX, A, A, {E_UNIT_D, NU, T}, 2);
  for (int j = 0; j <= 2 * NX; ++j)
    for (int i = 0; i <= 2 * NX; ++i) {
      const bool x_edge = i == 0 || i == 2 * NX, y_edge = j == 0 || j == 2 * NX;
      const int n = rect_mesh_node(m, NX, i, j);
      if (n == 0 || !(x_edge || y_edge)) continue;
      PlateRestraint r;
      r.node = n;
      // Membrane held; deflection 0; simply supported: the rotation along
      // the edge (its slope) is 0, clamped: both rotations.
      r.code = {1, 1, 1, clamped || y_edge ? 1 : 0, clamped || x_edge ? 1 : 0, 0};
      m.restraints.push_back(r);
    }
  testing::one_step(m);
  return m;
}

struct PlateResult {
  double centre_w = 0.0, centre_mx = 0.0, reaction_z = 0.0;
};

// M_x at a node, from the deflection field of each element that holds it
// (Db (kappa_x + nu kappa_y) at the node's natural coordinates), averaged
// over those elements.
double centre_moment_x(const PlateModel& m, const PlateState& s, int node) {
  static constexpr double corner_xi[4] = {-1, 1, 1, -1}, corner_eta[4] = {-1, -1, 1, 1};
  const double db = m.props(1).young * T * T * T / (12.0 * (1.0 - NU * NU));
  double sum = 0.0;
  int count = 0;
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int i = 0; i < 4; ++i) {
      if (m.node_of(e, i + 1) != node) continue;
      ElementCoords xy;
      element_coords(m, e, xy);
      Shape sh;
      QUAD_SHAPE_FUNCTIONS(corner_xi[i], corner_eta[i], 8, sh);
      JacobianPoint jp;
      EXPECT_TRUE(JACOB2(xy, 8, sh, jp));
      double kx = 0.0, ky = 0.0;  // -d(ROTX)/dx, -d(ROTY)/dy
      for (int k = 0; k < 8; ++k) {
        const int n = m.node_of(e, k + 1);
        kx -= jp.dx[static_cast<std::size_t>(k)] * s.ASDIS((n - 1) * 6 + 4);
        ky -= jp.dy[static_cast<std::size_t>(k)] * s.ASDIS((n - 1) * 6 + 5);
      }
      sum += db * (kx + NU * ky);
      ++count;
    }
  return sum / count;
}

PlateResult solve(PlateModel& m) {
  PlateState s;
  std::string detail;
  const int status = testing::run_steps(m, s, nullptr, detail);
  EXPECT_EQ(status, 0) << detail;
  PlateResult r;
  if (status != 0) return r;
  EXPECT_EQ(s.steps_converged, 1);
  const int centre = rect_mesh_node(m, NX, NX, NX);
  r.centre_w = s.ASDIS((centre - 1) * 6 + 3);
  r.centre_mx = centre_moment_x(m, s, centre);
  for (int n = 1; n <= m.c.NPOIN; ++n) r.reaction_z += s.residual((n - 1) * 6 + 3);
  return r;
}

TEST(ClassicalPlates, SquarePlatesUnderUniformAndCentralLoads) {
  const double q = 1.0, p = 1.0;
  struct Case {
    const char* name;
    bool clamped, point;
    double w, mx;  // coefficients of q a^4 / D (P a^2 / D) and of q a^2 (0: not checked)
  };
  const Case cases[] = {{"simply supported, uniform", false, false, 0.00406, 0.0479},
                        {"clamped, uniform", true, false, 0.00126, 0.0231},
                        {"simply supported, central load", false, true, 0.01160, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlateModel m = square_plate(c.clamped);
    if (c.point)
      m.conc_loads.push_back({A / 2, A / 2, 0, 0, 0, {0, 0, p, 0, 0, 0}});
    else
      for (int e = 1; e <= m.c.NELEM; ++e) m.dist_loads.push_back({e, {0, 0, q, 0, 0, 0}});
    const PlateResult r = solve(m);
    const double scale = c.point ? p * A * A : q * A * A * A * A;  // D = 1
    EXPECT_NEAR(r.centre_w / scale, c.w, 0.01 * c.w);
    if (c.mx > 0.0) {
      EXPECT_NEAR(r.centre_mx / (q * A * A), c.mx, 0.03 * c.mx);
    }
    // The reactions balance the load.
    const double load = c.point ? p : q * A * A;
    EXPECT_NEAR(r.reaction_z, -load, 1e-9 * load);
  }
}

// Four piles at the corners of a 2 x 2 cap (a very stiff plate) on identical
// linear springs: a rigid cap gives pile i the force P/4 + P ex xi / 4 +
// P ey yi / 4 with xi, yi = -1 or 1 from the centre; and the spring forces
// of a flexible plate under a centred load add up to the load.
TEST(PlatePileSprings, SpringForcesBalanceTheLoadAndAStiffCapSharesItRigidly) {
  const double k = 1.0E3, p = 100.0;
  struct Case {
    double young, ex, ey;
  };
  const Case cases[] = {{1.0E4, 0.0, 0.0}, {1.0E10, 0.5, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.young);
    PlateModel m;
    build_rect_mesh(m, 8, 4, 4, 2.0, 2.0, {c.young, 0.2, 0.5}, 2);
    m.c.PILE_SWITCH = 1;
    const double px[4] = {0, 2, 2, 0}, py[4] = {0, 0, 2, 2};
    LinearPileSprings springs;
    for (int i = 0; i < 4; ++i) {
      m.pile_points.push_back({px[i], py[i], 0, 0, 0, {}});
      springs.add_diagonal({k, k, k, 0, 0, 0});
    }
    m.conc_loads.push_back({1.0 + c.ex, 1.0 + c.ey, 0, 0, 0, {0, 0, p, 0, 0, 0}});
    testing::one_step(m);
    PlateState s;
    std::string detail;
    const int status = testing::run_steps(m, s, &springs, detail);
    ASSERT_EQ(status, 0) << detail;
    double total = 0.0;
    for (int i = 0; i < 4; ++i) {
      const int n = rect_mesh_node(m, 4, static_cast<int>(px[i] * 4), static_cast<int>(py[i] * 4));
      // The pile's vertical axis points against UZ: its force on the cap
      // along its axis is k w, which acts on the plate as -k w.
      const double force = k * s.ASDIS((n - 1) * 6 + 3);
      total += force;
      if (c.young > 1.0E9) {
        const double xi = px[i] - 1.0, yi = py[i] - 1.0;
        EXPECT_NEAR(force, p / 4 + p * c.ex * xi / 4 + p * c.ey * yi / 4, 1e-6 * p) << "pile " << i + 1;
      }
    }
    EXPECT_NEAR(total, p, 1e-9 * p) << "E = " << c.young;
  }
}

// A membrane strip (nu = 0) pulled by a prescribed end displacement in four
// load steps: the end reaches it exactly, the strain is uniform, and the end
// reaction is E t b delta / a.
PlateModel pulled_strip(double delta) {
  const double a = 2.0, b = 1.0;
  PlateModel m;
  build_rect_mesh(m, 8, 2, 1, a, b, {1.0E6, 0.0, 0.1}, 2);
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    PlateRestraint r;
    r.node = n;
    r.code = {0, 0, 1, 1, 1, 0};
    if (m.x(n) == 0.0) r.code[0] = 1;
    if (m.x(n) == a) r.code[0] = 1, r.value[0] = delta;
    if (m.x(n) == 0.0 && m.y(n) == 0.0) r.code[1] = 1;
    m.restraints.push_back(r);
  }
  testing::one_step(m);
  return m;
}

// The levels of the load steps: the last lands on TEND; a first step beyond
// TEND is one step to TEND; TEND = TINI is one step of the full load.
TEST(PlateLoadStepping, StepLevels) {
  struct Case {
    double dt, tini, tend;
    int steps;
  };
  const Case cases[] = {{0.4, 0.0, 1.0, 3}, {1.5, 0.0, 1.0, 1}, {0.4, 0.0, 0.0, 1}, {0.25, 0.5, 1.5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    PlateModel m = pulled_strip(0.004);
    m.c.DT = c.dt, m.c.TINI = c.tini, m.c.TEND = c.tend;
    PlateState s;
    std::string detail;
    ASSERT_EQ(testing::run_steps(m, s, nullptr, detail), 0) << detail;
    EXPECT_EQ(s.steps_converged, c.steps);
    EXPECT_EQ(s.converged_level, c.tend);
    // The full load: the end at its prescribed displacement.
    EXPECT_NEAR(s.ASDIS((rect_mesh_node(m, 2, 4, 0) - 1) * 6 + 1), 0.004, 1e-15);
  }
}

TEST(PlatePrescribedDisplacement, ReachedInStepsAndConverged) {
  const double a = 2.0, b = 1.0, t = 0.1, e = 1.0E6, delta = 0.004;
  PlateModel m = pulled_strip(delta);
  m.c.DT = 0.25;
  PlateState s;
  std::string detail;
  const int status = testing::run_steps(m, s, nullptr, detail);
  ASSERT_EQ(status, 0) << detail;
  EXPECT_EQ(s.steps_converged, 4);
  EXPECT_EQ(s.ITER, 2);  // the last step converged in its second iteration
  double end_force = 0.0;
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    EXPECT_NEAR(s.ASDIS((n - 1) * 6 + 1), delta * m.x(n) / a, 1e-15) << "node " << n;
    if (m.x(n) == a) end_force += s.residual((n - 1) * 6 + 1);
  }
  EXPECT_NEAR(end_force, e * t * b * delta / a, 1e-9 * e * t * b * delta / a);
}

// Springs whose force never settles: every attempt fails, the increment is
// halved below the minimum and the stepping ends with a failure, not a success.
class RestlessSprings : public LinearPileSprings {
 public:
  int calls = 0;
  void forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) override {
    LinearPileSprings::forces(point, d, f, status);
    // The same sign for the four points of one iteration, the other sign in the next.
    f[0] += ((calls++ / 4) % 2 == 0 ? 1.0 : -1.0);
  }
};

// A 2 x 2 plate of 4-node elements on four piles at its corners (springs of
// 1000 along each axis), 10 at its centre, in one step.
void four_piles_under_a_centre_load(PlateModel& m, LinearPileSprings& springs) {
  build_rect_mesh(m, 4, 2, 2, 2.0, 2.0, {1.0E6, 0.2, 0.2}, 2);
  m.c.PILE_SWITCH = 1;
  for (double x : {0.0, 2.0})
    for (double y : {0.0, 2.0}) {
      m.pile_points.push_back({x, y, 0, 0, 0, {}});
      springs.add_diagonal({1.0E3, 1.0E3, 1.0E3, 1.0, 1.0, 1.0});
    }
  m.conc_loads.push_back({1.0, 1.0, 0, 0, 0, {0, 0, 10.0, 0, 0, 0}});
  testing::one_step(m);
}

TEST(PlateLoadStepping, AStepThatNeverConvergesEndsBelowTheMinimumIncrement) {
  PlateModel m;
  RestlessSprings springs;
  four_piles_under_a_centre_load(m, springs);
  m.c.DT = 0.5;
  m.c.DTMIN = 0.1;
  m.c.MAXITER = 3;
  PlateState s;
  std::string detail;
  const int status = testing::run_steps(m, s, &springs, detail);
  EXPECT_EQ(status, STATUS_PLATE_MIN_INCREMENT);
  EXPECT_EQ(s.steps_converged, 0);
  EXPECT_EQ(s.converged_level, 0.0);
  // 0.5 failed, then 0.25 and 0.125 from the level 0; 0.0625 is below the minimum.
  EXPECT_DOUBLE_EQ(s.DTCUR, 0.0625);
}

// Springs that answer with the restless term of their round-off until they
// are asked to answer more finely: the step that fails is tried again at the
// same level, not halved, and converges there.
class RefinableSprings : public RestlessSprings {
 public:
  int refinements = 0;
  void forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) override {
    if (refinements == 0) {
      RestlessSprings::forces(point, d, f, status);
      return;
    }
    LinearPileSprings::forces(point, d, f, status);
  }
  bool refine() override { return refinements++ == 0; }
};

TEST(PlateLoadStepping, AFailedStepIsTriedAgainWithSpringsThatAnswerFinely) {
  PlateModel m;
  RefinableSprings springs;
  four_piles_under_a_centre_load(m, springs);
  m.c.MAXITER = 3;
  PlateState s;
  std::string detail;
  ASSERT_EQ(testing::run_steps(m, s, &springs, detail), 0) << detail;
  EXPECT_EQ(springs.refinements, 1) << "asked once to refine, after the first failed attempt";
  EXPECT_EQ(s.steps_converged, 1) << "the full load at once, no halving";
  EXPECT_DOUBLE_EQ(s.converged_level, 1.0);
  // Four equal piles under the centre load: 2.5 each, w = 2.5 / 1000.
  const int n = rect_mesh_node(m, 2, 0, 0);
  EXPECT_NEAR(s.ASDIS((n - 1) * 6 + 3), 2.5e-3, 1e-9);
}

}  // namespace
}  // namespace torva::plate

namespace torva::plate {
namespace {

// A free plate on uniform distributed springs k (Winkler) under a uniform
// load q, with a nodal spring kn and a nodal load q kn / k at a node that
// four elements share: the plate translates as a whole by w = q / k, whatever
// the element (a nodal spring counted twice would pull that node back).
TEST(PlateSprings, FreePlateOnDistributedSpringsTranslates) {
  const double q = 2.0, k = 500.0, kn = 3000.0, pn = q * kn / k, a = 2.0;
  for (int nnode : {4, 8, 9}) {
    SCOPED_TRACE(nnode);
    PlateModel m;
    // (2 x 2 points leave the 9-node element with zero-energy rotation
    // modes, which nothing holds in a free plate.)
    build_rect_mesh(m, nnode, 2, 2, a, a, {1.0E6, 0.3, 0.2}, nnode == 9 ? 3 : 2);
    for (int e = 1; e <= m.c.NELEM; ++e) {
      m.dist_loads.push_back({e, {0, 0, q, 0, 0, 0}});
      m.dist_springs.push_back({e, {0, 0, k, 0, 0, 0}});
    }
    const int centre = rect_mesh_node(m, 2, 2, 2);
    m.nodal_springs.push_back({centre, {0, 0, kn, 0, 0, 0}});
    m.nodal_loads.push_back({centre, {0, 0, pn, 0, 0, 0}});
    for (int n = 1; n <= m.c.NPOIN; ++n) {  // the membrane held
      PlateRestraint r;
      r.node = n;
      r.code = {1, 1, 0, 0, 0, 0};
      m.restraints.push_back(r);
    }
    testing::one_step(m);
    m.c.NNSTI = 1;
    m.c.NDSTI = m.c.NELEM;
    PlateState s;
    std::string detail;
    ASSERT_EQ(testing::run_steps(m, s, nullptr, detail), 0) << detail;
    const double w = q / k;
    for (int n = 1; n <= m.c.NPOIN; ++n) {
      EXPECT_NEAR(s.ASDIS((n - 1) * 6 + 3), w, 1e-12 * w) << "node " << n;
      EXPECT_NEAR(s.ASDIS((n - 1) * 6 + 4), 0.0, 1e-12 * w);
    }
  }
}

}  // namespace
}  // namespace torva::plate

namespace torva::plate {
namespace {

// Linear springs that cannot answer at the first trial of the analysis: the
// step fails, is retried from the start with half the increment and the
// analysis ends at the full load as if nothing had failed.
struct FailOnce : LinearPileSprings {
  int calls = 0;
  void tangent(int point, const std::array<double, 6>& d, std::array<double, 36>& k, int& status) override {
    if (calls++ == 0) {
      status = STATUS_PLATE_PILE_SPRING;
      return;
    }
    LinearPileSprings::tangent(point, d, k, status);
  }
};

TEST(PlatePileSprings, ASpringThatCannotAnswerFailsTheStepWhichIsRetried) {
  PlateModel m;
  build_rect_mesh(m, 8, 2, 2, 2.0, 2.0, {1.0E10, 0.2, 0.5}, 2);
  m.c.PILE_SWITCH = 1;
  const double px[4] = {0, 2, 2, 0}, py[4] = {0, 0, 2, 2};
  FailOnce springs;
  for (int i = 0; i < 4; ++i) {
    m.pile_points.push_back({px[i], py[i], 0, 0, 0, {}});
    springs.add_diagonal({1.0E3, 0, 0, 0, 0, 0});
  }
  m.conc_loads.push_back({1.0, 1.0, 0, 0, 0, {0, 0, 100.0, 0, 0, 0}});
  testing::one_step(m);
  PlateState s;
  std::string detail;
  ASSERT_EQ(testing::run_steps(m, s, &springs, detail), 0) << detail;
  EXPECT_EQ(s.steps_converged, 2);  // levels 0.5 and 1
  EXPECT_DOUBLE_EQ(s.converged_level, 1.0);
  // Each pile carries a quarter of the load: k w = 25.
  const int n = rect_mesh_node(m, 2, 0, 0);
  EXPECT_NEAR(1.0E3 * s.ASDIS((n - 1) * 6 + 3), 25.0, 1e-6);

  // Any other status of a spring ends the analysis at once.
  struct Broken : LinearPileSprings {
    void tangent(int, const std::array<double, 6>&, std::array<double, 36>&, int& status) override { status = 3; }
  } broken;
  for (int i = 0; i < 4; ++i) broken.add_diagonal({1.0E3, 0, 0, 0, 0, 0});
  PlateState t;
  EXPECT_EQ(testing::run_steps(m, t, &broken, detail), STATUS_PLATE_PILE_SPRING);
  EXPECT_EQ(t.steps_converged, 0);
  EXPECT_NE(detail.find("reported status 3"), std::string::npos) << detail;
}

}  // namespace
}  // namespace torva::plate
