// BUILD_ELEMENT_STIFFNESS: every element's tangent and residual at the
// current displacement, with the springs of the model and the pile springs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plate/plate_elements.h"
#include "plate/plate_trace.h"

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

// The element's matrix and forces, to add a spring to: the matrix is marked
// as differing from the elastic one until the next iteration restores it.
ElementView view_of(const PlateModel& m, PlateState& s, int e) {
  const std::size_t nev = static_cast<std::size_t>(m.c.NEVAB);
  s.element_changed[static_cast<std::size_t>(e - 1)] = 1;
  return {s.element_stiffness.data() + static_cast<std::size_t>(e - 1) * nev * nev,
          s.element_force.data() + static_cast<std::size_t>(e - 1) * nev, m.c.NEVAB};
}

// The current displacement (ASDIS + TSDIS) of freedom d (0-based) of node n.
double displacement(const PlateState& s, int n, int d) {
  const int v = (n - 1) * NDOFN + d + 1;
  return s.ASDIS(v) + s.TSDIS(v);
}

// The pile spring of one pile point in its element, consistently: with the
// map d = A u of the element's freedoms to the pile head's, the element
// matrix takes -transpose(A) K A and the element forces transpose(A) F.
void add_pile_point(const PlateModel& m, PlateState& s, PileSpringHook& hook, int point, const PointEntry& p,
                    int& status, std::string& detail) {
  const int e = p.element;
  ElementView ev = view_of(m, s, e);
  PileMap a;
  if (!PILE_POINT_MAP(m, e, p.xi, p.eta, a)) {
    element_area_error(m, e, status, detail);
    return;
  }
  const std::array<double, 6> d = a.apply(m, s, e, true);

  std::array<double, 36> kpile{};
  int hook_status = 0;
  hook.tangent(point, d, kpile, hook_status);
  if (hook_status == 0) trace_pile_point(m, s, e, a, true, &kpile);
  std::array<double, 6> fpile{};
  if (hook_status == 0) hook.forces(point, d, fpile, hook_status);
  if (hook_status != 0) {
    status = STATUS_PLATE_PILE_SPRING;
    s.spring_trial_failed = hook_status == STATUS_PLATE_PILE_SPRING;
    detail = "pile point " + std::to_string(point) + ": its pile spring reported status " + std::to_string(hook_status);
    return;
  }
  const int nevab = m.c.NEVAB;
  // ka = K A (6 rows), then the element matrix -= transpose(A) ka.
  std::array<double, 6 * MAX_ELEMENT_FREEDOMS> ka{};
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < nevab; ++c) {
      double sum = 0.0;
      for (int j = 0; j < 6; ++j) sum += kpile[static_cast<std::size_t>(i + 6 * j)] * a.at(j, c);
      ka[static_cast<std::size_t>(i * MAX_ELEMENT_FREEDOMS + c)] = sum;
    }
  for (int r = 0; r < nevab; ++r) {
    double force = 0.0;
    for (int i = 0; i < 6; ++i) force += a.at(i, r) * fpile[static_cast<std::size_t>(i)];
    if (std::fabs(force) >= TINY) ev.f[r] += force;
    bool any = false;
    for (int i = 0; i < 6 && !any; ++i) any = a.at(i, r) != 0.0;
    if (!any) continue;
    for (int c = 0; c < nevab; ++c) {
      double sum = 0.0;
      for (int i = 0; i < 6; ++i) sum += a.at(i, r) * ka[static_cast<std::size_t>(i * MAX_ELEMENT_FREEDOMS + c)];
      if (std::fabs(sum) >= TINY) ev.k[r * nevab + c] -= sum;
    }
  }
}

}  // namespace

std::array<double, 6> pile_to_plate_axes(const std::array<double, 6>& f) {
  std::array<double, 6> u{};
  for (std::size_t j = 0; j < 6; ++j) u[static_cast<std::size_t>(PILE_FROM_PLATE[j])] = PILE_SIGN[j] * f[j];
  return u;
}

