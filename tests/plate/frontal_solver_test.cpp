// The frontal solver against a dense LU solution of the same assembled
// system, with prescribed values and reactions, for several element orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "plate/frontal_solver.h"
#include "plate/plate_elements.h"
#include "plate/plate_loads.h"
#include "plate_test_models.h"

namespace torva::plate {
namespace {

// Gaussian elimination with partial pivoting of a dense system (row after
// row), in extended precision so that its own round-off stays well below the
// tolerance of the comparison.
std::vector<double> dense_solve(const std::vector<double>& a0, const std::vector<double>& b0) {
  const std::size_t n = b0.size();
  std::vector<long double> a(a0.begin(), a0.end()), b(b0.begin(), b0.end());
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c])) p = r;
    for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
    std::swap(b[c], b[p]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const long double f = a[r * n + c] / a[c * n + c];
      if (f == 0.0L) continue;
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  std::vector<long double> xl(n);
  for (std::size_t i = n; i-- > 0;) {
    long double s = b[i];
    for (std::size_t k = i + 1; k < n; ++k) s -= a[i * n + k] * xl[k];
    xl[i] = s / a[i * n + i];
    x[i] = static_cast<double>(xl[i]);
  }
  return x;
}

// A distorted 3 x 2 mesh of 8-node elements, clamped along x = 0 with a
// prescribed settlement and turn at one corner, springs, loads, and a
// displacement already in place (so the residual holds internal forces).
PlateModel solver_model() {
  PlateModel m;
  build_rect_mesh(m, 8, 3, 2, 3.0, 2.0, testing::steel_plate(0.3), 2);
  testing::distort_mesh(m, 3, 2, 0.2);
  for (int j = 0; j <= 4; ++j) {
    PlateRestraint r;
    r.node = rect_mesh_node(m, 3, 0, j);
    r.code = {1, 1, 1, 1, 1, 0};
    m.restraints.push_back(r);
  }
  PlateRestraint corner;
  corner.node = rect_mesh_node(m, 3, 6, 4);
  corner.code = {0, 1, 1, 0, 1, 2};
  corner.value = {7.0, 0.002, -0.01, 3.0, 0.004, 0.5};
  m.restraints.push_back(corner);
  m.dist_loads.push_back({2, {1.0, 0.0, -30.0, 0.0, 0.0, 0.0}});
  m.nodal_loads.push_back({rect_mesh_node(m, 3, 6, 0), {0, 50.0, 100.0, 4.0, -2.0, 1.0}});
  m.nodal_springs.push_back({rect_mesh_node(m, 3, 3, 2), {0, 0, 5.0E4, 0, 0, 0}});
  testing::one_step(m);
  return m;
}

// The state of a model with its element matrices built, and a table of
// prescribed values.
struct ElementSystem {
  PlateState s;
  PlateTable<double> prescribed;
  int nvar = 0;
};

// Prepares model m and builds its element matrices and residuals, with the
// displacement field 1e-4 sin(0.37 v) in place (so the residual holds
// internal forces); the prescribed values are zero.
void element_system(PlateModel& m, ElementSystem& sys) {
  testing::prepare(m, sys.s);
  sys.nvar = m.c.NPOIN * 6;
  for (int v = 1; v <= sys.nvar; ++v) sys.s.ASDIS(v) = 1.0E-4 * std::sin(0.37 * v);
  int status = 0;
  std::string detail;
  BUILD_ELEMENT_STIFFNESS(m, sys.s, nullptr, status, detail);
  if (status == 0) BUILD_LOAD_VECTORS(m, sys.s, 1.0, status, detail);
  ASSERT_EQ(status, 0) << detail;
  sys.prescribed.resize(sys.nvar, 0.0);
}

struct Solved {
  std::vector<double> x, reactions;
};

