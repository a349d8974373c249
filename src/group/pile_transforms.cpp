#include "group/pile_transforms.h"

#include <cmath>

#include "axial/axial_head_force.h"
#include "axial/torsion_head_moment.h"
#include "lateral/llp_solver.h"
#include "lateral/pile_nodes.h"
#include "model/pile_tables.h"

namespace torva {

PileGeometry2D pile_geometry_2d(int i) {
  const double beta = PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(i);
  return PileGeometry2D{std::sin(beta), std::cos(beta), GROUP_HEAD_COORDS.GROUP_HEAD_X(i),
                        GROUP_HEAD_COORDS.GROUP_HEAD_Y(i)};
}

void cap_to_pile_head_2d(const PileGeometry2D& g, const Vec3& cap, Vec3& local) {
  const double v = cap(1), h = cap(2), t = cap(3);
  local(1) = g.c * v + g.s * h + (g.x * g.s - g.y * g.c) * t;
  local(2) = -g.s * v + g.c * h + (g.x * g.c + g.y * g.s) * t;
  local(3) = t;
}

void pile_head_to_cap_2d(const PileGeometry2D& g, double axial, double shear, double moment, Vec3& cap) {
  cap(1) = g.c * axial - g.s * shear;
  cap(2) = g.s * axial + g.c * shear;
  cap(3) = (g.x * g.s - g.y * g.c) * axial + (g.x * g.c + g.y * g.s) * shear + moment;
}

void BUILD_PILE_TRANSFORMS_2D(int i, Mat3& r1, Mat3& r2, Mat3& r3, Mat3& r4) {
  const PileGeometry2D g = pile_geometry_2d(i);
  r1.clear();
  r2.clear();
  r3.clear();
  r4.clear();
  for (int k = 1; k <= 3; ++k) r1(k, k) = r3(k, k) = 1.0;
  r1(3, 1) = -g.y;
  r1(3, 2) = g.x;
  r3(1, 3) = -g.y;
  r3(2, 3) = g.x;
  r2(1, 1) = g.c;
  r2(1, 2) = -g.s;
  r2(2, 1) = g.s;
  r2(2, 2) = g.c;
  r2(3, 3) = 1.0;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) r4(a, b) = r2(b, a);
}

void BUILD_PILE_TRANSFORMS_3D(int i, Mat6& force_to_origin, Mat6& disp_to_head, Mat6& to_cap, Mat6& to_pile) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const double x = t.GROUP_X(i), y = t.GROUP_Y(i), z = t.GROUP_Z(i);
  const double sa = std::sin(t.GROUP_ALPHA(i)), ca = std::cos(t.GROUP_ALPHA(i));
  const double sb = std::sin(t.GROUP_BETA(i)), cb = std::cos(t.GROUP_BETA(i));
  const double st = std::sin(t.GROUP_THETA(i)), ct = std::cos(t.GROUP_THETA(i));
  force_to_origin.clear();
  disp_to_head.clear();
  to_cap.clear();
  to_pile.clear();

  // Q: the pile axes (columns) in cap axes.
  Mat3 q;
  q(1, 1) = sb;
  q(2, 1) = ca * cb;
  q(3, 1) = sa * cb;
  q(1, 2) = -cb * ct;
  q(2, 2) = -sa * st + ca * sb * ct;
  q(3, 2) = ca * st + sa * sb * ct;
  q(1, 3) = cb * st;
  q(2, 3) = -sa * ct - ca * sb * st;
  q(3, 3) = ca * ct - sa * sb * st;
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      to_cap(a, b) = to_cap(a + 3, b + 3) = q(a, b);
      to_pile(a, b) = to_pile(a + 3, b + 3) = q(b, a);
    }
  }

  // R: r × F = R F.
  Mat3 r;
  r(1, 2) = -z;
  r(1, 3) = y;
  r(2, 1) = z;
  r(2, 3) = -x;
  r(3, 1) = -y;
  r(3, 2) = x;
  for (int k = 1; k <= 6; ++k) force_to_origin(k, k) = 1.0;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) force_to_origin(a + 3, b) = r(a, b);
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) disp_to_head(a, b) = force_to_origin(b, a);
}

void PILE_HEAD_FORCES_3D(int i, Vec6& force, const Vec6& d, int& status) {
  force.clear();
  Mat6 force_to_origin, disp_to_head, to_cap, to_pile;
  BUILD_PILE_TRANSFORMS_3D(i, force_to_origin, disp_to_head, to_cap, to_pile);
  HeadSix p;
  MULTIPLY_MATRIX6(p, to_pile, d, 1);

  SolverVector axial_movement;
  SolverVector axial_force_profile;
  double axial = 0.0;
  AXIAL_HEAD_FORCE_3D(i, axial, p, axial_movement, axial_force_profile, status);
  axial *= PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(i);
  double torsion = 0.0;
  TORSION_HEAD_MOMENT(i, torsion, p);
  if (GROUP_HEAD_CONNECTION.CONNECTY(i) == 1 || GROUP_HEAD_CONNECTION.CONNECTZ(i) == 1) torsion = 0.0;
  SET_PILE_NODES_3D(i, status);
  double shear_y = 0.0, shear_z = 0.0, moment_y = 0.0, moment_z = 0.0;
  if (LATERAL_HEAD_MODEL_3D != nullptr)
    LATERAL_HEAD_MODEL_3D(i, p(2), -p(6), p(3), p(5), axial, torsion, shear_y, shear_z, moment_y, moment_z, status);
  else
    SOLVE_LLP_3D(i, p(2), -p(6), p(3), p(5), axial, torsion, shear_y, shear_z, moment_y, moment_z, status, p,
                 to_cap, axial_movement, axial_force_profile);
  if (status != 0) return;

  Vec6 f;
  f(1) = axial;
  f(2) = shear_y;
  f(3) = shear_z;
  f(4) = torsion;
  f(5) = -moment_z;
  f(6) = moment_y;
  MULTIPLY_MATRIX6(force, to_cap, f, 1);
  const double m = PILE_GROUP_TABLE.GROUP_PILE_COUNT(i);
  for (int k = 1; k <= 6; ++k) force(k) *= -m;
}

}  // namespace torva