bool PILE_POINT_MAP(const PlateModel& m, int e, double xi, double eta, PileMap& a) {
  a = PileMap();
  Shape sh;
  ElementCoords xy;
  JacobianPoint jp;
  QUAD_SHAPE_FUNCTIONS(xi, eta, m.c.NNODE, sh);
  element_coords(m, e, xy);
  if (!JACOB2(xy, m.c.NNODE, sh, jp)) return false;
  for (int i = 0; i < m.c.NNODE; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    const int base = i * NDOFN;
    a.at(0, base + 2) = -sh.N[n];  // x (vertical) = -UZ
    a.at(1, base + 1) = sh.N[n];   // y = UY
    a.at(2, base + 0) = sh.N[n];   // z = UX
    // The turn about the vertical: minus the turn (dUY/dx - dUX/dy) / 2 of
    // the plane about the plate's normal.
    a.at(3, base + 1) = -0.5 * jp.dx[n];
    a.at(3, base + 0) = 0.5 * jp.dy[n];
    a.at(4, base + 3) = -sh.N[n];  // rotation about y = -ROTX
    a.at(5, base + 4) = sh.N[n];   // rotation about z = ROTY
  }
  return true;
}

std::array<double, 6> PileMap::apply(const PlateModel& m, const PlateState& s, int e, bool with_step) const {
  std::array<double, 6> d{};
  for (int i = 0; i < m.c.NNODE; ++i) {
    const int n = m.node_of(e, i + 1);
    for (int j = 0; j < NDOFN; ++j) {
      const int v = (n - 1) * NDOFN + j + 1;
      const double u = with_step ? s.ASDIS(v) + s.TSDIS(v) : s.ASDIS(v);
      for (int r = 0; r < 6; ++r) d[static_cast<std::size_t>(r)] += at(r, i * NDOFN + j) * u;
    }
  }
  return d;
}

void BUILD_ELEMENT_STIFFNESS(const PlateModel& m, PlateState& s, PileSpringHook* hook, int& status,
                             std::string& detail) {
  const int nnode = m.c.NNODE;
  const std::size_t block = static_cast<std::size_t>(m.c.NEVAB) * static_cast<std::size_t>(m.c.NEVAB);
  // Every element matrix starts from the elastic one: all of them after the
  // elastic matrices are built, later only those a spring changed in the
  // iteration before (the others still hold it).
  const bool all = !s.elastic_built;
  if (!s.elastic_built) {
    s.elastic_stiffness.resize(static_cast<std::size_t>(m.c.NELEM) * block);
    for (int e = 1; e <= m.c.NELEM; ++e)
      if (!elastic_element_matrix(m, e, s.elastic_stiffness.data() + static_cast<std::size_t>(e - 1) * block,
                                  s.stress[static_cast<std::size_t>(e - 1)])) {
        element_area_error(m, e, status, detail);
        return;
      }
    s.elastic_built = true;
  }
  const int nevab = m.c.NEVAB;
  for (int e = 1; e <= m.c.NELEM; ++e) {
    const std::size_t ei = static_cast<std::size_t>(e - 1);
    const double* elastic = s.elastic_stiffness.data() + ei * block;
    if (all || s.element_changed[ei] != 0) {
      std::copy(elastic, elastic + block, s.element_stiffness.data() + ei * block);
      s.element_changed[ei] = 0;
    }
    double* f = s.element_force.data() + ei * static_cast<std::size_t>(nevab);
    std::array<double, MAX_ELEMENT_FREEDOMS> u{};
    for (int i = 0; i < nnode; ++i)
      for (int d = 0; d < NDOFN; ++d)
        u[static_cast<std::size_t>(i * NDOFN + d)] = displacement(s, m.node_of(e, i + 1), d);
    for (int r = 0; r < nevab; ++r) {
      double sum = 0.0;
      for (int c = 0; c < nevab; ++c) sum += elastic[r * nevab + c] * u[static_cast<std::size_t>(c)];
      f[r] -= sum;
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
    std::vector<std::array<double, 6>> all(static_cast<std::size_t>(m.c.NCTSTI));
    for (int p = 1; p <= m.c.NCTSTI; ++p) {
      const PointEntry& pe = m.pile_points[static_cast<std::size_t>(p - 1)];
      PileMap a;
      if (!PILE_POINT_MAP(m, pe.element, pe.xi, pe.eta, a)) {
        element_area_error(m, pe.element, status, detail);
        return;
      }
      all[static_cast<std::size_t>(p - 1)] = a.apply(m, s, pe.element, true);
    }
    int hook_status = 0;
    hook->prepare(all, hook_status);
    if (hook_status != 0) {
      status = STATUS_PLATE_PILE_SPRING;
      s.spring_trial_failed = hook_status == STATUS_PLATE_PILE_SPRING;
      detail = "the pile springs reported status " + std::to_string(hook_status);
      return;
    }
    for (int p = 1; p <= m.c.NCTSTI && status == 0; ++p)
      add_pile_point(m, s, *hook, p, m.pile_points[static_cast<std::size_t>(p - 1)], status, detail);
  }
}

}  // namespace torva::plate
