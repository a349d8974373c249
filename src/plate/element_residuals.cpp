// BUILD_ELEMENT_STIFFNESS: every element's tangent and residual at the
// current displacement, with the springs of the model and the pile springs.
#include <cmath>
#include <string>

#include "plate/plate_elements.h"

namespace torva::plate {

namespace {

constexpr double TINY = 1.0E-30;  // spring values and terms below it are skipped

struct ElementView {
  double* k;  // NEVAB x NEVAB, row after row
  double* f;  // NEVAB
  int nevab;
  void add_diagonal(int i, int d, double value, double u) {  // local node i (0-based), freedom d (0-based)
    const int r = i * NDOFN + d;
    k[r * nevab + r] += value;
    f[r] -= value * u;
  }
};

ElementView view_of(const PlateModel& m, PlateState& s, int e) {
  const std::size_t nev = static_cast<std::size_t>(m.c.NEVAB);
  return {s.element_stiffness.data() + static_cast<std::size_t>(e - 1) * nev * nev,
          s.element_force.data() + static_cast<std::size_t>(e - 1) * nev, m.c.NEVAB};
}

// The current displacement (ASDIS + TSDIS) of freedom d (0-based) of node n.
double displacement(const PlateState& s, int n, int d) {
  const int v = (n - 1) * NDOFN + d + 1;
  return s.ASDIS(v) + s.TSDIS(v);
}

// The pile spring of one pile point in its element: the tangent lumped on the
// diagonal node blocks (weighted by the shape functions), the forces spread
// consistently.
void add_pile_point(const PlateModel& m, PlateState& s, PileSpringHook& hook, int point, const PointEntry& p,
                    int& status) {
  const int e = p.element;
  ElementView ev = view_of(m, s, e);
  Shape sh;
  QUAD_SHAPE_FUNCTIONS(p.xi, p.eta, m.c.NNODE, sh);
  const std::array<double, 6> d = plate_to_pile_axes(displacement_at(m, s, e, p.xi, p.eta, true));

  std::array<double, 36> kpile{};
  hook.tangent(point, d, kpile, status);
  if (status != 0) return;
  std::array<double, 6> fpile{};
  hook.forces(point, d, fpile, status);
  if (status != 0) return;

  // K' = transpose(T) K T and F' = transpose(T) F in plate freedoms.
  std::array<double, 36> kplate{};
  const std::array<double, 6> fplate = pile_to_plate_axes(fpile);
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t a = static_cast<std::size_t>(PILE_FROM_PLATE[i]);
    for (std::size_t j = 0; j < 6; ++j) {
      const std::size_t b = static_cast<std::size_t>(PILE_FROM_PLATE[j]);
      kplate[a * 6 + b] = PILE_SIGN[i] * PILE_SIGN[j] * kpile[i + 6 * j];
    }
  }
  for (int i = 0; i < m.c.NNODE; ++i) {
    const double ni = sh.N[static_cast<std::size_t>(i)];
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) {
        const double kab = kplate[static_cast<std::size_t>(a * 6 + b)];
        if (std::fabs(kab) < TINY) continue;
        ev.k[(i * NDOFN + a) * ev.nevab + i * NDOFN + b] -= ni * kab;
      }
      const double fa = fplate[static_cast<std::size_t>(a)];
      if (std::fabs(fa) >= TINY) ev.f[i * NDOFN + a] += ni * fa;
    }
  }
}

}  // namespace

std::array<double, 6> plate_to_pile_axes(const std::array<double, 6>& u) {
  std::array<double, 6> d{};
  for (std::size_t j = 0; j < 6; ++j) d[j] = PILE_SIGN[j] * u[static_cast<std::size_t>(PILE_FROM_PLATE[j])];
  return d;
}

std::array<double, 6> pile_to_plate_axes(const std::array<double, 6>& f) {
  std::array<double, 6> u{};
  for (std::size_t j = 0; j < 6; ++j) u[static_cast<std::size_t>(PILE_FROM_PLATE[j])] = PILE_SIGN[j] * f[j];
  return u;
}

std::array<double, 6> displacement_at(const PlateModel& m, const PlateState& s, int e, double xi, double eta,
                                      bool with_step) {
  Shape sh;
  QUAD_SHAPE_FUNCTIONS(xi, eta, m.c.NNODE, sh);
  std::array<double, 6> u{};
  for (int i = 0; i < m.c.NNODE; ++i) {
    const int n = m.node_of(e, i + 1);
    for (int j = 0; j < 6; ++j) {
      const int v = (n - 1) * NDOFN + j + 1;
      u[static_cast<std::size_t>(j)] +=
          sh.N[static_cast<std::size_t>(i)] * (with_step ? s.ASDIS(v) + s.TSDIS(v) : s.ASDIS(v));
    }
  }
  return u;
}

