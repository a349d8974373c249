#include "lateral/llp_beam.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Hands put(i, 2 EI, 4 EI, P h^2, 2 h^2 P, Q h^4, RB part) the terms of
// position i, 5 .. M: the one place their expressions are written.
template <class Put>
[[gnu::always_inline]] inline void each_term(const BeamPile& b, const BeamPlane& pl, Put&& put) {
  const double h2 = b.h * b.h;
  const double h4 = h2 * h2;
  const SolverVector& r = pl.ei;
  for (int i = 5; i <= b.m; ++i)
    put(i, 2.0 * r(i), 4.0 * r(i), pl.pa(i) * h2, 2.0 * h2 * pl.pa(i), pl.q(i) * h4,
        -2.0 * r(i) - 2.0 * r(i + 1) + pl.pa(i) * h2);
}

void form_terms(const BeamPile& b, const BeamPlane& pl, PlaneTerms& t) {
  each_term(b, pl, [&t](int i, double ei2, double ei4, double pa_h2, double two_h2_pa, double q_h4, double rb_part) {
    t.ei2[i] = ei2;
    t.ei4[i] = ei4;
    t.pa_h2[i] = pa_h2;
    t.two_h2_pa[i] = two_h2_pa;
    t.q_h4[i] = q_h4;
    t.rb_part[i] = rb_part;
  });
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

#if defined(__SSE2__)

// One solution of two planes laid out for the solutions side by side: row i
// holds the numbers of grid position i, plane y in lane 0 and plane z in
// lane 1, so that one packed operation does for both planes what the scalar
// elimination does for each. Filled for positions 1 .. M + 3 as used.
struct PairRows {
  alignas(16) double ei[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double ei2[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double ei4[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double pa_h2[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double two_h2_pa[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double q_h4[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double rb_part[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double ra[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double rb[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double rc[SOLVER_GRID_SLOTS + 1][2];
  alignas(16) double y[SOLVER_GRID_SLOTS + 1][2];
};

// The rows of a solution from its planes: the fixed terms (form_terms), the
// rigidities, the head rows of the elimination and the deflections the first
// solution is compared with.
void form_pair_rows(const BeamPile& b, const BeamPlane* planes, PairRows& w) {
  for (int c = 0; c < 2; ++c) {
    const BeamPlane& pl = planes[c];
    each_term(b, pl, [&w, c](int i, double ei2, double ei4, double pa_h2, double two_h2_pa, double q_h4,
                             double rb_part) {
      w.ei2[i][c] = ei2;
      w.ei4[i][c] = ei4;
      w.pa_h2[i][c] = pa_h2;
      w.two_h2_pa[i][c] = two_h2_pa;
      w.q_h4[i][c] = q_h4;
      w.rb_part[i][c] = rb_part;
    });
    for (int i = 4; i <= b.m + 1; ++i) w.ei[i][c] = pl.ei(i);
    for (int i = 1; i <= 4; ++i) {
      w.ra[i][c] = pl.ra(i);
      w.rb[i][c] = pl.rb(i);
      w.rc[i][c] = pl.rc(i);
    }
    for (int i = 1; i <= b.m + 3; ++i) w.y[i][c] = pl.y(i);
  }
}

// Forward elimination of two solutions at once (each as eliminate<2>): one
// packed chain per solution, the two chains interleaved, so that the
// division of one overlaps the other's. Every lane takes the operations of
// the scalar elimination in its order, so every coefficient keeps its bits.
void eliminate_pair(const BeamPile* b, PairRows* w) {
  const __m128d two = _mm_set1_pd(2.0);
  const __m128d minus_one = _mm_set1_pd(-1.0);
  const __m128d zero = _mm_setzero_pd();
  double h4[2];
  const double* k[2];
  __m128d ra2[2], rb2[2], rc2[2], ra1[2], rb1[2], rc1[2];
  for (int s = 0; s < 2; ++s) {
    const double h2 = b[s].h * b[s].h;
    h4[s] = h2 * h2;
    k[s] = &b[s].k(1);  // k[s][i - 1] is grid position i
    ra2[s] = _mm_load_pd(w[s].ra[3]);
    rb2[s] = _mm_load_pd(w[s].rb[3]);
    rc2[s] = _mm_load_pd(w[s].rc[3]);
    ra1[s] = _mm_load_pd(w[s].ra[4]);
    rb1[s] = _mm_load_pd(w[s].rb[4]);
    rc1[s] = _mm_load_pd(w[s].rc[4]);
  }
  const int m = b[0].m;
  for (int i = 5; i <= m; ++i) {
#pragma GCC unroll 2
    for (int s = 0; s < 2; ++s) {
      PairRows& q = w[s];
      const __m128d rm = _mm_load_pd(q.ei[i - 1]);
      const __m128d rp = _mm_load_pd(q.ei[i + 1]);
      // t = (RB(i-2) - 2) EI(i-1) - 2 EI(i) + P h^2
      const __m128d t = _mm_add_pd(_mm_sub_pd(_mm_mul_pd(_mm_sub_pd(rb2[s], two), rm), _mm_load_pd(q.ei2[i])),
                                   _mm_load_pd(q.pa_h2[i]));
      // den = Es h^4 + EI(i+1) + 4 EI(i) + EI(i-1) - 2 h^2 P + RB(i-1) t + RC(i-2) EI(i-1), from the left
      __m128d den = _mm_add_pd(_mm_set1_pd(k[s][i - 1] * h4[s]), rp);
      den = _mm_add_pd(den, _mm_load_pd(q.ei4[i]));
      den = _mm_add_pd(den, rm);
      den = _mm_sub_pd(den, _mm_load_pd(q.two_h2_pa[i]));
      den = _mm_add_pd(den, _mm_mul_pd(rb1[s], t));
      den = _mm_add_pd(den, _mm_mul_pd(rc2[s], rm));
      // f = -1 / den, and 0 where den is 0
      const __m128d f = _mm_andnot_pd(_mm_cmpeq_pd(den, zero), _mm_div_pd(minus_one, den));
      const __m128d rc = _mm_mul_pd(f, rp);
      const __m128d rb = _mm_mul_pd(f, _mm_add_pd(_mm_load_pd(q.rb_part[i]), _mm_mul_pd(t, rc1[s])));
      const __m128d ra = _mm_mul_pd(
          f, _mm_add_pd(_mm_sub_pd(_mm_mul_pd(t, ra1[s]), _mm_load_pd(q.q_h4[i])), _mm_mul_pd(rm, ra2[s])));
      _mm_store_pd(q.ra[i], ra);
      _mm_store_pd(q.rb[i], rb);
      _mm_store_pd(q.rc[i], rc);
      ra2[s] = ra1[s];
      rb2[s] = rb1[s];
      rc2[s] = rc1[s];
      ra1[s] = ra;
      rb1[s] = rb;
      rc1[s] = rc;
    }
  }
}

// The tip nodes of the planes of solution w (tip_deflections on the last
// three rows of its coefficients).
void pair_tip(const BeamPile& b, BeamPlane* planes, PairRows& w) {
  const int m = b.m;
  for (int c = 0; c < 2; ++c) {
    BeamPlane& pl = planes[c];
    for (int i = m - 2; i <= m; ++i) {
      pl.ra(i) = w.ra[i][c];
      pl.rb(i) = w.rb[i][c];
      pl.rc(i) = w.rc[i][c];
    }
    tip_deflections(b, pl);
    for (int i = m + 1; i <= m + 3; ++i) w.y[i][c] = pl.y(i);
  }
}

// Back substitution of two solutions at once (each as back_substitute<2>,
// without soil movement: the relative deflection is the deflection). Leaves
// each solution's deflections in its rows and their resultants in b.defl,
// and tells each whether no real node's deflection changed by `tol`.
void back_substitute_pair(BeamPile* b, PairRows* w, double tol, bool* same) {
  const int m = b[0].m;
  const __m128d limit = _mm_set1_pd(tol);
  const __m128d sign = _mm_set1_pd(-0.0);
  __m128d y1[2], y2[2];
  __m128d all_same[2];
  double* defl[2];
  for (int s = 0; s < 2; ++s) {
    y1[s] = _mm_load_pd(w[s].y[m + 1]);
    y2[s] = _mm_load_pd(w[s].y[m + 2]);
    all_same[s] = _mm_castsi128_pd(_mm_set1_epi32(-1));
    defl[s] = &b[s].defl(1);  // defl[s][j - 1] is node j
  }
  for (int i = m; i >= 4; --i) {
#pragma GCC unroll 2
    for (int s = 0; s < 2; ++s) {
      PairRows& q = w[s];
      const __m128d yi = _mm_add_pd(_mm_add_pd(_mm_load_pd(q.ra[i]), _mm_mul_pd(_mm_load_pd(q.rb[i]), y1[s])),
                                    _mm_mul_pd(_mm_load_pd(q.rc[i]), y2[s]));
      const __m128d change = _mm_andnot_pd(sign, _mm_sub_pd(_mm_load_pd(q.y[i]), yi));
      all_same[s] = _mm_and_pd(all_same[s], _mm_cmplt_pd(change, limit));
      _mm_store_pd(q.y[i], yi);
      y2[s] = y1[s];
      y1[s] = yi;
      // The resultant: 0 + dy^2, then + dz^2.
      const __m128d sq = _mm_mul_pd(yi, yi);
      const __m128d sum = _mm_add_sd(sq, _mm_unpackhi_pd(sq, sq));
      _mm_store_sd(&defl[s][i - 4], _mm_sqrt_sd(sum, sum));
    }
  }
  for (int i = 3; i >= 1; --i) {
    for (int s = 0; s < 2; ++s) {
      PairRows& q = w[s];
      const __m128d yi = _mm_add_pd(_mm_add_pd(_mm_load_pd(q.ra[i]), _mm_mul_pd(_mm_load_pd(q.rb[i]), y1[s])),
                                    _mm_mul_pd(_mm_load_pd(q.rc[i]), y2[s]));
      _mm_store_pd(q.y[i], yi);
      y2[s] = y1[s];
      y1[s] = yi;
    }
  }
  for (int s = 0; s < 2; ++s) same[s] = _mm_movemask_pd(all_same[s]) == 3;
}

#endif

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

bool beam_iterate_pair(BeamPile* b, BeamPlane (*planes)[2], int* status, bool* closed) {
#if defined(__SSE2__)
  if (b[0].m != b[1].m || b[0].moving || b[1].moving || b[0].user_curves || b[1].user_curves ||
      GENERAL_OPTIONS.MC_SET_COUNT > 0)
    return false;
  const CaseControl& cc = CASE_CONTROL;
  const double tol = cc.PILE_TOLERANCE * SOLUTION_CONTROL.TOLERANCE_FACTOR;
  // The fixed terms are formed once: nothing but the moduli changes here.
  PairRows w[2];
  for (int s = 0; s < 2; ++s) form_pair_rows(b[s], planes[s], w[s]);
  // A solution that has closed (or run out of iterations) keeps its planes;
  // its lanes go on through the solutions of the other, on moduli that no
  // longer change, and are not read again.
  bool running[2] = {true, true};
  for (int it = 1; running[0] || running[1]; ++it) {
    eliminate_pair(b, w);
    for (int s = 0; s < 2; ++s)
      if (running[s]) pair_tip(b[s], planes[s], w[s]);
    bool same[2];
    back_substitute_pair(b, w, tol, same);
    for (int s = 0; s < 2; ++s) {
      if (!running[s]) continue;
      const bool done = it > 1 && same[s];
      if (done || it + 1 > cc.PILE_MAX_ITERATIONS) {
        closed[s] = done;
        running[s] = false;
        for (int c = 0; c < 2; ++c)
          for (int i = 1; i <= b[s].m + 3; ++i) planes[s][c].y(i) = w[s].y[i][c];
        continue;
      }
      update_moduli(b[s], planes[s], 2, status[s]);
      // Kept curves never set the status; should they, the solution stops as it would alone.
      if (status[s] != 0) running[s] = false;
    }
  }
  return true;
#else
  (void)b;
  (void)planes;
  (void)status;
  (void)closed;
  return false;
#endif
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
