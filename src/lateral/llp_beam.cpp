#include "lateral/llp_beam.h"

#include <algorithm>
#include <cmath>

#include "core/pile_messages.h"
#include "lateral/node_inputs.h"
#include "model/case_control.h"
#include "model/distributed_loads.h"
#include "model/files.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/solution_control.h"
#include "soil/py_response.h"
#include "soil/py_user_curves.h"

namespace torva {

namespace {

// The moment-curvature rigidity of the real nodes; the fictitious nodes follow
// the nearest real node, as they do with the elastic rigidity.
void update_rigidity(const BeamPile& b, BeamPlane& plane, BendingAxis axis, double axial_force) {
  if (axis == BendingAxis::about_z)
    NODE_EIZ_BY_CURVATURE(b.p, axial_force, plane.ei, plane.y);
  else
    NODE_EIY_BY_CURVATURE(b.p, axial_force, plane.ei, plane.y);
  plane.ei(3) = plane.ei(4);
  plane.ei(b.m + 1) = plane.ei(b.m);
  plane.ei(b.m + 2) = plane.ei(b.m);
}

// The terms of a plane's node equations that its rigidity, axial force and
// load fix, positions 5 .. M: the same at every solution while only the soil
// moduli change, so formed once rather than at every elimination. Each is the
// very product or sum the elimination would form in its place (2 EI(i),
// 4 EI(i), P h^2, 2 h^2 P, Q h^4, and the part of the RB numerator before its
// term in the chain), so the coefficients keep every bit.
struct PlaneTerms {
  double ei2[SOLVER_GRID_SLOTS + 1];
  double ei4[SOLVER_GRID_SLOTS + 1];
  double pa_h2[SOLVER_GRID_SLOTS + 1];
  double two_h2_pa[SOLVER_GRID_SLOTS + 1];
  double q_h4[SOLVER_GRID_SLOTS + 1];
  double rb_part[SOLVER_GRID_SLOTS + 1];
};

void form_terms(const BeamPile& b, const BeamPlane& pl, PlaneTerms& t) {
  const double h2 = b.h * b.h;
  const double h4 = h2 * h2;
  const SolverVector& r = pl.ei;
  for (int i = 5; i <= b.m; ++i) {
    t.ei2[i] = 2.0 * r(i);
    t.ei4[i] = 4.0 * r(i);
    t.pa_h2[i] = pl.pa(i) * h2;
    t.two_h2_pa[i] = 2.0 * h2 * pl.pa(i);
    t.q_h4[i] = pl.q(i) * h4;
    t.rb_part[i] = -2.0 * r(i) - 2.0 * r(i + 1) + pl.pa(i) * h2;
  }
}

// Forward elimination, positions 5 .. M, of N planes on the moduli k, with
// each plane's fixed terms. The coefficients of the two positions above are
// carried in locals, so that the chain from one position to the next does
// not go through memory, and the planes' chains, which are independent, are
// interleaved so that one plane's division overlaps the other's. Each
// plane's numbers are those of its own elimination.
template <int N>
void eliminate(const BeamPile& b, BeamPlane* planes, const PlaneTerms* terms) {
  const double h2 = b.h * b.h;
  const double h4 = h2 * h2;
  double ra2[N], rb2[N], rc2[N];  // position i - 2
  double ra1[N], rb1[N], rc1[N];  // position i - 1
  for (int c = 0; c < N; ++c) {
    const BeamPlane& pl = planes[c];
    ra2[c] = pl.ra(3);
    rb2[c] = pl.rb(3);
    rc2[c] = pl.rc(3);
    ra1[c] = pl.ra(4);
    rb1[c] = pl.rb(4);
    rc1[c] = pl.rc(4);
  }
  for (int i = 5; i <= b.m; ++i) {
#pragma GCC unroll 2
    for (int c = 0; c < N; ++c) {
      BeamPlane& pl = planes[c];
      const PlaneTerms& tm = terms[c];
      const SolverVector& r = pl.ei;
      // As written out: t = (RB(i-2) - 2) EI(i-1) - 2 EI(i) + P h^2,
      // den = Es h^4 + EI(i+1) + 4 EI(i) + EI(i-1) - 2 h^2 P + RB(i-1) t + RC(i-2) EI(i-1),
      // RB = f (-2 EI(i) - 2 EI(i+1) + P h^2 + t RC(i-1)), RA = f (t RA(i-1) - Q h^4 + EI(i-1) RA(i-2)),
      // summed from the left.
      const double t = (rb2[c] - 2.0) * r(i - 1) - tm.ei2[i] + tm.pa_h2[i];
      const double den =
          b.k(i) * h4 + r(i + 1) + tm.ei4[i] + r(i - 1) - tm.two_h2_pa[i] + rb1[c] * t + rc2[c] * r(i - 1);
      const double f = den == 0.0 ? 0.0 : -1.0 / den;
      const double rc = f * r(i + 1);
      const double rb = f * (tm.rb_part[i] + t * rc1[c]);
      const double ra = f * (t * ra1[c] - tm.q_h4[i] + r(i - 1) * ra2[c]);
      pl.ra(i) = ra;
      pl.rb(i) = rb;
      pl.rc(i) = rc;
      ra2[c] = ra1[c];
      rb2[c] = rb1[c];
      rc2[c] = rc1[c];
      ra1[c] = ra;
      rb1[c] = rb;
      rc1[c] = rc;
    }
  }
}

// The free tip: the two fictitious tip nodes of a plane from zero moment and
// zero shear (with the axial-force term).
void tip_deflections(const BeamPile& b, BeamPlane& c) {
  const int m = b.m;
  const double e = c.ei(m);
  const double z = (c.pa(m) * b.h * b.h - 2.0 * e) / e;
  const double a0 = c.ra(m) * (c.rb(m - 1) - 2.0) + c.ra(m - 1);
  const double a1 = (c.rc(m - 1) + 1.0) + c.rb(m) * (c.rb(m - 1) - 2.0);
  const double a2 = (c.rb(m - 1) - 2.0) * c.rc(m);
  const double bz = c.rb(m - 2) + z;
  const double b0 = (c.rb(m - 1) * c.ra(m) + c.ra(m - 1)) * bz + c.ra(m - 2) + c.ra(m) * c.rc(m - 2);
  const double b1 = (c.rb(m - 1) * c.rb(m) + c.rc(m - 1)) * bz - z + c.rb(m) * c.rc(m - 2);
  const double b2 = (bz * c.rb(m - 1) + c.rc(m - 2)) * c.rc(m) - 1.0;
  const double det = b2 * a1 - b1 * a2;
  double u = 0.0;
  double w = 0.0;
  if (det != 0.0) {
    u = (a2 * b0 - b2 * a0) / det;
    w = (b1 * a0 - a1 * b0) / det;
  }
  c.y(m + 1) = u;
  c.y(m + 2) = w;
  c.y(m + 3) = 0.0;
}

// Back substitution of N planes from their tip nodes to the head, interleaved
// as the elimination is. Along the real nodes it also leaves, for the next
// p-y step, the deflection relative to the soil movement in b.defl (the
// vector difference in two planes; node-numbered, or by grid position for
// user curves), and tells whether no real node's deflection changed by `tol`
// from the solution it replaces. Both are work on numbers at hand, which
// overlaps the chain from one position to the next.
template <int N>
bool back_substitute(BeamPile& b, BeamPlane* planes, double tol) {
  const int m = b.m;
  const int shift = b.user_curves ? 0 : 3;
  double y1[N], y2[N];  // Y(i + 1), Y(i + 2)
  for (int c = 0; c < N; ++c) {
    tip_deflections(b, planes[c]);
    y1[c] = planes[c].y(m + 1);
    y2[c] = planes[c].y(m + 2);
  }
  bool same = true;
  for (int i = m; i >= 4; --i) {
    double sum = 0.0;
    double d = 0.0;
#pragma GCC unroll 2
    for (int c = 0; c < N; ++c) {
      BeamPlane& pl = planes[c];
      const double yi = pl.ra(i) + pl.rb(i) * y1[c] + pl.rc(i) * y2[c];
      same = same & (std::fabs(pl.y(i) - yi) < tol);
      pl.y(i) = yi;
      y2[c] = y1[c];
      y1[c] = yi;
      d = yi - pl.move(i - 3);
      sum += d * d;
    }
    b.defl(i - shift) = N == 1 ? d : std::sqrt(sum);
  }
  for (int i = 3; i >= 1; --i) {
#pragma GCC unroll 2
    for (int c = 0; c < N; ++c) {
      BeamPlane& pl = planes[c];
      const double yi = pl.ra(i) + pl.rb(i) * y1[c] + pl.rc(i) * y2[c];
      pl.y(i) = yi;
      y2[c] = y1[c];
      y1[c] = yi;
    }
  }
  return same;
}

// One solution of N planes on the current moduli and rigidities (see
// back_substitute for what it leaves besides the deflections and returns).
template <int N>
bool solve_planes(BeamPile& b, BeamPlane* planes, const PlaneTerms* terms, double tol) {
  eliminate<N>(b, planes, terms);
  return back_substitute<N>(b, planes, tol);
}

// New secant moduli at the relative deflections the last back substitution
// left in b.defl. The p-y response is asked at the deflection relative to the
// soil movement (the vector difference in two planes), with no movement of its
// own, so that a movement of either sign and any direction is measured the
// same way; the movement load Es times the movement joins Q in each plane.
void update_moduli(BeamPile& b, BeamPlane* planes, int count, int& status) {
  const PyNodeArray& none = b.no_move;
  if (b.user_curves) {
    PY_USER_CURVES_PILE(b.p, b.defl, b.es, none, none, b.move_force, b.reactions);
    for (int i = 4; i <= b.m; ++i) b.k(i) = b.es(i);
  } else {
    PY_SOIL_RESPONSE(b.s, status, b.p, b.p, b.defl, b.es, none, none, b.move_force, b.reactions, b.curves);
    if (status != 0) return;
    for (int j = 1; j <= b.n + 1; ++j) b.k(j + 3) = b.es(j);
  }
  if (!b.moving) return;
  for (int c = 0; c < count; ++c)
    for (int j = 1; j <= b.n + 1; ++j) planes[c].q(j + 3) = planes[c].dl(j) + b.k(j + 3) * planes[c].move(j);
}

}  // namespace

void beam_setup(BeamPile& b, BeamPlane* planes, const BendingAxis* axes, int count, double axial_force,
                const SolverVector& axial_forces, LlpStart* start) {
  // The pile and the planes come zeroed from their construction (every
  // solve makes its own); zeroing them here again cost a tenth of a 2-D
  // solve's set-up.
  const int p = b.p;
  if (b.moving) {
    BUILD_SOIL_MOVE_TABLE(p);
    CLEAR_NODE_ARRAY(p, b.reactions);
    NODE_SOIL_MOVE_Y(p, planes[0].move);
    if (count > 1) NODE_SOIL_MOVE_Z(p, planes[1].move);
  }
  if (DIST_LOAD_NODES.DL_FLAG(p) != 0) {
    NODE_DIST_LOAD_Y(b.s, p, planes[0].dl);
    if (count > 1) NODE_DIST_LOAD_Z(b.s, p, planes[1].dl);
  }
  if (start != nullptr && start->rigidity_filled) {
    for (int c = 0; c < count; ++c) planes[c].ei = start->rigidity[c];
  } else {
    // The rigidities of every plane in one walk down the sections; the
    // fictitious nodes take the rigidity of the nearest real node.
    SolverVector x;
    for (int i = 3; i <= b.n + 6; ++i) x(i) = PILE_NODE_GEOMETRY.NODE_DISTANCE(std::clamp(i - 3, 1, b.n + 1), p);
    double* eiz = nullptr;
    double* eiy = nullptr;
    for (int c = 0; c < count; ++c) (axes[c] == BendingAxis::about_z ? eiz : eiy) = &planes[c].ei(3);
    SECTION_EI_ALONG(p, b.s, &x(3), b.n + 4, eiz, eiy);
    if (start != nullptr) {
      for (int c = 0; c < count; ++c) start->rigidity[c] = planes[c].ei;
      start->rigidity_filled = true;
    }
  }
  for (int c = 0; c < count; ++c) {
    BeamPlane& pl = planes[c];
    for (int j = 1; j <= b.n + 1; ++j) pl.q(j + 3) = pl.dl(j);
    for (int i = 3; i <= b.n + 6; ++i) pl.pa(i) = axial_force;
    if (b.axial_variation) {
      pl.pa(3) = axial_forces(4);
      for (int i = 4; i <= b.n + 6; ++i) pl.pa(i) = axial_forces(std::min(i, b.n + 4));
    }
    if (GENERAL_OPTIONS.MC_SET_COUNT > 0) update_rigidity(b, pl, axes[c], axial_force);
  }
}

void beam_head_condition(BeamPlane& c, int code, double disp, double head_slope, double spring, double h) {
  c.ra(4) = disp;
  c.rb(4) = 0.0;
  c.rc(4) = 0.0;
  c.rb(3) = 0.0;
  if (code == 1) {  // zero moment: Y(3) - 2 Y(4) + Y(5) = 0
    c.ra(3) = 2.0 * disp;
    c.rc(3) = -1.0;
  } else if (code == 2) {  // imposed slope: (Y(5) - Y(3)) / (2h) = head_slope
    c.ra(3) = -2.0 * h * head_slope;
    c.rc(3) = 1.0;
  } else {  // E4 (Y(3) - 2 Y(4) + Y(5)) / h^2 = S ((Y(5) - Y(3)) / (2h) - head_slope)
    const double e4 = c.ei(4);
    const double den = 2.0 * e4 + h * spring;
    c.ra(3) = (4.0 * disp * e4 - 2.0 * head_slope * h * h * spring) / den;
    c.rc(3) = (h * spring - 2.0 * e4) / den;
  }
}

bool beam_iterate(BeamPile& b, BeamPlane* planes, const BendingAxis* axes, int count, double axial_force, int& status) {
  const CaseControl& cc = CASE_CONTROL;
  const bool mc = GENERAL_OPTIONS.MC_SET_COUNT > 0;
  const bool ei_before = cc.EI_PREVIOUS_ITERATION_SWITCH == 1;
  const double tol = cc.PILE_TOLERANCE * SOLUTION_CONTROL.TOLERANCE_FACTOR;
  // The fixed terms, formed again before each solution where the rigidity
  // follows the curvature or the load follows the moduli (soil movement).
  PlaneTerms terms[2];
  const bool terms_change = mc || b.moving;
  for (int it = 1;; ++it) {
    if (mc && ei_before)
      for (int c = 0; c < count; ++c) update_rigidity(b, planes[c], axes[c], axial_force);
    if (it == 1 || terms_change)
      for (int c = 0; c < count; ++c) form_terms(b, planes[c], terms[c]);
    const bool same = count == 2 ? solve_planes<2>(b, planes, terms, tol) : solve_planes<1>(b, planes, terms, tol);
    if (mc && !ei_before)
      for (int c = 0; c < count; ++c) update_rigidity(b, planes[c], axes[c], axial_force);
    if (it > 1 && same) return true;
    if (it + 1 > cc.PILE_MAX_ITERATIONS) {
      write_no_closure_warning(b.p);
      SOLUTION_CONTROL.raise_group_status(1);
      return false;
    }
    update_moduli(b, planes, count, status);
    if (status != 0) return false;
  }
}

namespace {

// -EI y'' at grid position i.
double moment_at(const BeamPlane& c, int i, double h) {
  return -c.ei(i) * (c.y(i - 1) - 2.0 * c.y(i) + c.y(i + 1)) / (h * h);
}

}  // namespace

BeamHead beam_head(const BeamPile& b, const BeamPlane& c) {
  // The head shear: the soil reaction less the lateral load, both with the
  // trapezoidal weights (half at the head and the tip), so that a pile moving
  // with the soil carries none.
  const int m = b.m;
  const double h = b.h;
  double v = 0.0;
  for (int i = 4; i <= m; ++i) {
    const double w = (i == 4 || i == m) ? 0.5 : 1.0;
    v += w * (b.k(i) * c.y(i) - c.q(i)) * h;
  }
  return {v, moment_at(c, 4, h)};
}

void beam_profiles(const BeamPile& b, BeamPlane& c) {
  const int m = b.m;
  const double h = b.h;
  for (int i = 4; i <= m + 1; ++i) {
    c.slope(i) = (c.y(i + 1) - c.y(i - 1)) / (2.0 * h);
    c.moment(i) = moment_at(c, i, h);
  }
  c.moment(2) = 0.0;
  c.moment(m + 2) = 0.0;
  c.shear(4) = c.pa(4) * c.slope(4) - (c.moment(5) - c.moment(4)) / h;
  for (int i = 5; i <= m; ++i) c.shear(i) = c.pa(i) * c.slope(i) - (c.moment(i + 1) - c.moment(i - 1)) / (2.0 * h);
  for (int i = 4; i <= m; ++i) c.reaction(i) = b.k(i) * (c.y(i) - c.move(i - 3));
}

void write_no_closure_warning(int p) {
  for (int unit : {RESULTS_FILE, RUNTIME_FILE})
    PILE_MESSAGES.write(
        unit, "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)",
        {CASE_CONTROL.PILE_MAX_ITERATIONS, p});
}

NodeSection node_section(const BeamPile& b, int j) {
  const double x = PILE_NODE_GEOMETRY.NODE_DISTANCE(j, b.p);
  NodeSection s;
  s.diam = SECTION_DIAM_AT_DEPTH(b.p, b.s, x);
  s.iz = SECTION_IZ_AT_DEPTH(b.p, b.s, x);
  s.iy = SECTION_IY_AT_DEPTH(b.p, b.s, x);
  s.area = SECTION_AREA_AT_DEPTH(b.p, b.s, x);
  s.mn = SECTION_MN_AT_DEPTH(b.p, b.s, x);
  s.vn = SECTION_VN_AT_DEPTH(b.p, b.s, x);
  return s;
}

double capacity_ratio(double demand, double capacity, double factor) {
  if (!(capacity > sp(1.0e-14f)) || factor == 0.0) return 0.0;
  return std::fabs(demand) / capacity / factor;
}

double stress_term(double value, double divisor) { return divisor == 0.0 ? 0.0 : std::fabs(value) / divisor; }

}  // namespace torva
