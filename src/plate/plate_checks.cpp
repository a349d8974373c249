/*
 * Tests a plate model before it is solved and derives what the solver needs from it. CHECK1 looks
 * at the control numbers alone; prepare_plate_model sets the element freedom count and the Gauss
 * rule, runs CHECK2, and then compares the front size CHECK2 has stored in m.c.MFRON with the
 * solver's capacities. Points are located last, because that step indexes coordinates by the node
 * numbers CHECK2 has verified. Both checks collect their diagnoses and report them together
 * instead of stopping at the first.
 */
#include "plate/plate_checks.h"

#include <cmath>

#include "core/farray.h"
#include "plate/plate_elements.h"
#include "plate/plate_files.h"
#include "torva/run_status.h"

namespace torva::plate {

bool CHECK1(const PlateControl& c) {
  // The index is the error number printed, so slot 0 is a filler. NPOIN is bounded by the node
  // places of the elements: 2 elements of 4 nodes have 8 places, so a ninth node could belong to
  // none.
  const bool failed[13] = {false,
                           c.NPOIN <= 0,
                           c.NPOIN > c.NELEM * c.NNODE,
                           c.NVFIX < 0 || c.NVFIX > c.NPOIN,
                           c.NCASE <= 0,
                           c.NTYPE < 0 || c.NTYPE > 2,
                           c.NNODE < 3 || c.NNODE > 9,
                           NDOFN < 2 || NDOFN > 6,
                           c.NMATS <= 0 || c.NMATS > c.NELEM,
                           c.NPROP < 3 || c.NPROP > 5,
                           c.NGAUS < 1 || c.NGAUS > 3,
                           c.NDIME < 1 || c.NDIME > 3,
                           NSTRE < 2 || NSTRE > 8};
  bool ok = true;
  for (int k = 1; k <= 12; ++k)
    if (failed[k]) {
      plate_write_all({PLATE_LOG_UNIT, PLATE_ECHO_UNIT}, "(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)", {k});
      ok = false;
    }
  return ok;
}

// Sets c.MFRON even when it returns false, so the value counts only after a true result.
bool CHECK2(PlateModel& m) {
  PlateControl& c = m.c;
  // Indexed by diagnosis number, which continues after the 12 of CHECK1.
  int count[25] = {};
  // Compares exact coordinates pair by pair: three nodes at one place count 3, and the work grows
  // with the square of NPOIN.
  for (int i = 2; i <= c.NPOIN; ++i)
    for (int j = 1; j < i; ++j)
      if (m.x(i) == m.x(j) && m.y(i) == m.y(j)) ++count[13];
  for (int e = 1; e <= c.NELEM; ++e)
    if (m.material(e) < 1 || m.material(e) > c.NMATS) ++count[14];
  for (int e = 1; e <= c.NELEM; ++e)
    for (int i = 1; i <= c.NNODE; ++i) {
      const int n = m.node_of(e, i);
      if (n == 0) ++count[15];
      if (n < 0 || n > c.NPOIN) ++count[16];
    }
  // Repeated nodes, nodes no element holds, and the front changes.
  std::vector<int> change(static_cast<std::size_t>(c.NELEM) + 2, 0);
  // First and last element of each node, indexed by node number; 0 in first marks a node no
  // element holds.
  std::vector<int> first(static_cast<std::size_t>(c.NPOIN) + 1, 0), last(static_cast<std::size_t>(c.NPOIN) + 1, 0);
  for (int e = 1; e <= c.NELEM; ++e)
    for (int i = 1; i <= c.NNODE; ++i) {
      const int n = m.node_of(e, i);
      // Already counted above as 15 or 16; going on would index first and last outside their
      // range.
      if (n < 1 || n > c.NPOIN) continue;
      for (int k = 1; k < i; ++k)
        if (m.node_of(e, k) == n) ++count[17];
      if (first[static_cast<std::size_t>(n)] == 0) first[static_cast<std::size_t>(n)] = e;
      last[static_cast<std::size_t>(n)] = e;
    }
  for (int n = 1; n <= c.NPOIN; ++n) {
    const int f = first[static_cast<std::size_t>(n)];
    if (f == 0) {
      plate_write(PLATE_ECHO_UNIT, "(/,' CHECK WHY NODE',I4,' NEVER APPEARS')", {n});
      ++count[18];
      // An unheld node is reported further if it has coordinates other than zero (19) or carries a
      // restraint (20).
      if (std::fabs(m.x(n)) + std::fabs(m.y(n)) > sp(1.0E-30f)) ++count[19];
      for (const PlateRestraint& r : m.restraints)
        if (r.node == n) ++count[20];
      continue;
    }
    // A node enters the front with its first element and leaves at the element after its last,
    // because its freedoms are still in the front while that last element is assembled.
    change[static_cast<std::size_t>(f)] += NDOFN;
    const int l = last[static_cast<std::size_t>(n)];
    if (l < c.NELEM) change[static_cast<std::size_t>(l + 1)] -= NDOFN;
  }
  // The running sum is the front width at element e. Two 4-node elements sharing a side, with 6
  // freedoms per node, give +24 and then +12 - 12, so the largest width is 24.
  int running = 0, largest = 0;
  for (int e = 1; e <= c.NELEM; ++e) {
    running += change[static_cast<std::size_t>(e)];
    if (running > largest) largest = running;
  }
  plate_write(PLATE_ECHO_UNIT, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)", {largest});
  // Never below 60, and one above the width found beyond that: 60 stays 60, 66 gives 67.
  c.MFRON = largest <= 60 ? 60 : largest + 1;
  for (std::size_t k = 0; k < m.restraints.size(); ++k) {
    const PlateRestraint& r = m.restraints[k];
    if (r.node < 1 || r.node > c.NPOIN) ++count[22];
    bool any = false;
    for (int code : r.code) any = any || code > 0;
    if (!any) ++count[23];
    for (std::size_t j = 0; j < k; ++j)
      if (m.restraints[j].node == r.node) ++count[24];
  }
  bool ok = true;
  for (int k = 13; k <= 24; ++k)
    if (count[k] != 0) {
      plate_write(PLATE_ECHO_UNIT, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)",
                  {k, count[k]});
      ok = false;
    }
  return ok;
}

