#include "lateral/node_inputs.h"

#include <atomic>
#include <cmath>

#include "core/constants.h"
#include "lateral/pile_nodes.h"
#include "model/distributed_loads.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/table_ends.h"

namespace torva {

namespace {

int increments_of(int p) { return PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(p)); }

// The secant rigidity of curve g of moment-curvature set m at curvature kappa;
// `current` when the curve has no points.
double secant_rigidity(int m, int g, double kappa, double current) {
  const McCurveTable& t = MC_CURVE_TABLE;
  const int n = t.POINT_COUNT(m, g);
  if (n < 1) return current;
  // Below the first point (and at zero curvature): the secant to the second
  // point, the initial slope of a curve that starts at the origin.
  if (kappa <= t.MC_CURVATURE(m, g, 1)) {
    if (n < 2 || t.MC_CURVATURE(m, g, 2) == 0.0) return current;
    return t.MC_MOMENT(m, g, 2) / t.MC_CURVATURE(m, g, 2);
  }
  for (int q = 2; q <= n; ++q) {
    const double phi1 = t.MC_CURVATURE(m, g, q);
    if (kappa > phi1) continue;
    const double phi0 = t.MC_CURVATURE(m, g, q - 1);
    const double m0 = t.MC_MOMENT(m, g, q - 1);
    const double m1 = t.MC_MOMENT(m, g, q);
    return (m0 + (kappa - phi0) * (m1 - m0) / (phi1 - phi0)) / kappa;
  }
  // Beyond the last point the moment is held.
  return t.MC_MOMENT(m, g, n) / kappa;
}

// The rigidity rule of both planes; set_at gives the moment-curvature set of
// the section at a distance along the pile.
template <typename SetAt>
void node_ei_by_curvature(int p, double axial_force, SolverVector& ei, const SolverVector& y, SetAt set_at) {
  const int s = PILE_GROUP_TABLE.GROUP_PROP(p);
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(s);
  const double h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(s);
  const McCurveTable& t = MC_CURVE_TABLE;
  for (int i = 4; i <= n + 4; ++i) {
    const int j = i - 3;
    double kappa = std::fabs(y(i + 1) - 2.0 * y(i) + y(i - 1)) / (h * h);
    if (kappa < sp(1.0e-15f)) kappa = 0.0;
    const int m = set_at(p, s, PILE_NODE_GEOMETRY.NODE_DISTANCE(j, p));
    if (m <= 0 || m > MC_TABLE_SETS) continue;
    const int nc = t.CURVE_COUNT(m);
    const int g = mc_curve_for_axial_load(m, axial_force);
    if (g < 1) continue;
    const double ei_g = secant_rigidity(m, g, kappa, ei(i));
    double value = ei_g;
    if (g < nc && axial_force > t.AXIAL_LOAD(m, g)) {
      const double ei_2 = secant_rigidity(m, g + 1, kappa, ei_g);
      const double a0 = t.AXIAL_LOAD(m, g);
      const double a1 = t.AXIAL_LOAD(m, g + 1);
      value = ei_2 - (a1 - axial_force) * (ei_2 - ei_g) / (a1 - a0);
    }
    ei(i) = value;
  }
}

// Linear interpolation in a table of points d(k), v(k), k = k0 - 1, k0; the
// mean of the two values when the points are closer than tol.
double interpolate(double x, double d0, double d1, double v0, double v1, double tol) {
  if (std::fabs(d1 - d0) < tol) return 0.5 * (v0 + v1);
  return v0 + (x - d0) * (v1 - v0) / (d1 - d0);
}

template <typename LoadAt>
void node_dist_load(int p, PyNodeArray& load, LoadAt load_at) {
  const int n = increments_of(p);
  const DistLoadNodes& d = DIST_LOAD_NODES;
  const int points = d.DL_FLAG(p);
  const double tol = RUN_CONSTANTS.DEPTH_TOLERANCE;
  int k = 2;
  for (int j = 1; j <= n + 1; ++j) {
    load(j) = 0.0;
    if (points < 1) continue;
    // A node on an end point of the table within the depth tolerance (the tip
    // of a load given down to it) takes that point's load.
    const double x = onto_table_ends(PILE_NODE_GEOMETRY.NODE_DISTANCE(j, p) - PILE_NODE_GEOMETRY.NODE_DISTANCE(1, p),
                                     d.DL_NODE_DEPTH(p, 1), d.DL_NODE_DEPTH(p, points), tol);
    if (x < d.DL_NODE_DEPTH(p, 1) || x > d.DL_NODE_DEPTH(p, points)) continue;
    if (points == 1) {  // x lies at the one point
      load(j) = load_at(p, 1);
      continue;
    }
    while (k < points && d.DL_NODE_DEPTH(p, k) < x) ++k;
    load(j) = interpolate(x, d.DL_NODE_DEPTH(p, k - 1), d.DL_NODE_DEPTH(p, k), load_at(p, k - 1), load_at(p, k), tol);
  }
}

template <typename MoveAt>
void node_soil_move(int p, PyNodeArray& move, MoveAt move_at) {
  const int n = increments_of(p);
  const int points = SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT;
  const PileSoilMoveTable& t = PILE_SOIL_MOVE_TABLE;
  const double ground = GROUP_HEAD_COORDS.GROUP_HEAD_X(p) + PILE_GROUP_TABLE.GROUP_GROUND(p);
  const double tol = RUN_CONSTANTS.DEPTH_TOLERANCE;
  int k = 2;
  for (int j = 1; j <= n + 1; ++j) {
    move(j) = 0.0;
    if (points < 1) continue;
    // A node on the ground line or on an end point of the movement table
    // within the depth tolerance (the tip of a movement given down to it)
    // lies on it.
    const double x = onto_table_ends(PILE_NODE_GEOMETRY.NODE_DEPTH(j, p), t.MOVE_POINT_DEPTH(p, 1),
                                     t.MOVE_POINT_DEPTH(p, points), tol);
    if (ground - x > tol) continue;
    if (x < t.MOVE_POINT_DEPTH(p, 1) || x > t.MOVE_POINT_DEPTH(p, points)) continue;
    if (points == 1) {
      move(j) = move_at(p, 1);
      continue;
    }
    while (k < points && t.MOVE_POINT_DEPTH(p, k) < x) ++k;
    move(j) = interpolate(x, t.MOVE_POINT_DEPTH(p, k - 1), t.MOVE_POINT_DEPTH(p, k), move_at(p, k - 1), move_at(p, k),
                          sp(1.0e-5f));
  }
}

}  // namespace