// The frontal solution of model m (elements in the given order) and the
// dense one of the same system; the displacement field `u0` sits in ASDIS.
void solve_both(const PlateModel& m0, const std::vector<int>& order, Solved& frontal, Solved& dense) {
  PlateModel m = m0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int from = order[k], to = static_cast<int>(k) + 1;
    m.material(to) = m0.material(from);
    m.element_label(to) = m0.element_label(from);
    for (int i = 1; i <= m.c.NNODE; ++i) m.lnods((to - 1) * m.c.NNODE + i) = m0.node_of(from, i);
  }
  for (auto& dl : m.dist_loads)
    dl.element = static_cast<int>(std::find(order.begin(), order.end(), dl.element) - order.begin()) + 1;
  ElementSystem sys;
  element_system(m, sys);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  PlateState& s = sys.s;
  PlateTable<double>& prescribed = sys.prescribed;
  const int nvar = sys.nvar;
  int status = 0;
  std::string detail;
  PlateTable<int> code;
  fixity_codes(m, code);
  for (const auto& r : m.restraints)
    for (int d = 0; d < 6; ++d)
      if (r.code[static_cast<std::size_t>(d)] == 1)
        prescribed((r.node - 1) * 6 + d + 1) = r.value[static_cast<std::size_t>(d)];
  SOLVE_FRONTAL(m, s, prescribed, status, detail);
  ASSERT_EQ(status, 0) << detail;
  frontal.x.assign(s.DSDIS.data(), s.DSDIS.data() + nvar);
  frontal.reactions.assign(s.residual.data(), s.residual.data() + nvar);

  // Dense: K x = R, with the prescribed rows replaced by x = value.
  const std::size_t n = static_cast<std::size_t>(nvar);
  std::vector<double> k(n * n, 0.0), r(n, 0.0);
  const int nev = m.c.NEVAB;
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int i = 0; i < nev; ++i) {
      const std::size_t gi = static_cast<std::size_t>((m.node_of(e, i / 6 + 1) - 1) * 6 + i % 6);
      r[gi] += s.element_force[static_cast<std::size_t>((e - 1) * nev + i)];
      for (int j = 0; j < nev; ++j) {
        const std::size_t gj = static_cast<std::size_t>((m.node_of(e, j / 6 + 1) - 1) * 6 + j % 6);
        k[gi * n + gj] += s.element_stiffness[static_cast<std::size_t>((e - 1) * nev * nev + i * nev + j)];
      }
    }
  // The free variables: K_ff x_f = R_f - K_fp x_p.
  std::vector<std::size_t> free;
  for (std::size_t v = 0; v < n; ++v)
    if (code(static_cast<int>(v) + 1) != 1) free.push_back(v);
  const std::size_t nf = free.size();
  std::vector<double> a(nf * nf), b(nf);
  for (std::size_t i = 0; i < nf; ++i) {
    long double rhs = r[free[i]];
    for (std::size_t v = 0; v < n; ++v)
      if (code(static_cast<int>(v) + 1) == 1)
        rhs -= static_cast<long double>(k[free[i] * n + v]) * prescribed(static_cast<int>(v) + 1);
    b[i] = static_cast<double>(rhs);
    for (std::size_t j = 0; j < nf; ++j) a[i * nf + j] = k[free[i] * n + free[j]];
  }
  const std::vector<double> xf = dense_solve(a, b);
  dense.x.assign(n, 0.0);
  for (std::size_t v = 0; v < n; ++v) dense.x[v] = prescribed(static_cast<int>(v) + 1);
  for (std::size_t i = 0; i < nf; ++i) dense.x[free[i]] = xf[i];
  dense.reactions.assign(n, 0.0);
  for (const auto& rs : m.restraints)
    for (int d = 0; d < 6; ++d) {
      const std::size_t v = static_cast<std::size_t>((rs.node - 1) * 6 + d);
      const int c = rs.code[static_cast<std::size_t>(d)];
      long double kx = 0.0L;
      for (std::size_t j = 0; j < n; ++j) kx += static_cast<long double>(k[v * n + j]) * dense.x[j];
      dense.reactions[v] = c == 1   ? kx - r[v]
                           : c == 2 ? dense.x[v] * rs.value[static_cast<std::size_t>(d)]
                                    : rs.value[static_cast<std::size_t>(d)];
    }
}

TEST(FrontalSolver, MatchesADenseSolutionForAnyElementOrder) {
  const PlateModel m = solver_model();
  std::vector<int> order(static_cast<std::size_t>(m.c.NELEM));
  std::iota(order.begin(), order.end(), 1);
  std::vector<std::vector<int>> orders = {order, {6, 5, 4, 3, 2, 1}, {3, 6, 1, 4, 2, 5}};
  for (const auto& o : orders) {
    Solved f, d;
    solve_both(m, o, f, d);
    double xmax = 0.0, rmax = 0.0;
    for (double v : d.x) xmax = std::max(xmax, std::fabs(v));
    for (double v : d.reactions) rmax = std::max(rmax, std::fabs(v));
    ASSERT_GT(xmax, 0.0);
    for (std::size_t v = 0; v < d.x.size(); ++v) {
      EXPECT_NEAR(f.x[v], d.x[v], 1e-12 * xmax) << "variable " << v + 1;
      EXPECT_NEAR(f.reactions[v], d.reactions[v], 1e-12 * rmax) << "variable " << v + 1;
    }
  }
}