// Elements are tried in ascending order and a located point is skipped afterwards, so a point on a
// shared side goes to the lowest-numbered element that accepts it.
void LOCATE_POINT_IN_MESH(const PlateModel& m, std::vector<PointEntry>& points) {
  for (PointEntry& p : points) p.element = 0;
  std::size_t located = 0;
  Shape sh;
  for (int e = 1; e <= m.c.NELEM && located < points.size(); ++e) {
    ElementCoords xy;
    element_coords(m, e, xy);
    for (PointEntry& p : points) {
      if (p.element != 0) continue;
      double xi = 0.0, eta = 0.0;
      // Newton iteration from the element centre. For a parallelogram with 4 nodes the mapping is
      // linear, so the first step lands on the point and the second confirms it.
      for (int step = 0; step < 50; ++step) {
        QUAD_SHAPE_FUNCTIONS(xi, eta, m.c.NNODE, sh);
        double x = 0, y = 0, j11 = 0, j12 = 0, j21 = 0, j22 = 0;
        for (int i = 0; i < m.c.NNODE; ++i) {
          const std::size_t k = static_cast<std::size_t>(i);
          x += sh.N[k] * xy.x[k], y += sh.N[k] * xy.y[k];
          j11 += sh.dxi[k] * xy.x[k], j12 += sh.dxi[k] * xy.y[k];
          j21 += sh.deta[k] * xy.x[k], j22 += sh.deta[k] * xy.y[k];
        }
        const double det = j11 * j22 - j12 * j21;
        // A negative determinant is accepted, which lets clockwise elements hold points; isfinite
        // stops a NaN, which would pass the test against zero.
        if (!(det != 0.0) || !std::isfinite(det)) break;
        const double rx = p.x - x, ry = p.y - y;
        // (rx, ry) = transpose(J) (dxi, deta): x changes by J11 dxi + J21 deta.
        const double dxi = (j22 * rx - j21 * ry) / det;
        const double deta = (-j12 * rx + j11 * ry) / det;
        xi += dxi;
        eta += deta;
        // A diverging iteration gives up this element alone; the point remains open for the later
        // ones.
        if (!std::isfinite(xi) || !std::isfinite(eta) || std::fabs(xi) > 1.0E6 || std::fabs(eta) > 1.0E6) break;
        if (step > 0 && std::fabs(dxi) < 1.0E-12 && std::fabs(deta) < 1.0E-12) {
          constexpr double edge = 1.0 + 1.0E-9;  // a point on a side, within round-off
          if (std::fabs(xi) <= edge && std::fabs(eta) <= edge) {
            p.element = e;
            // Brings a round-off excess back to the side: 1.0000000005 passes the test above and
            // is stored as 1.
            p.xi = std::fmin(1.0, std::fmax(-1.0, xi));
            p.eta = std::fmin(1.0, std::fmax(-1.0, eta));
            ++located;
          }
          // Converged outside the element, or just located: further steps would change nothing.
          break;
        }
      }
    }
  }
}

