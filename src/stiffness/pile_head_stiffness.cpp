#include "stiffness/pile_head_stiffness.h"

#include <algorithm>

#include "core/pile_messages.h"
#include "model/files.h"
#include "model/node_geometry.h"
#include "model/pile_tables.h"
#include "model/result_records.h"
#include "model/section_lookup.h"

namespace torva {

namespace {

// The bending terms of one plane into the element matrix at k (leading
// dimension ld): lateral freedoms v_lo, v_up and rotations t_lo, t_up;
// `sign` -1 reverses every displacement-rotation coupling.
void bending_plane(double* k, int ld, int v_lo, int t_lo, int v_up, int t_up, double ei, double length, double p,
                   double sign) {
  const auto at = [&](int r, int c) -> double& { return k[(c - 1) * ld + (r - 1)]; };
  const auto both = [&](int r, int c, double v) { at(r, c) = at(c, r) = v; };
  const double b = ei / length;
  const double q = p / length;
  const double l2 = length * length;
  at(v_lo, v_lo) = at(v_up, v_up) = 12.0 * b / l2 - q;
  both(v_lo, v_up, -12.0 * b / l2 + q);
  const double lower = sign * (-6.0 * b / length + p / 10.0);
  both(v_lo, t_lo, lower);
  both(v_lo, t_up, lower);
  both(v_up, t_lo, -lower);
  both(v_up, t_up, -lower);
  at(t_lo, t_lo) = at(t_up, t_up) = 4.0 * b - 2.0 * p * length / 15.0;
  both(t_lo, t_up, 2.0 * b + p * length / 30.0);
}

// A bar term (axial or twist) of stiffness s between freedoms lo and up.
void bar(double* k, int ld, int lo, int up, double s) {
  k[(lo - 1) * ld + lo - 1] = k[(up - 1) * ld + up - 1] = s;
  k[(up - 1) * ld + lo - 1] = k[(lo - 1) * ld + up - 1] = -s;
}

// The head stiffness of the model with `nd` freedoms per node (3 or 6): the
// elements from the tip up, each with the carried matrix of the part below on
// its lower node and the springs of its nodes, condensed to its upper node.
template <int ND>
void condense_pile(const PileSpringModel& m, double* head) {
  constexpr int NE = 2 * ND;
  double carried[ND * ND] = {};
  // The lateral freedoms a nodal spring acts on: v, and w in 3-D.
  const int lateral[2] = {2, 3};
  const int planes = ND == 3 ? 1 : 2;
  for (int e = m.n; e >= 1; --e) {
    double k[NE * NE] = {};
    const double p = m.axial_terms == 1 ? m.axial_force : 0.0;
    const double eiz = (m.eiz(e) + m.eiz(e + 1)) * 0.5;
    if constexpr (ND == 3) {
      bar(k, NE, 1, 4, 1.0 / m.h);
      bending_plane(k, NE, 2, 3, 5, 6, eiz, m.h, p, 1.0);
    } else {
      const double eiy = (m.eiy(e) + m.eiy(e + 1)) * 0.5;
      bar(k, NE, 1, 7, 1.0 / m.h);
      bar(k, NE, 4, 10, 1.0 / m.h);
      bending_plane(k, NE, 2, 6, 8, 12, eiz, m.h, p, 1.0);
      bending_plane(k, NE, 3, 5, 9, 11, eiy, m.h, p, -1.0);
    }
    for (int c = 0; c < ND; ++c)
      for (int r = 0; r < ND; ++r) k[c * NE + r] += carried[c * ND + r];
    for (int pl = 0; pl < planes; ++pl) {
      const int lo = lateral[pl] - 1;
      const int up = ND + lateral[pl] - 1;
      if (e == m.n) k[lo * NE + lo] += m.springs(m.n + 1);
      k[up * NE + up] += m.springs(e);
    }
    int singular = 0;
    CONDENSE_STIFFNESS(k, NE, carried, ND, NE, ND, singular);
  }
  for (int i = 0; i < ND * ND; ++i) head[i] = carried[i];
}

// The head's own axial (and torsional) spring in place of the beam's, with
// the axial row and column uncoupled; then the head connections.
template <int ND>
void finish_head(const PileSpringModel& m, double* k) {
  const auto uncouple = [&](int f, double s) {
    for (int j = 1; j <= ND; ++j) k[(j - 1) * ND + f - 1] = k[(f - 1) * ND + j - 1] = 0.0;
    k[(f - 1) * ND + f - 1] = s;
  };
  uncouple(1, m.axial_spring);
  if constexpr (ND == 3) {
    apply_head_connection(k, ND, 2, 3, m.connect_y, m.spring_z);
  } else {
    uncouple(4, m.torsion_spring);
    apply_head_connection(k, ND, 2, 6, m.connect_y, m.spring_z);
    apply_head_connection(k, ND, 3, 5, m.connect_z, m.spring_y);
  }
}

// The model of pile group g with `planes` bending planes.
void gather_model(int g, int axial_terms, bool three_d, PileSpringModel& m) {
  const int set = PILE_GROUP_TABLE.GROUP_PROP(g);
  const EqvStiffnessStored& s = EQV_STIFFNESS_STORED;
  m.n = std::clamp(PILE_PROPERTY_SETS.NUM_INCREMENTS(set), 0, SOLVER_GRID_SLOTS - 7);
  m.h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(set);
  m.axial_force = s.AXIAL_FORCE(g);
  m.axial_terms = axial_terms;
  m.axial_spring = s.AXIAL_SPRING(g);
  m.torsion_spring = three_d ? s.TORSION_SPRING(g) : 0.0;
  // A node takes the rigidity one node above it (the head and the node below
  // it both the head's): the rigidities in one walk down the pile.
  SolverVector x;
  for (int k = 1; k <= m.n + 1; ++k) {
    m.springs(k) = s.SPRING(k, g);
    x(k) = PILE_NODE_GEOMETRY.NODE_DISTANCE(std::max(k - 1, 1), g);
  }
  SECTION_EI_ALONG(g, set, &x(1), m.n + 1, &m.eiz(1), three_d ? &m.eiy(1) : nullptr);
  m.connect_y = GROUP_HEAD_CONNECTION.CONNECTY(g);
  m.spring_z = PILE_GROUP_TABLE.GROUP_SPRING_Z(g);
  m.connect_z = three_d ? GROUP_HEAD_CONNECTION.CONNECTZ(g) : 0;
  m.spring_y = PILE_GROUP_TABLE.GROUP_SPRING_Y(g);
}

// The trace of the model: the group and its nodes, its head springs, and its
// nodal springs from the head down.
void trace_model(int g, const PileSpringModel& m, bool three_d) {
  const int u = STIFFNESS_DEBUG_FILE;
  PILE_MESSAGES.write(u, "(5X,'PILE=',I5,5X,'NNODES=',I5)", {g, m.n + 1});
  if (three_d)
    PILE_MESSAGES.write_list(u, {m.axial_spring, m.torsion_spring});
  else
    PILE_MESSAGES.write_list(u, {m.axial_spring});
  for (int k = 1; k <= m.n + 1; ++k) PILE_MESSAGES.write_list(u, {m.springs(k)});
}

}  // namespace

void BEAM_COLUMN_STIFFNESS_2D(double ei, double ea, double length, double p, int axial_terms, Mat6& k) {
  k.clear();
  bar(&k(1, 1), 6, 1, 4, ea / length);
  bending_plane(&k(1, 1), 6, 2, 3, 5, 6, ei, length, axial_terms == 1 ? p : 0.0, 1.0);
}

void BEAM_COLUMN_STIFFNESS_3D(double eiz, double eiy, double ea, double gj, double length, double p, int axial_terms,
                              Mat12& k) {
  k.clear();
  const double q = axial_terms == 1 ? p : 0.0;
  bar(&k(1, 1), 12, 1, 7, ea / length);
  bar(&k(1, 1), 12, 4, 10, gj / length);
  bending_plane(&k(1, 1), 12, 2, 6, 8, 12, eiz, length, q, 1.0);
  bending_plane(&k(1, 1), 12, 3, 5, 9, 11, eiy, length, q, -1.0);
}

void CONDENSE_STIFFNESS(double* k, int lda, double* kc, int ldc, int n, int m, int& singular) {
  const auto a = [&](int r, int c) -> double& { return k[(c - 1) * lda + (r - 1)]; };
  for (int c = 0; c < m; ++c)
    for (int r = 0; r < m; ++r) kc[c * ldc + r] = 0.0;
  singular = 0;
  for (int i = 1; i <= n - m; ++i) {
    if (a(i, i) == 0.0) {
      singular = 1;
      return;
    }
    for (int r = i + 1; r <= n; ++r) {
      const double f = a(r, i) / a(i, i);
      if (f == 0.0) continue;
      for (int c = i; c <= n; ++c) a(r, c) -= f * a(i, c);
    }
  }
  for (int c = 1; c <= m; ++c)
    for (int r = 1; r <= m; ++r) kc[(c - 1) * ldc + (r - 1)] = a(n - m + r, n - m + c);
}

void apply_head_connection(double* k, int ld, int v, int t, int code, double spring) {
  const auto a = [&](int r, int c) -> double& { return k[(c - 1) * ld + (r - 1)]; };
  if (code == 1 || (code == 3 && spring == 0.0)) {
    if (a(t, t) != 0.0) a(v, v) -= a(v, t) * a(t, v) / a(t, t);
    for (int j = 1; j <= ld; ++j) a(t, j) = a(j, t) = 0.0;
    return;
  }
  if (code != 3) return;
  // A rotational spring in series with the pile's rotation stiffness.
  const double c = a(t, t) / spring + 1.0;
  a(v, v) -= a(v, t) * a(t, v) / (c * spring);
  a(v, t) /= c;
  a(t, v) /= c;
  a(t, t) /= c;
}

void pile_head_stiffness_2d(const PileSpringModel& m, Mat3& k) {
  k.clear();
  condense_pile<3>(m, &k(1, 1));
  finish_head<3>(m, &k(1, 1));
}

void pile_head_stiffness_3d(const PileSpringModel& m, Mat6& k) {
  k.clear();
  condense_pile<6>(m, &k(1, 1));
  finish_head<6>(m, &k(1, 1));
}

void PILE_EQV_STIFFNESS_2D(int g, int axial_terms, Mat3& k) {
  PileSpringModel m;
  gather_model(g, axial_terms, false, m);
  trace_model(g, m, false);
  pile_head_stiffness_2d(m, k);
}

void PILE_EQV_STIFFNESS_3D(int g, int axial_terms, Mat6& k) {
  PileSpringModel m;
  gather_model(g, axial_terms, true, m);
  trace_model(g, m, true);
  pile_head_stiffness_3d(m, k);
}

}  // namespace torva
