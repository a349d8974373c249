// The element library against independent numbers: the shape functions'
// partition of unity, Kronecker property and derivatives (finite
// differences), the consistent loads of a uniform pressure on one square
// element (closed forms), zero internal forces for rigid-body modes, and the
// membrane and constant-curvature patch tests on distorted meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plate/frontal_solver.h"
#include "plate/plate_elements.h"
#include "plate/plate_loads.h"
#include "plate/plate_results.h"
#include "plate/plate_solution.h"
#include "plate_test_models.h"

namespace torva::plate {
namespace {

using testing::distort_mesh;
using testing::prepare;
using testing::steel_plate;

constexpr double NODE_XI[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
constexpr double NODE_ETA[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};

TEST(PlateShapeFunctions, UnityKroneckerAndDerivatives) {
  const double probes[][2] = {{0.0, 0.0}, {0.3, -0.7}, {-0.9, 0.45}, {1.0, 1.0}, {0.577, -0.123}};
  for (int nnode : {4, 8, 9}) {
    Shape sh;
    ASSERT_TRUE(QUAD_SHAPE_FUNCTIONS(0.0, 0.0, nnode, sh));
    for (const auto& p : probes) {
      QUAD_SHAPE_FUNCTIONS(p[0], p[1], nnode, sh);
      double sum = 0.0, dsum = 0.0, esum = 0.0;
      for (int i = 0; i < nnode; ++i) sum += sh.N[i], dsum += sh.dxi[i], esum += sh.deta[i];
      EXPECT_NEAR(sum, 1.0, 1e-14) << nnode;
      EXPECT_NEAR(dsum, 0.0, 1e-14) << nnode;
      EXPECT_NEAR(esum, 0.0, 1e-14) << nnode;
      const double h = 1e-6;
      Shape a, b, c, d;
      QUAD_SHAPE_FUNCTIONS(p[0] + h, p[1], nnode, a);
      QUAD_SHAPE_FUNCTIONS(p[0] - h, p[1], nnode, b);
      QUAD_SHAPE_FUNCTIONS(p[0], p[1] + h, nnode, c);
      QUAD_SHAPE_FUNCTIONS(p[0], p[1] - h, nnode, d);
      for (int i = 0; i < nnode; ++i) {
        EXPECT_NEAR(sh.dxi[i], (a.N[i] - b.N[i]) / (2 * h), 1e-8) << nnode << " node " << i + 1;
        EXPECT_NEAR(sh.deta[i], (c.N[i] - d.N[i]) / (2 * h), 1e-8) << nnode << " node " << i + 1;
      }
    }
    for (int j = 0; j < nnode; ++j) {
      QUAD_SHAPE_FUNCTIONS(NODE_XI[j], NODE_ETA[j], nnode, sh);
      for (int i = 0; i < nnode; ++i) EXPECT_NEAR(sh.N[i], i == j ? 1.0 : 0.0, 1e-15) << nnode;
    }
  }
  Shape sh;
  sh.N[0] = 7.0;
  EXPECT_FALSE(QUAD_SHAPE_FUNCTIONS(0.1, 0.2, 6, sh));
  EXPECT_EQ(sh.N[0], 7.0);
}

TEST(PlateShapeFunctions, SquareElementJacobianIsAQuarterOfItsArea) {
  PlateModel m;
  build_rect_mesh(m, 8, 1, 1, 2.0, 2.0, steel_plate(), 2);
  ElementCoords xy;
  element_coords(m, 1, xy);
  for (const double s : {-0.5, 0.0, 0.8}) {
    Shape sh;
    QUAD_SHAPE_FUNCTIONS(s, -s / 3, 8, sh);
    JacobianPoint jp;
    ASSERT_TRUE(JACOB2(xy, 8, sh, jp));
    EXPECT_NEAR(jp.djacb, 1.0, 1e-14);
    EXPECT_NEAR(jp.x, 1.0 + s, 1e-14);
  }
  // A reversed node order has a negative determinant.
  std::swap(xy.x[1], xy.x[3]);
  std::swap(xy.y[1], xy.y[3]);
  Shape sh;
  QUAD_SHAPE_FUNCTIONS(0.0, 0.0, 4, sh);
  JacobianPoint jp;
  EXPECT_FALSE(JACOB2(xy, 4, sh, jp));
}

// The consistent nodal loads of a uniform pressure q on one square element of
// side a: QUAD4 q a^2/4 at every node; QUAD8 -q a^2/12 at the corners and
// q a^2/3 at the mid-sides; QUAD9 q a^2/36, q a^2/9 and 4 q a^2/9.
TEST(PlateLoads, UniformPressureOnOneSquareElement) {
  const double a = 3.0, q = 5.0, qa2 = q * a * a;
  struct Case {
    int nnode;
    double corner, mid, centre;
  };
  const Case cases[] = {{4, qa2 / 4, 0, 0}, {8, -qa2 / 12, qa2 / 3, 0}, {9, qa2 / 36, qa2 / 9, 4 * qa2 / 9}};
  for (const Case& c : cases)
    for (int ngaus : {2, 3}) {
      PlateModel m;
      build_rect_mesh(m, c.nnode, 1, 1, a, a, steel_plate(), ngaus);
      m.dist_loads.push_back({1, {0, 0, q, 0, 0, 0}});
      PlateState s;
      ASSERT_TRUE(prepare(m, s));
      int status = 0;
      std::string detail;
      BUILD_LOAD_VECTORS(m, s, 1.0, status, detail);
      ASSERT_EQ(status, 0);
      for (int i = 0; i < c.nnode; ++i) {
        const double expected = i < 4 ? c.corner : i < 8 ? c.mid : c.centre;
        EXPECT_NEAR(s.element_force[static_cast<std::size_t>(i * 6 + 2)], expected, 1e-12 * qa2)
            << c.nnode << " nodes, node " << i + 1;
        EXPECT_EQ(s.element_force[static_cast<std::size_t>(i * 6)], 0.0);
      }
    }
}

TEST(PlateLoads, NodalLoadOnASharedNodeCountsOnce) {
  PlateModel m;
  build_rect_mesh(m, 8, 2, 2, 2.0, 2.0, steel_plate(), 2);
  const int centre = rect_mesh_node(m, 2, 2, 2);
  m.nodal_loads.push_back({centre, {0, 0, 10.0, 0, 0, 2.0}});
  m.conc_loads.push_back({2.0, 0.5, 0, 0, 0, {0, 0, 4.0, 0, 0, 0}});
  PlateState s;
  ASSERT_TRUE(prepare(m, s));
  int status = 0;
  std::string detail;
  BUILD_LOAD_VECTORS(m, s, 0.5, status, detail);
  PlateTable<double> nodal;
  nodal.resize(m.c.NPOIN * 6, 0.0);
  ASSEMBLE_ELEMENT_VECTORS(m, s.element_force, nodal);
  EXPECT_DOUBLE_EQ(nodal((centre - 1) * 6 + 3), 5.0);
  EXPECT_DOUBLE_EQ(nodal((centre - 1) * 6 + 6), 1.0);
  // The concentrated load sits on a midside node of element 2: it all goes there.
  const int at = rect_mesh_node(m, 2, 4, 1);
  EXPECT_NEAR(nodal((at - 1) * 6 + 3), 2.0, 1e-14);
  double total = 0.0;
  for (int n = 1; n <= m.c.NPOIN; ++n) total += nodal((n - 1) * 6 + 3);
  EXPECT_NEAR(total, 7.0, 1e-13);
}

// Rigid-body modes of a distorted element: no internal force.
// The elastic matrices are built once per analysis: a later iteration, with
// springs and another displacement, has the matrices and residuals of a
// fresh state to the last bit, and a state sized again builds them anew.
TEST(PlateElements, KeptElasticMatricesServeEveryIteration) {
  PlateModel m;
  build_rect_mesh(m, 8, 2, 2, 2.0, 1.5, steel_plate(0.2), 2);
  distort_mesh(m, 2, 2, 0.15);
  m.nodal_springs.push_back({3, {0, 0, 5.0E4, 0, 0, 0}});
  PlateState kept, fresh;
  prepare(m, kept);
  const auto build = [&](PlateState& s, double amplitude) {
    for (int v = 1; v <= s.ASDIS.size(); ++v) s.ASDIS(v) = amplitude * std::sin(0.7 * v);
    std::fill(s.element_force.begin(), s.element_force.end(), 0.0);
    int status = 0;
    std::string detail;
    BUILD_ELEMENT_STIFFNESS(m, s, nullptr, status, detail);
    ASSERT_EQ(status, 0) << detail;
  };
  build(kept, 1.0E-3);
  build(kept, 2.0E-3);
  prepare(m, fresh);
  build(fresh, 2.0E-3);
  EXPECT_EQ(kept.element_stiffness, fresh.element_stiffness);
  EXPECT_EQ(kept.element_force, fresh.element_force);
  m.props(1).young *= 2.0;
  prepare(m, kept);
  build(kept, 2.0E-3);
  EXPECT_NE(kept.element_stiffness, fresh.element_stiffness);
}

TEST(PlateElements, RigidBodyModesGiveNoInternalForce) {
  for (int nnode : {4, 8, 9}) {
    PlateModel m;
    build_rect_mesh(m, nnode, 2, 2, 2.0, 1.5, steel_plate(0.2), 2);
    distort_mesh(m, 2, 2, 0.15);
    PlateState s;
    ASSERT_TRUE(prepare(m, s));
    const int e = 4;
    std::vector<double> k(static_cast<std::size_t>(m.c.NEVAB * m.c.NEVAB));
    StressRecord rec;
    ASSERT_TRUE(elastic_element_matrix(m, e, k.data(), rec));
    double kmax = 0.0;
    for (double v : k) kmax = std::max(kmax, std::fabs(v));
    // UX, UY, in-plane turn, UZ, w = x with ROTX = 1, w = y with ROTY = 1.
    for (int mode = 0; mode < 6; ++mode) {
      std::vector<double> u(static_cast<std::size_t>(m.c.NEVAB), 0.0);
      for (int i = 0; i < nnode; ++i) {
        const int n = m.node_of(e, i + 1);
        double* ui = u.data() + i * 6;
        const double x = m.x(n), y = m.y(n);
        switch (mode) {
          case 0: ui[0] = 1; break;
          case 1: ui[1] = 1; break;
          case 2: ui[0] = -y, ui[1] = x; break;
          case 3: ui[2] = 1; break;
          case 4: ui[2] = x, ui[3] = 1; break;
          case 5: ui[2] = y, ui[4] = 1; break;
        }
      }
      for (int r = 0; r < m.c.NEVAB; ++r) {
        double f = 0.0;
        for (int c = 0; c < m.c.NEVAB; ++c)
          f += k[static_cast<std::size_t>(r * m.c.NEVAB + c)] * u[static_cast<std::size_t>(c)];
        EXPECT_NEAR(f, 0.0, 1e-12 * kmax) << nnode << " nodes, mode " << mode << ", row " << r;
      }
    }
  }
}

// The drilling springs of a square 8-node element of side a with 2 x 2 Gauss
// points: kd = G Ip / t, Ip = a^4 / 6 about its centre, spread by the shape
// functions at the last Gauss point (g, g), g = 1/sqrt(3): by hand, corners
// 1 to 4 -g/6, -1/6, g/6, -1/6 (-0.0962, -0.1667, 0.0962, -0.1667) and
// midside nodes 5 to 8 (1 - g)/3, (1 + g)/3, (1 + g)/3, (1 - g)/3 (0.1409,
// 0.5258, 0.5258, 0.1409); they add up to kd. Three corners get a negative
// spring, and nothing else touches a drilling freedom: the matrix is
// indefinite there by design, and each such freedom is a pivot of its own
// (docs/plate-model.md).
TEST(PlateElements, DrillingSpringsAreTheShapeFunctionsAtTheLastGaussPoint) {
  const double a = 1.5;
  const PlateMaterial mat = steel_plate(0.2);
  PlateModel m;
  build_rect_mesh(m, 8, 1, 1, a, a, mat, 2);
  PlateState s;
  ASSERT_TRUE(prepare(m, s));
  std::vector<double> k(static_cast<std::size_t>(m.c.NEVAB * m.c.NEVAB));
  StressRecord rec;
  ASSERT_TRUE(elastic_element_matrix(m, 1, k.data(), rec));
  const double g = 1.0 / std::sqrt(3.0);
  const double kd = mat.young / (2.0 * (1.0 + mat.poisson)) * std::pow(a, 4) / 6.0 / mat.thickness;
  const double share[8] = {-g / 6.0,        -1.0 / 6.0,      g / 6.0,         -1.0 / 6.0,
                           (1.0 - g) / 3.0, (1.0 + g) / 3.0, (1.0 + g) / 3.0, (1.0 - g) / 3.0};
  double sum = 0.0;
  for (int i = 0; i < 8; ++i) {
    const int r = i * 6 + 5;
    const double diagonal = k[static_cast<std::size_t>(r * m.c.NEVAB + r)];
    EXPECT_NEAR(diagonal, share[i] * kd, 1e-12 * kd) << "node " << i + 1;
    sum += diagonal;
    for (int c = 0; c < m.c.NEVAB; ++c)
      if (c != r) {
        EXPECT_EQ(k[static_cast<std::size_t>(r * m.c.NEVAB + c)], 0.0) << "node " << i + 1 << ", column " << c + 1;
        EXPECT_EQ(k[static_cast<std::size_t>(c * m.c.NEVAB + r)], 0.0) << "node " << i + 1 << ", row " << c + 1;
      }
  }
  EXPECT_NEAR(sum, kd, 1e-12 * kd);
  EXPECT_NEAR(share[0], -0.0962250, 1e-7);
}

// Prescribes a field on the boundary nodes of a distorted 3 x 3 mesh and
// solves: every inner node must carry the field exactly, and every Gauss
// point the constant stresses it implies.
struct Field {
  virtual ~Field() = default;
  virtual std::array<double, 6> at(double x, double y) const = 0;
};

void patch_test(int nnode, int ngaus, double shift, double shear, const Field& field,
                const std::array<double, 8>& stresses) {
  PlateModel m;
  const int nx = 3, ny = 3;
  build_rect_mesh(m, nnode, nx, ny, 3.0, 2.4, steel_plate(0.05), ngaus);
  distort_mesh(m, nx, ny, shift);
  for (int n = 1; n <= m.c.NPOIN; ++n) m.x(n) += shear * m.y(n);
  for (int j = 0; j <= 2 * ny; ++j)
    for (int i = 0; i <= 2 * nx; ++i) {
      const int n = rect_mesh_node(m, nx, i, j);
      if (n == 0) continue;
      PlateRestraint r;
      r.node = n;
      const bool boundary = i == 0 || j == 0 || i == 2 * nx || j == 2 * ny;
      const auto v = field.at(m.x(n), m.y(n));
      for (int d = 0; d < 6; ++d) {
        // Inner nodes: only the drilling freedom is held (it carries no strain).
        r.code[static_cast<std::size_t>(d)] = boundary || d == 5 ? 1 : 0;
        r.value[static_cast<std::size_t>(d)] = v[static_cast<std::size_t>(d)];
      }
      m.restraints.push_back(r);
    }
  testing::one_step(m);
  PlateState s;
  std::string detail;
  const int status = testing::run_steps(m, s, nullptr, detail);
  ASSERT_EQ(status, 0) << detail;
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    const auto v = field.at(m.x(n), m.y(n));
    for (int d = 0; d < 5; ++d)
      EXPECT_NEAR(s.ASDIS((n - 1) * 6 + d + 1), v[static_cast<std::size_t>(d)], 1e-11) << "node " << n << " dof " << d;
  }
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int k = 1; k <= ngaus * ngaus; ++k) {
      const auto st = gauss_point_stresses(m, s, s.ASDIS, e, k);
      for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(st[static_cast<std::size_t>(c)], stresses[static_cast<std::size_t>(c)],
                    1e-8 * (1.0 + std::fabs(stresses[static_cast<std::size_t>(c)])))
            << "element " << e << " point " << k << " component " << c;
    }
}

const PlateMaterial PATCH = steel_plate(0.05);
const double C = PATCH.young / (1 - PATCH.poisson * PATCH.poisson);
const double DB = C * PATCH.thickness * PATCH.thickness * PATCH.thickness / 12;

struct LinearMembrane : Field {
  std::array<double, 6> at(double x, double y) const override {
    return {1e-3 * (1 + 2 * x + 3 * y), 1e-3 * (-1 + 0.5 * x - 1.5 * y), 0, 0, 0, 0};
  }
};
// eps_x = 2E-3, eps_y = -1.5E-3, gamma_xy = 3.5E-3.
const std::array<double, 8> MEMBRANE_STRESSES = {
    C * (2e-3 - 0.3 * 1.5e-3), C*(-1.5e-3 + 0.3 * 2e-3), C * 0.35 * 3.5e-3, 0, 0, 0, 0, 0};

// w = (A x^2 + B y^2 + C x y)/2 with the rotations of its slopes: no shear,
// curvatures (-A, -B, -C).
struct ConstantCurvature : Field {
  static constexpr double A = 1e-3, B = -2e-3, Cxy = 0.5e-3;
  std::array<double, 6> at(double x, double y) const override {
    return {0, 0, 0.5 * (A * x * x + B * y * y + Cxy * x * y), A * x + Cxy * y / 2, B * y + Cxy * x / 2, 0};
  }
};
const std::array<double, 8> PLATE_MOMENTS = {0,
                                             0,
                                             0,
                                             DB*(-ConstantCurvature::A - 0.3 * ConstantCurvature::B),
                                             DB*(-ConstantCurvature::B - 0.3 * ConstantCurvature::A),
                                             DB * 0.35 * -ConstantCurvature::Cxy,
                                             0,
                                             0};

TEST(PlatePatchTests, MembraneLinearFieldOnADistortedMesh) {
  for (int nnode : {4, 8, 9})
    for (int ngaus : {2, 3}) {
      SCOPED_TRACE(::testing::Message() << nnode << " nodes, " << ngaus << " points");
      patch_test(nnode, ngaus, 0.17, 0.0, LinearMembrane(), MEMBRANE_STRESSES);
    }
}

// A complete quadratic deflection lies in the 9-node element's space on any
// straight-sided quadrilateral, and in the 8-node element's on
// parallelograms; the bilinear 4-node element cannot hold it.
TEST(PlatePatchTests, ConstantCurvatureOnADistortedMesh) {
  SCOPED_TRACE("9 nodes, general quadrilaterals");
  patch_test(9, 3, 0.17, 0.0, ConstantCurvature(), PLATE_MOMENTS);
  SCOPED_TRACE("8 nodes, skewed parallelograms");
  patch_test(8, 3, 0.0, 0.35, ConstantCurvature(), PLATE_MOMENTS);
  patch_test(8, 2, 0.0, 0.35, ConstantCurvature(), PLATE_MOMENTS);
}

}  // namespace
}  // namespace torva::plate

