/*
 * Turns the model's loads into consistent nodal forces in the per-element vectors, scaled by one
 * load factor. plate_load_factor derives that factor from the time level, BUILD_LOAD_VECTORS adds
 * the loads family by family, and ASSEMBLE_ELEMENT_VECTORS sums element vectors into a nodal one.
 * Both add to what is already there, so their targets must be zeroed before a new sum starts.
 */
#include "plate/plate_loads.h"

#include <cmath>

#include "plate/plate_elements.h"

namespace torva::plate {

namespace {
constexpr double TINY = 1.0E-30;
}

// Linear in tcur and not clamped: with TINI 0 and TEND 2, level 0.5 gives 0.25. The test keeps a
// zero span from dividing by 0.
double plate_load_factor(const PlateControl& c, double tcur) {
  return c.TEND != c.TINI ? (tcur - c.TINI) / (c.TEND - c.TINI) : 1.0;
}

void BUILD_LOAD_VECTORS(const PlateModel& m, PlateState& s, double factor, int& status, std::string& detail) {
  const int nnode = m.c.NNODE;
  const std::size_t nev = static_cast<std::size_t>(m.c.NEVAB);
  // Elements count from 1 and each owns NEVAB consecutive doubles: with 4 nodes (NEVAB 24),
  // element 3 starts at offset 48.
  auto force = [&](int e) { return s.element_force.data() + static_cast<std::size_t>(e - 1) * nev; };

  // Nodal loads: to the first element that holds the node, so a node shared
  // by several elements gets its load once.
  for (const NodeEntry& nl : m.nodal_loads) {
    int e = 0;
    const int i = first_place(m, s, nl.node, e);
    double* f = force(e);
    for (int d = 0; d < NDOFN; ++d) {
      const double v = factor * nl.value[static_cast<std::size_t>(d)];
      if (std::fabs(v) >= TINY) f[i * NDOFN + d] += v;
    }
  }

  for (const ElementEntry& dl : m.dist_loads) {
    std::array<double, 9> share{};
    // A failure here leaves the nodal loads and the earlier distributed loads already added, so
    // the vectors are incomplete once status is set.
    if (!area_shares(m, dl.element, share, status, detail)) return;
    double* f = force(dl.element);
    for (int d = 0; d < NDOFN; ++d) {
      const double v = factor * dl.value[static_cast<std::size_t>(d)];
      if (std::fabs(v) < TINY) continue;
      for (int i = 0; i < nnode; ++i) f[i * NDOFN + d] += share[static_cast<std::size_t>(i)] * v;
    }
  }

  for (const PointEntry& cl : m.conc_loads) {
    Shape sh;
    // The shape functions at the point sum to 1, so the nodal shares add up to the whole load.
    QUAD_SHAPE_FUNCTIONS(cl.xi, cl.eta, nnode, sh);
    double* f = force(cl.element);
    for (int d = 0; d < NDOFN; ++d) {
      const double v = factor * cl.value[static_cast<std::size_t>(d)];
      if (std::fabs(v) < TINY) continue;
      for (int i = 0; i < nnode; ++i) f[i * NDOFN + d] += sh.N[static_cast<std::size_t>(i)] * v;
    }
  }

  // Edge loads follow the load factor as every other load does.
  for (const EdgeEntry& el : m.edge_loads) {
    int node[3];
    double share[3];
    const int count = edge_shares(m, el, node, share);
    double* f = force(el.element);
    // node[k] counts from 0 but dof from 1, hence the - 1.
    for (int k = 0; k < count; ++k) f[node[k] * NDOFN + el.dof - 1] += factor * share[k];
  }
}

void ASSEMBLE_ELEMENT_VECTORS(const PlateModel& m, const std::vector<double>& element_vectors,
                              PlateTable<double>& nodal) {
  const std::size_t nev = static_cast<std::size_t>(m.c.NEVAB);
  for (int e = 1; e <= m.c.NELEM; ++e) {
    const double* f = element_vectors.data() + static_cast<std::size_t>(e - 1) * nev;
    for (int i = 0; i < m.c.NNODE; ++i) {
      const int n = m.node_of(e, i + 1);
      for (int d = 0; d < NDOFN; ++d) nodal((n - 1) * NDOFN + d + 1) += f[i * NDOFN + d];
    }
  }
}

void ADD_VECTOR(PlateTable<double>& a, const PlateTable<double>& b, int n) {
  for (int k = 1; k <= n; ++k) a(k) += b(k);
}

void FILL_VECTOR(PlateTable<double>& a, int n, double value) {
  for (int k = 1; k <= n; ++k) a(k) = value;
}

// n counts freedoms, not nodes: n = 12 covers two nodes.
void PLATE_DOF_NORMS(const PlateTable<double>& v, double& translation, double& rotation, int n) {
  double t = 0.0, r = 0.0;
  for (int node = 0; node < n / NDOFN; ++node)
    for (int d = 1; d <= 3; ++d) {
      const double a = v(node * NDOFN + d), b = v(node * NDOFN + d + 3);
      t += a * a;
      r += b * b;
    }
  translation = std::sqrt(t);
  rotation = std::sqrt(r);
}

}  // namespace torva::plate