void BUILD_ELEMENT_STIFFNESS(const PlateModel& m, PlateState& s, PileSpringHook* hook, int& status,
                             std::string& detail) {
  const int nnode = m.c.NNODE;
  for (int e = 1; e <= m.c.NELEM; ++e) {
    ElementView ev = view_of(m, s, e);
    if (!elastic_element_matrix(m, e, ev.k, s.stress[static_cast<std::size_t>(e - 1)])) {
      element_area_error(m, e, status, detail);
      return;
    }
    std::array<double, MAX_ELEMENT_FREEDOMS> u{};
    for (int i = 0; i < nnode; ++i)
      for (int d = 0; d < NDOFN; ++d)
        u[static_cast<std::size_t>(i * NDOFN + d)] = displacement(s, m.node_of(e, i + 1), d);
    for (int r = 0; r < ev.nevab; ++r) {
      double sum = 0.0;
      for (int c = 0; c < ev.nevab; ++c) sum += ev.k[r * ev.nevab + c] * u[static_cast<std::size_t>(c)];
      ev.f[r] -= sum;
    }
  }

  // Nodal springs: to the first element that holds the node, at its first place there.
  for (const NodeEntry& ns : m.nodal_springs) {
    int e = 0;
    const int i = first_place(m, s, ns.node, e);
    ElementView ev = view_of(m, s, e);
    for (int d = 0; d < NDOFN; ++d)
      ev.add_diagonal(i, d, ns.value[static_cast<std::size_t>(d)], displacement(s, ns.node, d));
  }

  // Distributed springs: integrated by the shape functions, lumped on the diagonal.
  for (const ElementEntry& ds : m.dist_springs) {
    std::array<double, 9> share{};
    if (!area_shares(m, ds.element, share, status, detail)) return;
    ElementView ev = view_of(m, s, ds.element);
    for (int i = 0; i < nnode; ++i)
      for (int d = 0; d < NDOFN; ++d) {
        const double k = ds.value[static_cast<std::size_t>(d)];
        if (std::fabs(k) < TINY) continue;
        ev.add_diagonal(i, d, share[static_cast<std::size_t>(i)] * k, displacement(s, m.node_of(ds.element, i + 1), d));
      }
  }

  // Concentrated springs: weighted by the shape functions at the point.
  for (const PointEntry& cs : m.conc_springs) {
    Shape sh;
    QUAD_SHAPE_FUNCTIONS(cs.xi, cs.eta, nnode, sh);
    ElementView ev = view_of(m, s, cs.element);
    for (int i = 0; i < nnode; ++i)
      for (int d = 0; d < NDOFN; ++d) {
        const double k = cs.value[static_cast<std::size_t>(d)];
        if (std::fabs(k) < TINY) continue;
        ev.add_diagonal(i, d, sh.N[static_cast<std::size_t>(i)] * k, displacement(s, m.node_of(cs.element, i + 1), d));
      }
  }

  // Edge springs: integrated along the side, lumped on the side's nodes.
  for (const EdgeEntry& es : m.edge_springs) {
    int node[3];
    double share[3];
    const int count = edge_shares(m, es, node, share);
    ElementView ev = view_of(m, s, es.element);
    for (int k = 0; k < count; ++k)
      ev.add_diagonal(node[k], es.dof - 1, share[k], displacement(s, m.node_of(es.element, node[k] + 1), es.dof - 1));
  }

  // Pile springs.
  if (m.c.PILE_SWITCH > 0 && m.c.NCTSTI > 0) {
    if (hook == nullptr) {
      status = STATUS_PLATE_PILE_SPRING;
      detail = "the model has pile points but no pile springs were given to the plate analysis";
      return;
    }
    for (int p = 1; p <= m.c.NCTSTI; ++p) {
      int hook_status = 0;
      add_pile_point(m, s, *hook, p, m.pile_points[static_cast<std::size_t>(p - 1)], hook_status);
      if (hook_status != 0) {
        status = STATUS_PLATE_PILE_SPRING;
        detail = "pile point " + std::to_string(p) + ": its pile spring reported status " + std::to_string(hook_status);
        return;
      }
    }
  }
}

}  // namespace torva::plate