void NODE_EIZ_BY_CURVATURE(int p, double axial_force, SolverVector& ei, const SolverVector& y) {
  node_ei_by_curvature(p, axial_force, ei, y, SECTION_EIZ_IND_AT_DEPTH);
}

void NODE_EIY_BY_CURVATURE(int p, double axial_force, SolverVector& ei, const SolverVector& y) {
  node_ei_by_curvature(p, axial_force, ei, y, SECTION_EIY_IND_AT_DEPTH);
}

void NODE_DIST_LOAD_Y(int /*set*/, int p, PyNodeArray& load) {
  node_dist_load(p, load, [](int g, int k) { return DIST_LOAD_NODES.DL_LOAD_Y(g, k); });
}

void NODE_DIST_LOAD_Z(int /*set*/, int p, PyNodeArray& load) {
  node_dist_load(p, load, [](int g, int k) { return DIST_LOAD_NODES.DL_LOAD_Z(g, k); });
}

void BUILD_SOIL_MOVE_TABLE(int p) {
  // Every pile evaluation stores the same value.
  std::atomic_ref<double>(RUN_CONSTANTS.PI_VALUE).store(PI, std::memory_order_relaxed);
  const SoilMovement& m = SOIL_MOVEMENT;
  const int points = m.SOIL_MOVE_POINT_COUNT;
  if (points < 1) return;
  PileSoilMoveTable& t = PILE_SOIL_MOVE_TABLE;
  const PileGroupTable& g = PILE_GROUP_TABLE;
  for (int k = 1; k <= points; ++k) {
    // The movement depths and the node depths share the global depth axis.
    t.MOVE_POINT_DEPTH(p, k) = m.MOVE_DEPTH(k);
    t.MOVE_PILE_Y(p, k) = 0.0;
    t.MOVE_PILE_Z(p, k) = 0.0;
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 2) {
      t.MOVE_PILE_Y(p, k) = std::sin(HALF_PI - g.GROUP_BATTER_ANGLE(p)) * m.MOVE_Y(k);
      continue;
    }
    const double a = g.GROUP_ALPHA(p);
    const double b = g.GROUP_BETA(p);
    const double th = g.GROUP_THETA(p);
    const double u = std::sin(b) * (m.MOVE_Y(k) * std::cos(a) + m.MOVE_Z(k) * std::sin(a));
    const double v = m.MOVE_Z(k) * std::cos(a) - m.MOVE_Y(k) * std::sin(a);
    t.MOVE_PILE_Y(p, k) = u * std::cos(th) + v * std::sin(th);
    t.MOVE_PILE_Z(p, k) = v * std::cos(th) - u * std::sin(th);
  }
}

void NODE_SOIL_MOVE_Y(int p, PyNodeArray& move) {
  node_soil_move(p, move, [](int g, int k) { return PILE_SOIL_MOVE_TABLE.MOVE_PILE_Y(g, k); });
}

void NODE_SOIL_MOVE_Z(int p, PyNodeArray& move) {
  node_soil_move(p, move, [](int g, int k) { return PILE_SOIL_MOVE_TABLE.MOVE_PILE_Z(g, k); });
}

void CLEAR_NODE_ARRAY(int p, PyNodeArray& a) {
  const int n = increments_of(p);
  for (int j = 1; j <= n + 1; ++j) a(j) = 0.0;
}

void CLEAR_NODE_ARRAY_2(int p, PyNodeArray& a) { CLEAR_NODE_ARRAY(p, a); }
void CLEAR_NODE_ARRAY_3(int p, PyNodeArray& a) { CLEAR_NODE_ARRAY(p, a); }

}  // namespace torva