// The storage of the analysis serves every solve: a second solve, and a solve
// after one that stopped at a zero pivot, give the same numbers to the last
// bit as the first solve on fresh storage.
TEST(FrontalSolver, ReusedStorageGivesTheSameSolutionBitForBit) {
  PlateModel m = solver_model();
  ElementSystem sys;
  element_system(m, sys);
  ASSERT_FALSE(HasFatalFailure());
  PlateState& s = sys.s;
  const int nvar = sys.nvar;
  PlateTable<double>& prescribed = sys.prescribed;
  prescribed(1) = 0.003;
  int status = 0;
  std::string detail;
  const auto solve = [&](PlateState& st, std::vector<double>& out) {
    int st_status = 0;
    std::string why;
    SOLVE_FRONTAL(m, st, prescribed, st_status, why);
    ASSERT_EQ(st_status, 0) << why;
    out.assign(st.DSDIS.data(), st.DSDIS.data() + nvar);
    out.insert(out.end(), st.residual.data(), st.residual.data() + nvar);
  };
  std::vector<double> first, again, after_failure;
  solve(s, first);
  solve(s, again);
  EXPECT_EQ(0, std::memcmp(first.data(), again.data(), first.size() * sizeof(double)));

  // A stiffness with one freedom (the in-plane x of element 1's first node)
  // made singular stops the elimination half way, with the front full.
  const auto kept = s.element_stiffness;
  const int nev = m.c.NEVAB;
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int j = 0; j < nev; ++j)
      for (int i = 0; i < nev; ++i)
        if (m.node_of(e, i / 6 + 1) == m.node_of(1, 1) && i % 6 == 0)
          s.element_stiffness[static_cast<std::size_t>((e - 1) * nev * nev + i * nev + j)] =
              s.element_stiffness[static_cast<std::size_t>((e - 1) * nev * nev + j * nev + i)] = 0.0;
  const std::vector<PlateRestraint> restraints = m.restraints;
  for (auto& r : m.restraints) r.code[0] = 0;
  SOLVE_FRONTAL(m, s, prescribed, status, detail);
  EXPECT_EQ(status, STATUS_PLATE_PIVOT);
  m.restraints = restraints;
  s.element_stiffness = kept;
  solve(s, after_failure);
  EXPECT_EQ(0, std::memcmp(first.data(), after_failure.data(), first.size() * sizeof(double)));
}

// The pivots refused, with what the detail says: a node that only nodal
// springs of zero would hold (no membrane: a zero modulus, nothing held
// in-plane), and a drilling freedom whose spring is not a number. A negative
// pivot is accepted: every drilling freedom at a corner of the meshes above
// has one.
TEST(FrontalSolver, AFreedomWithoutStiffnessOrAPivotThatIsNotANumberStops) {
  struct Case {
    bool no_membrane;
    double drilling_spring;
    const char* detail;
  };
  const Case cases[] = {{true, 0.0, "zero pivot"}, {false, std::nan(""), "pivot that is not a number"}};
  for (const Case& c : cases) {
    PlateModel m = solver_model();
    if (c.no_membrane) {
      m.props(1).thickness = 0.3;
      m.props(1).young = 0.0;
      for (auto& r : m.restraints) r.code[0] = 0, r.code[1] = 0;
    } else {
      m.nodal_springs.push_back({rect_mesh_node(m, 3, 6, 4), {0, 0, 0, 0, 0, c.drilling_spring}});
    }
    PlateState s;
    ASSERT_TRUE(testing::prepare(m, s));
    int status = 0;
    std::string detail;
    BUILD_ELEMENT_STIFFNESS(m, s, nullptr, status, detail);
    PlateTable<double> prescribed;
    prescribed.resize(m.c.NPOIN * 6, 0.0);
    SOLVE_FRONTAL(m, s, prescribed, status, detail);
    EXPECT_EQ(status, STATUS_PLATE_PIVOT) << c.detail;
    EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
  }
}

}  // namespace
}  // namespace torva::plate
