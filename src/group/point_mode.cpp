/*
 * Imposes loads or displacements at a cap point away from the origin by bordering the cap system
 * with one extra unknown per freedom. The same transfer terms fill the coupling rows, the
 * right-hand side and the converged point displacement, so the three stay consistent. The flags
 * choose per freedom between an active constraint and an inert row. The stiffness limit changes K
 * in place and affects the system only if applied before the build, which copies K. The templates
 * serve 2-D with n = 3 and 3-D with n = 6; no state is kept between calls.
 */
#include "group/point_mode.h"

#include <cmath>
#include <vector>

#include "model/case_control.h"
#include "model/input_model_loads.h"
#include "model/labels.h"

namespace torva {

namespace {

// One coefficient of the rigid transfer: component `dof` of the cap
// displacement enters the point's component with the factor `value`.
struct TransferTerm {
  int dof;
  double value;
};

// The terms of the point's component j (1..3 in 2-D, 1..6 in 3-D), the cap's
// own component first.
std::vector<TransferTerm> transfer_terms(const CapPoint2D& p, int j) {
  // A freedom appears at most once in a list: the system builder assigns the terms rather than
  // adding them, so a repeated one would be lost there but summed in at_point.
  if (j == 1) return {{1, 1.0}, {3, -p.y}};
  if (j == 2) return {{2, 1.0}, {3, p.x}};
  return {{3, 1.0}};
}

std::vector<TransferTerm> transfer_terms(const CapPoint3D& p, int j) {
  if (j == 1) return {{1, 1.0}, {5, p.z}, {6, -p.y}};
  if (j == 2) return {{2, 1.0}, {4, -p.z}, {6, p.x}};
  if (j == 3) return {{3, 1.0}, {4, p.y}, {5, -p.x}};
  return {{j, 1.0}};
}

// Each row caps its pairs by its own diagonal, so a pair ends within half the smaller of its two
// diagonals. With diagonals 100 and 40 and a coupling of -60, row 1 makes it -50 and row 2 makes
// it -20. A zero diagonal removes its couplings.
template <class Mat>
void limit_point_stiffness(Mat& k, int n) {
  for (int d = 1; d <= n; ++d) {
    const double limit = 0.5 * std::fabs(k(d, d));
    for (int c = 1; c <= n; ++c) {
      if (c == d) continue;
      if (std::fabs(k(d, c)) > limit) {
        // The divisor cannot be 0 here, as the magnitude exceeds a limit that is at least 0.
        const double v = (k(d, c) / std::fabs(k(d, c))) * limit;
        k(d, c) = v;
        k(c, d) = v;
      }
    }
  }
}

// a = [[K, C'], [C, D]] of order 2n.
template <class Big, class Small, class Point>
void build_point_system(Big& a, const Small& k, const Point& p, int n) {
  // Only nonzero coupling entries are written below, so the rest must start at 0.
  a.clear();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a(i, j) = k(i, j);
  for (int j = 1; j <= n; ++j) {
    const int r = n + j;
    // With the 0 that build_point_rhs puts in this row, the lone 1 makes the constraint force 0
    // and leaves the cap equations untouched.
    if (p.flag[j] != 0) {
      a(r, r) = 1.0;
      continue;
    }
    // Row and column are set together to keep the system symmetric. The diagonal of this row stays
    // 0, so the matrix is not positive definite.
    for (const TransferTerm& t : transfer_terms(p, j)) a(r, t.dof) = a(t.dof, r) = t.value;
  }
}

// Component j of the point's displacement under the cap displacement u.
template <class Vec, class Point>
double at_point(const Vec& u, const Point& p, int j) {
  double v = 0.0;
  for (const TransferTerm& t : transfer_terms(p, j)) v += t.value * u(t.dof);
  return v;
}

template <class Big, class Vec, class Point>
void build_point_rhs(Big& b, Big& t, const Vec& residual, const Vec& reaction, const Vec& prescribed,
                     const Vec& cap_disp, const Point& p, int n) {
  for (int j = 1; j <= n; ++j) {
    b(j) = residual(j);
    t(j) = reaction(j);
    b(n + j) = t(n + j) = 0.0;
    if (p.flag[j] == 0) {
      t(n + j) = prescribed(j);
      // The gap still to close, as the unknown is a displacement increment. For y = 2, cap
      // displacement (0.01, 0, 0.001) and a prescribed 0.010, the point is at 0.01 - 2 × 0.001 =
      // 0.008 and the entry is 0.002.
      b(n + j) = prescribed(j) - at_point(cap_disp, p, j);
    }
  }
}

// The point displacement, and the forces at the point: the prescribed ones
// (which also replace the cap's) or the cap's.
template <class Vec, class Point>
void transfer_forces(const Vec& cap_disp, Vec& cap_load, const Point& p, Vec& point_disp, Vec& point_load,
                     const Vec& prescribed_load, int n, int forces) {
  for (int j = 1; j <= n; ++j) point_disp(j) = at_point(cap_disp, p, j);
  // Covers the forces only; the callers form the moments, and the cap's own moments are not
  // overwritten.
  for (int j = 1; j <= forces; ++j) {
    if (p.flag[j] == 1) {
      point_load(j) = prescribed_load(j);
      cap_load(j) = prescribed_load(j);
    } else {
      point_load(j) = cap_load(j);
    }
  }
}

template <class Point>
void point_marks(const Point& p, int n, std::string& load_marks, std::string& disp_marks) {
  const std::string& blank = UNIT_LABELS.FREE_MARK;
  const std::string& star = UNIT_LABELS.PRESCRIBED_MARK;
  load_marks.clear();
  disp_marks.clear();
  for (int j = 1; j <= n; ++j) {
    load_marks += p.flag[j] != 0 ? star : blank;
    disp_marks += p.flag[j] != 0 ? blank : star;
  }
}

}  // namespace

bool case_defined_at_point(int kind) {
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  // The range test comes before the table lookup, so an index outside the table is never read.
  return kind == 0 && c >= 1 && c <= MAX_LOAD_CASES && LOAD_CASE_TABLE.POINT_CASE_FLAG(c) > 0;
}

CapPoint2D cap_point_2d(const PointCoords& coords, const CapFlags& flags) {
  CapPoint2D p;
  p.x = coords(1);
  p.y = coords(2);
  for (int j = 1; j <= 3; ++j) p.flag[j] = flags(j);
  return p;
}

CapPoint3D cap_point_3d(const PointCoords& coords, const CapFlags& flags) {
  CapPoint3D p;
  p.x = coords(1);
  p.y = coords(2);
  p.z = coords(3);
  for (int j = 1; j <= 6; ++j) p.flag[j] = flags(j);
  return p;
}

void LIMIT_POINT_STIFFNESS_2D(Mat3& k) { limit_point_stiffness(k, 3); }
void LIMIT_POINT_STIFFNESS_3D(Mat6& k) { limit_point_stiffness(k, 6); }

void BUILD_POINT_SYSTEM_2D(Mat6& a, const Mat3& k, const CapPoint2D& p) { build_point_system(a, k, p, 3); }
void BUILD_POINT_SYSTEM_3D(Mat12& a, const Mat6& k, const CapPoint3D& p) { build_point_system(a, k, p, 6); }

void BUILD_POINT_RHS_2D(Vec6& b, Vec6& t, const Vec3& residual, const Vec3& reaction, const Vec3& prescribed,
                        const Vec3& cap_disp, const CapPoint2D& p) {
  build_point_rhs(b, t, residual, reaction, prescribed, cap_disp, p, 3);
}

void BUILD_POINT_RHS_3D(Vec12& b, Vec12& t, const Vec6& residual, const Vec6& reaction, const Vec6& prescribed,
                        const Vec6& cap_disp, const CapPoint3D& p) {
  build_point_rhs(b, t, residual, reaction, prescribed, cap_disp, p, 6);
}

void TRANSFER_TO_POINT_2D(const Vec3& cap_disp, Vec3& cap_load, const CapPoint2D& p, Vec3& point_disp, Vec3& point_load,
                          const Vec3& prescribed_load, int& point_flag) {
  if (p.x == 0.0 && p.y == 0.0) {
    point_flag = 0;
    return;
  }
  point_flag = 1;
  // Copied first because transfer_forces may overwrite cap forces that the moment below needs as
  // they came in.
  const Vec3 entry = cap_load;
  transfer_forces(cap_disp, cap_load, p, point_disp, point_load, prescribed_load, 3, 2);
  // For x = 0, y = 2 and an entry load (10, 0, 5), a free moment is 5 - 0 + 2 × 10 = 25.
  point_load(3) = p.flag[3] == 1 ? prescribed_load(3) : entry(3) - p.x * entry(2) + p.y * entry(1);
}

void TRANSFER_TO_POINT_3D(const Vec6& cap_disp, Vec6& cap_load, const CapPoint3D& p, Vec6& point_disp, Vec6& point_load,
                          const Vec6& prescribed_load, int& point_flag) {
  if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0) {
    point_flag = 0;
    return;
  }
  point_flag = 1;
  const Vec6 e = cap_load;
  transfer_forces(cap_disp, cap_load, p, point_disp, point_load, prescribed_load, 6, 3);
  // Slot 0 is padding, so that moment j = 4..6 reads entry j - 3.
  const double about[4] = {0.0, e(4) - p.y * e(3) + p.z * e(2), e(5) - p.z * e(1) + p.x * e(3),
                           e(6) - p.x * e(2) + p.y * e(1)};
  for (int j = 4; j <= 6; ++j) point_load(j) = p.flag[j] == 1 ? prescribed_load(j) : about[j - 3];
}

void POINT_DOF_MARKS_2D(const CapPoint2D& p, std::string& load_marks, std::string& disp_marks) {
  point_marks(p, 3, load_marks, disp_marks);
}

void POINT_DOF_MARKS_3D(const CapPoint3D& p, std::string& load_marks, std::string& disp_marks) {
  point_marks(p, 6, load_marks, disp_marks);
}

}  // namespace torva
