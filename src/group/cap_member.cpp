#include "group/cap_member.h"

#include <cmath>

#include "core/unit_table.h"
#include "group/cap_passive.h"
#include "group/pile_transforms.h"
#include "lateral/pile_nodes.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/node_geometry.h"
#include "soil/py_response.h"
#include "soil/py_state.h"

namespace torva {

void PREPARE_CAP_MEMBER() {
  PileGroupTable& t = PILE_GROUP_TABLE;
  const int m = t.NPILES + 1;
  const int s = CAP_MEMBER_PROP_SET;
  const double length = PILE_CAP_DATA.CAP_THICKNESS;
  const double width = PILE_CAP_DATA.CAP_WIDTH;
  t.GROUP_PROP(m) = s;
  PilePropertySets& sets = PILE_PROPERTY_SETS;
  sets.NUM_INCREMENTS(s) = EMBEDDED_CAP_MEMBER.CAP_MEMBER_INCREMENTS;
  sets.NUM_SECTIONS(s) = 1;
  sets.PILE_TYPE(s) = 2;
  sets.PILE_LENGTH(s) = length;
  PileSectionTable& sec = PILE_SECTION_TABLE;
  sec.FROM(s, 1) = 0.0;
  sec.TO(s, 1) = length;
  sec.TOP(s, 1) = SectionEnd{};
  sec.TOP(s, 1).DIAM = width;
  sec.BOTTOM(s, 1) = sec.TOP(s, 1);
  sec.FROM(s, 2) = SENTINEL_DEPTH_FACTOR * length;
  sec.TO(s, 2) = SENTINEL_DEPTH_FACTOR * length;
  sec.TOP(s, 2) = SectionEnd{};
  sec.BOTTOM(s, 2) = SectionEnd{};
}

namespace {

// The movements y1, y2 of the member's nodes (n increments of h) for the top
// movement a2, t3, a3, t2 (SOLVE_CAP_MEMBER).
void member_nodes(double a2, double t3, double a3, double t2, int n, double h, PyNodeArray& y1, PyNodeArray& y2) {
  for (int j = 0; j <= n; ++j) {
    y1(j + 1) = a2 + j * h * t3;
    y2(j + 1) = a3 - j * h * t2;
  }
}

// The movements y1, y2 of the member's nodes and the secant moduli es of the
// p-y curves at their resultant.
void member_moduli(double a2, double t3, double a3, double t2, int n, double h, PyNodeArray& y1, PyNodeArray& y2,
                   PyNodeArray& es, int& status) {
  const int m = PILE_GROUP_TABLE.NPILES + 1;
  PyNodeArray y, move_y, move_z, move_force, reaction;
  member_nodes(a2, t3, a3, t2, n, h, y1, y2);
  for (int j = 0; j <= n; ++j) y(j + 1) = std::sqrt(y1(j + 1) * y1(j + 1) + y2(j + 1) * y2(j + 1));
  EMBEDDED_CAP_MEMBER_FLAG = 1;
  PY_SOIL_RESPONSE(CAP_MEMBER_PROP_SET, status, m, m, y, es, move_y, move_z, move_force, reaction);
  EMBEDDED_CAP_MEMBER_FLAG = 0;
}

// The soil's forces f1, f2 on the member and their moments m1, m2 about its
// top, for the node movements y1, y2 on springs of moduli es: trapezoidal
// weights, an end node's half-length acting h/4 inside the end. With `trace`,
// each node on the debug trace.
struct MemberResultants {
  double f1 = 0.0, f2 = 0.0, m1 = 0.0, m2 = 0.0;
};
MemberResultants member_resultants(const PyNodeArray& es, const PyNodeArray& y1, const PyNodeArray& y2, int n,
                                   double h, bool trace) {
  const int u = DEBUG_TRACE_FILE;
  MemberResultants r;
  for (int j = 0; j <= n; ++j) {
    const double w = (j == 0 || j == n) ? h * 0.5 : h;
    const double arm = j == 0 ? h * 0.25 : (j == n ? (n - 0.25) * h : j * h);
    const double p1 = es(j + 1) * y1(j + 1);
    const double p2 = es(j + 1) * y2(j + 1);
    if (trace) {
      UNIT_TABLE.write_list(u, {j + 4, es(j + 1), h});
      UNIT_TABLE.write_list(u, {"DISP  ", y1(j + 1), y2(j + 1)});
      UNIT_TABLE.write_list(u, {"RES   ", p1, p2});
      UNIT_TABLE.write_list(u, {"FORCE ", r.f1, r.f2});
      UNIT_TABLE.write_list(u, {"MOMENT", r.m1, r.m2});
    }
    r.f1 += w * p1;
    r.f2 += w * p2;
    r.m1 += w * p1 * arm;
    r.m2 -= w * p2 * arm;
  }
  return r;
}

// The force of the member's pile count on the cap at its top, in cap axes,
// from the outputs o1..o4 of the member solution.
void member_force_in_cap_axes(const Mat6& to_cap, double o1, double o2, double o3, double o4, Vec6& force) {
  const double count = PILE_GROUP_TABLE.GROUP_PILE_COUNT(PILE_GROUP_TABLE.NPILES + 1);
  Vec6 f;
  f(2) = count * o1;
  f(3) = count * o2;
  f(5) = count * o4;
  f(6) = count * o3;
  MULTIPLY_MATRIX6(force, to_cap, f, 1);
}

}  // namespace

void SOLVE_CAP_MEMBER(double a2, double t3, double a3, double t2, double& o1, double& o2, double& o3, double& o4,
                      int& status) {
  o1 = o2 = o3 = o4 = 0.0;
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(CAP_MEMBER_PROP_SET);
  const double h = PILE_PROPERTY_SETS.PILE_LENGTH(CAP_MEMBER_PROP_SET) / n;
  PyNodeArray y1, y2, es;
  member_moduli(a2, t3, a3, t2, n, h, y1, y2, es, status);
  if (status != 0) return;

  const int u = DEBUG_TRACE_FILE;
  UNIT_TABLE.write_list(u, {});
  UNIT_TABLE.write_list(u, {"REACTIONS CAP"});
  const MemberResultants r = member_resultants(es, y1, y2, n, h, true);
  UNIT_TABLE.write_list(u, {"FORCE ", r.f1, r.f2});
  UNIT_TABLE.write_list(u, {"MOMENT", r.m1, r.m2});
  o1 = -r.f1;
  o2 = -r.f2;
  o3 = -r.m1;
  o4 = -r.m2;
}

void CAP_MEMBER_FORCES(Vec6& force, const Vec6& top_disp, int& status) {
  force.clear();
  const int m = PILE_GROUP_TABLE.NPILES + 1;
  Mat6 force_to_origin, disp_to_head, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(m, force_to_origin, disp_to_head, to_cap, to_pile);
  Vec6 p;
  MULTIPLY_MATRIX6(p, to_pile, top_disp, 1);
  // The nodes from the member top down and the soil layer of each; a node
  // below the deepest layer ends the run (status 3).
  SET_PILE_NODES_3D(m, status);
  if (status != 0) return;
  double o1 = 0.0, o2 = 0.0, o3 = 0.0, o4 = 0.0;
  SOLVE_CAP_MEMBER(p(2), p(6), p(3), p(5), o1, o2, o3, o4, status);
  if (status != 0) return;
  member_force_in_cap_axes(to_cap, o1, o2, o3, o4, force);
}

void CAP_MEMBER_REACTION(Vec6& force, const Vec6& d, int& status) {
  force.clear();
  const int m = PILE_GROUP_TABLE.NPILES + 1;
  Mat6 force_to_origin, disp_to_head, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(m, force_to_origin, disp_to_head, to_cap, to_pile);
  Vec6 top, at_top;
  MULTIPLY_MATRIX6(top, disp_to_head, d, 1);
  CAP_MEMBER_FORCES(at_top, top, status);
  if (status != 0) return;
  MULTIPLY_MATRIX6(force, force_to_origin, at_top, 1);
}

void CAP_MEMBER_STIFFNESS(Mat6& k, const Vec6& d, int& status) {
  cap_force_tangent(k, d, sp(1.0e-7f), sp(1.0e-7f) * sp(1.0e-6f), CAP_MEMBER_REACTION, status);
}

void CAP_MEMBER_SECANT_STIFFNESS(Mat6& k, const Vec6& d, int& status) {
  k.clear();
  const int m = PILE_GROUP_TABLE.NPILES + 1;
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(CAP_MEMBER_PROP_SET);
  const double h = PILE_PROPERTY_SETS.PILE_LENGTH(CAP_MEMBER_PROP_SET) / n;
  Mat6 force_to_origin, disp_to_head, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(m, force_to_origin, disp_to_head, to_cap, to_pile);
  auto member_axes = [&](const Vec6& cap_disp) {
    Vec6 top, p;
    MULTIPLY_MATRIX6(top, disp_to_head, cap_disp, 1);
    MULTIPLY_MATRIX6(p, to_pile, top, 1);
    return p;
  };
  SET_PILE_NODES_3D(m, status);
  if (status != 0) return;

  // The secant moduli at the member's movement under d.
  const Vec6 p = member_axes(d);
  PyNodeArray y1, y2, es;
  member_moduli(p(2), p(6), p(3), p(5), n, h, y1, y2, es, status);
  if (status != 0) return;

  // With the moduli held, the member's force is linear in the cap's
  // displacement: column c is the force under the unit displacement e_c.
  for (int c = 1; c <= 6; ++c) {
    Vec6 e;
    e(c) = 1.0;
    const Vec6 q = member_axes(e);
    PyNodeArray q1, q2;
    member_nodes(q(2), q(6), q(3), q(5), n, h, q1, q2);
    const MemberResultants r = member_resultants(es, q1, q2, n, h, false);
    Vec6 at_top, at_origin;
    member_force_in_cap_axes(to_cap, -r.f1, -r.f2, -r.m1, -r.m2, at_top);
    MULTIPLY_MATRIX6(at_origin, force_to_origin, at_top, 1);
    for (int i = 1; i <= 6; ++i) k(i, c) = at_origin(i);
  }
}

}  // namespace torva
