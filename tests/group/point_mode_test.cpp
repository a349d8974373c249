// The point of definition of a 3-D load case: the mixed system, its right-hand
// side, the stiffness limit of a first iteration and the transfer of the cap
// state to the point, against the rigid-body motion u + θ x r and the moment
// M - r x F written out with cross products.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "group/point_mode.h"
#include "model/unit_labels.h"

namespace torva {
namespace {

using V3 = std::array<double, 3>;

V3 cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

CapPoint3D point(const int (&flags)[6]) {
  CapPoint3D p;
  p.x = 0.5;
  p.y = 1.0;
  p.z = -2.0;
  for (int j = 1; j <= 6; ++j) p.flag[j] = flags[j - 1];
  return p;
}

Mat6 some_stiffness() {
  Mat6 k;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) k(i, j) = i == j ? 100.0 * i : 3.0 * i - 2.0 * j;
  return k;
}

TEST(PointMode3D, DisplacementRowsAreTheRigidMotionOfThePoint) {
  const int disps[6] = {0, 0, 0, 0, 0, 0};
  const CapPoint3D p = point(disps);
  const Mat6 k = some_stiffness();
  Mat12 a;
  BUILD_POINT_SYSTEM_3D(a, k, p);
  Vec6 u;
  for (int i = 1; i <= 6; ++i) u(i) = 0.1 * i - 0.25;
  const V3 r = {p.x, p.y, p.z};
  const V3 rot = cross({u(4), u(5), u(6)}, r);
  const double motion[6] = {u(1) + rot[0], u(2) + rot[1], u(3) + rot[2], u(4), u(5), u(6)};
  for (int j = 1; j <= 6; ++j) {
    double row = 0.0;
    for (int c = 1; c <= 6; ++c) row += a(6 + j, c) * u(c);
    EXPECT_NEAR(row, motion[j - 1], 1e-15) << "freedom " << j;
    for (int c = 7; c <= 12; ++c) EXPECT_EQ(a(6 + j, c), 0.0);
  }
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j)
      if (i > 6 || j > 6)
        EXPECT_EQ(a(i, j), a(j, i)) << i << "," << j;
      else
        EXPECT_EQ(a(i, j), k(i, j));

  // The right-hand side: the residual and the reaction, then the prescribed
  // displacement less the motion of the point.
  Vec6 residual, reaction, prescribed;
  for (int i = 1; i <= 6; ++i) {
    residual(i) = i;
    reaction(i) = -10.0 * i;
    prescribed(i) = 0.01 * i;
  }
  Vec12 b, t;
  BUILD_POINT_RHS_3D(b, t, residual, reaction, prescribed, u, p);
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(b(j), residual(j));
    EXPECT_EQ(t(j), reaction(j));
    EXPECT_NEAR(b(6 + j), prescribed(j) - motion[j - 1], 1e-15);
    EXPECT_EQ(t(6 + j), prescribed(j));
  }
}

TEST(PointMode3D, LoadPrescribedEverywhereLeavesTheOrdinarySystem) {
  const int loads[6] = {1, 1, 1, 1, 1, 1};
  const CapPoint3D p = point(loads);
  const Mat6 k = some_stiffness();
  Mat12 a;
  BUILD_POINT_SYSTEM_3D(a, k, p);
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) {
      const double expected = i <= 6 && j <= 6 ? k(i, j) : (i == j ? 1.0 : 0.0);
      EXPECT_EQ(a(i, j), expected) << i << "," << j;
    }
  std::string load_marks, disp_marks;
  SET_UNIT_LABELS(2, 0);
  POINT_DOF_MARKS_3D(p, load_marks, disp_marks);
  EXPECT_EQ(load_marks, "******");
  EXPECT_EQ(disp_marks, "      ");
}

TEST(PointMode3D, TransferToThePointWithItsForceXPrescribed) {
  const int flags[6] = {1, 0, 0, 0, 0, 0};
  const CapPoint3D p = point(flags);
  Vec6 disp, load, prescribed, at_disp, at_load;
  for (int i = 1; i <= 6; ++i) {
    disp(i) = 0.001 * i;
    load(i) = 100.0 * i - 250.0;
    prescribed(i) = 7.0;
  }
  const Vec6 entry = load;
  int flag = -1;
  TRANSFER_TO_POINT_3D(disp, load, p, at_disp, at_load, prescribed, flag);
  EXPECT_EQ(flag, 1);
  // The prescribed force replaces the cap's; the moments about the point come
  // from the cap forces as they came in.
  EXPECT_EQ(at_load(1), 7.0);
  EXPECT_EQ(load(1), 7.0);
  EXPECT_EQ(at_load(2), entry(2));
  const V3 r = {p.x, p.y, p.z};
  const V3 rxf = cross(r, {entry(1), entry(2), entry(3)});
  for (int j = 4; j <= 6; ++j) {
    EXPECT_NEAR(at_load(j), entry(j) - rxf[j - 4], 1e-12) << j;
    EXPECT_EQ(load(j), entry(j));
  }
  const V3 rot = cross({disp(4), disp(5), disp(6)}, r);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(at_disp(j), disp(j) + rot[j - 1], 1e-15);
  std::string load_marks, disp_marks;
  SET_UNIT_LABELS(2, 0);
  POINT_DOF_MARKS_3D(p, load_marks, disp_marks);
  EXPECT_EQ(load_marks, "*     ");
  EXPECT_EQ(disp_marks, " *****");

  // A point at the origin: nothing written.
  CapPoint3D origin = p;
  origin.x = origin.y = origin.z = 0.0;
  Vec6 untouched = load;
  Vec6 none_disp, none_load;
  TRANSFER_TO_POINT_3D(disp, untouched, origin, none_disp, none_load, prescribed, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(untouched(1), load(1));
  EXPECT_EQ(none_load(1), 0.0);
}

TEST(PointMode3D, FirstIterationLimitKeepsEveryPairWithinHalfItsDiagonals) {
  Mat6 k = some_stiffness();
  k(3, 3) = 0.0;  // a freedom without stiffness
  for (int i = 1; i <= 6; ++i)
    for (int j = i + 1; j <= 6; ++j) k(i, j) = k(j, i) = 60.0 * ((i + j) % 2 == 0 ? 1.0 : -1.0) * j;
  const Mat6 before = k;
  LIMIT_POINT_STIFFNESS_3D(k);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(k(i, i), before(i, i));
    for (int j = 1; j <= 6; ++j) {
      if (i == j) continue;
      const double bound =
          std::min({std::fabs(before(i, j)), 0.5 * std::fabs(before(i, i)), 0.5 * std::fabs(before(j, j))});
      EXPECT_EQ(std::fabs(k(i, j)), bound) << i << "," << j;
      EXPECT_EQ(k(i, j), k(j, i));
      if (bound > 0.0) {
        EXPECT_EQ(std::signbit(k(i, j)), std::signbit(before(i, j)));
      }
    }
  }
}

}  // namespace
}  // namespace torva
