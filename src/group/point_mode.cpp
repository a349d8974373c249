#include "group/point_mode.h"

#include <cmath>

#include "model/labels.h"

namespace torva {

void LIMIT_POINT_STIFFNESS_2D(Mat3& k) {
  for (int d = 1; d <= 3; ++d) {
    const double limit = 0.5 * std::fabs(k(d, d));
    for (int c = 1; c <= 3; ++c) {
      if (c == d) continue;
      if (std::fabs(k(d, c)) > limit) {
        const double v = (k(d, c) / std::fabs(k(d, c))) * limit;
        k(d, c) = v;
        k(c, d) = v;
      }
    }
  }
}

void BUILD_POINT_SYSTEM_2D(Mat6& a, const Mat3& k, const CapPoint2D& p) {
  a.clear();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a(i, j) = k(i, j);
  // Coefficients of the rigid transfer to the point: vertical v - y θ,
  // horizontal h + x θ, rotation θ.
  for (int j = 1; j <= 3; ++j) {
    const int r = 3 + j;
    if (p.flag[j] != 0) {
      a(r, r) = 1.0;
      continue;
    }
    a(r, j) = a(j, r) = 1.0;
    if (j == 1) a(r, 3) = a(3, r) = -p.y;
    if (j == 2) a(r, 3) = a(3, r) = p.x;
  }
}

namespace {

void point_displacement(const Vec3& u, const CapPoint2D& p, Vec3& out) {
  out(1) = u(1) - p.y * u(3);
  out(2) = u(2) + p.x * u(3);
  out(3) = u(3);
}

}  // namespace

void BUILD_POINT_RHS_2D(Vec6& b, Vec6& t, const Vec3& residual, const Vec3& reaction, const Vec3& prescribed,
                        const Vec3& cap_disp, const CapPoint2D& p) {
  Vec3 at_point;
  point_displacement(cap_disp, p, at_point);
  for (int j = 1; j <= 3; ++j) {
    b(j) = residual(j);
    t(j) = reaction(j);
    b(3 + j) = t(3 + j) = 0.0;
    if (p.flag[j] == 0) {
      t(3 + j) = prescribed(j);
      b(3 + j) = prescribed(j) - at_point(j);
    }
  }
}

void TRANSFER_TO_POINT_2D(const Vec3& cap_disp, Vec3& cap_load, const CapPoint2D& p, Vec3& point_disp,
                          Vec3& point_load, const Vec3& prescribed_load, int& point_flag) {
  if (p.x == 0.0 && p.y == 0.0) {
    point_flag = 0;
    return;
  }
  point_flag = 1;
  point_displacement(cap_disp, p, point_disp);
  const Vec3 entry = cap_load;
  for (int j = 1; j <= 2; ++j) {
    if (p.flag[j] == 1) {
      point_load(j) = prescribed_load(j);
      cap_load(j) = prescribed_load(j);
    } else {
      point_load(j) = cap_load(j);
    }
  }
  point_load(3) = p.flag[3] == 1 ? prescribed_load(3) : entry(3) - p.x * entry(2) + p.y * entry(1);
}

void POINT_DOF_MARKS_2D(const CapPoint2D& p, std::string& load_marks, std::string& disp_marks) {
  const std::string& blank = UNIT_LABELS.FREE_MARK;
  const std::string& star = UNIT_LABELS.PRESCRIBED_MARK;
  load_marks.clear();
  disp_marks.clear();
  for (int j = 1; j <= 3; ++j) {
    load_marks += p.flag[j] != 0 ? star : blank;
    disp_marks += p.flag[j] != 0 ? blank : star;
  }
}

}  // namespace torva