void prepare_plate_model(PlateModel& m, int& status, std::string& detail) {
  m.c.NEVAB = NDOFN * m.c.NNODE;
  SET_GAUSS_POINTS(m);
  if (!CHECK2(m)) {
    status = STATUS_PLATE_MESH_CHECK;
    detail = "the mesh or the restraints fail their checks (the echo lists the diagnoses)";
    return;
  }
  // MFRON is known only after CHECK2. The storage test that follows multiplies in double, so a
  // large mesh cannot overflow int: 10000 nodes, 6 freedoms and a front of 300 make 18000000
  // coefficients.
  if (m.c.MFRON > MAX_PLATE_FRONT) {
    status = STATUS_PLATE_MODEL_RANGE;
    detail = "the largest front of the mesh, " + std::to_string(m.c.MFRON) + " equations, exceeds the capacity of " +
             std::to_string(MAX_PLATE_FRONT) + ": number the nodes so that fewer are active at once";
    return;
  }
  // The frontal solver keeps every eliminated equation up to the front width.
  if (static_cast<double>(m.c.NPOIN) * NDOFN * m.c.MFRON > MAX_PLATE_EQUATION_STORE) {
    status = STATUS_PLATE_MODEL_RANGE;
    detail = "the mesh of " + std::to_string(m.c.NPOIN) + " nodes with a front of " + std::to_string(m.c.MFRON) +
             " equations needs more than the solver's 256 MB of eliminated equations: number the nodes along the "
             "shorter side, or use fewer elements";
    return;
  }
  struct Family {
    std::vector<PointEntry>* points;
    const char* name;
  };
  const Family families[3] = {{&m.conc_loads, "concentrated load"},
                              {&m.conc_springs, "concentrated stiffness"},
                              {&m.pile_points, "pile point"}};
  // Stops at the first point outside the mesh; its number in the message is 1-based within its own
  // family.
  for (const Family& f : families) {
    LOCATE_POINT_IN_MESH(m, *f.points);
    for (std::size_t k = 0; k < f.points->size(); ++k)
      if ((*f.points)[k].element == 0) {
        status = STATUS_PLATE_MODEL_RANGE;
        detail = std::string(f.name) + " " + std::to_string(k + 1) + " at (" + std::to_string((*f.points)[k].x) + ", " +
                 std::to_string((*f.points)[k].y) + ") lies in no element of the mesh";
        return;
      }
  }
}

}  // namespace torva::plate