namespace torva::plate {
namespace {

// A uniform line load p on side 2 (x = a) of one element of height b: the
// side's nodes get p b / 2 each (4 nodes), or p b / 6 at the corners and
// 2 p b / 3 at the midside node (8 and 9 nodes); a load growing linearly
// from 0 to p along a 4-node side gives p b / 6 and p b / 3.
TEST(PlateLoads, EdgeLoadsAlongASide) {
  const double a = 2.0, b = 3.0, p = 6.0;
  struct Case {
    int nnode;
    std::array<double, 3> values;
    double first, second, mid;
  };
  const Case cases[] = {{4, {p, p, 0}, p * b / 2, p * b / 2, 0},
                        {8, {p, p, p}, p * b / 6, p * b / 6, 2 * p * b / 3},
                        {9, {p, p, p}, p * b / 6, p * b / 6, 2 * p * b / 3},
                        {4, {0, p, 0}, p * b / 6, p * b / 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nnode);
    PlateModel m;
    build_rect_mesh(m, c.nnode, 1, 1, a, b, steel_plate(), 2);
    m.edge_loads.push_back({1, 2, 3, c.values});
    PlateState s;
    ASSERT_TRUE(prepare(m, s));
    int status = 0;
    std::string detail;
    BUILD_LOAD_VECTORS(m, s, 1.0, status, detail);
    const auto& f = s.element_force;
    EXPECT_NEAR(f[1 * 6 + 2], c.first, 1e-12 * p * b);   // corner 2
    EXPECT_NEAR(f[2 * 6 + 2], c.second, 1e-12 * p * b);  // corner 3
    if (c.nnode > 4) {
      EXPECT_NEAR(f[5 * 6 + 2], c.mid, 1e-12 * p * b);  // node 6
    }
    EXPECT_EQ(f[0 * 6 + 2], 0.0);
  }
}

}  // namespace
}  // namespace torva::plate
