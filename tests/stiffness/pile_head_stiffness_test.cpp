// The linear head stiffness of one pile on springs, against closed forms: a
// propped elastic pile (3EI/l^3, 3EI/l^2, 3EI/l), a long pile on a uniform
// subgrade (Hetenyi: 4EIb^3, 2EIb^2, 2EIb; a free head 2EIb^3), the head
// connections between hinged and fixed, the axial-force terms of the
// beam-column element, the elimination that meets a zero pivot, and the 3-D
// pile as two 2-D planes.
#include <gtest/gtest.h>

#include <cmath>

#include "stiffness/pile_head_stiffness.h"

namespace torva {
namespace {

// A pile of n increments of length h, uniform EI, a uniform subgrade of
// modulus k (spring k h, half at the head and the tip), axial spring 5.0E5.
PileSpringModel uniform_pile(int n, double h, double ei, double k) {
  PileSpringModel m;
  m.n = n;
  m.h = h;
  m.axial_spring = 5.0e5;
  m.torsion_spring = 2.0e7;
  for (int j = 1; j <= n + 1; ++j) {
    m.eiz(j) = m.eiy(j) = ei;
    m.springs(j) = k * h * ((j == 1 || j == n + 1) ? 0.5 : 1.0);
  }
  return m;
}

TEST(PileHeadStiffness, AProppedPileWithAFixedHead) {
  // 100 in long, EI 1.0E10, no soil, the tip held laterally (a stiff spring).
  const double ei = 1.0e10, l = 100.0;
  for (int n : {1, 4, 25}) {
    SCOPED_TRACE(n);
    PileSpringModel m = uniform_pile(n, l / n, ei, 0.0);
    m.springs(n + 1) = 1.0e16;
    Mat3 k;
    pile_head_stiffness_2d(m, k);
    // Cubic elements are exact for a uniform beam without axial force.
    EXPECT_NEAR(k(2, 2), 3.0 * ei / (l * l * l), 1.0e-6 * 3.0 * ei / (l * l * l));
    EXPECT_NEAR(k(2, 3), 3.0 * ei / (l * l), 1.0e-6 * 3.0 * ei / (l * l));
    EXPECT_NEAR(k(3, 2), k(2, 3), 1.0e-9 * k(2, 3));
    EXPECT_NEAR(k(3, 3), 3.0 * ei / l, 1.0e-6 * 3.0 * ei / l);
    // The axial spring of the head, uncoupled.
    EXPECT_EQ(k(1, 1), 5.0e5);
    EXPECT_EQ(k(1, 2), 0.0);
    EXPECT_EQ(k(3, 1), 0.0);
  }
}

// A long pile on a uniform subgrade: beta = (k / 4EI)^(1/4), beta L = 9.
struct LongPile {
  double ei = 4.0e10, k = 1000.0;
  double beta = std::pow(1000.0 / (4.0 * 4.0e10), 0.25);
  PileSpringModel model() const { return uniform_pile(100, 9.0 / beta / 100.0, ei, k); }
};

TEST(PileHeadStiffness, ALongPileOnASubgradeHasTheHetenyiHeadStiffness) {
  const LongPile p;
  Mat3 k;
  pile_head_stiffness_2d(p.model(), k);
  const double b = p.beta;
  EXPECT_NEAR(k(2, 2), 4.0 * p.ei * b * b * b, 0.01 * 4.0 * p.ei * b * b * b);
  EXPECT_NEAR(k(2, 3), 2.0 * p.ei * b * b, 0.01 * 2.0 * p.ei * b * b);
  EXPECT_NEAR(k(3, 3), 2.0 * p.ei * b, 0.01 * 2.0 * p.ei * b);

  // Hinged: the free-head lateral stiffness 2EIb^3, no rotation stiffness.
  PileSpringModel hinged = p.model();
  hinged.connect_y = 1;
  Mat3 kh;
  pile_head_stiffness_2d(hinged, kh);
  EXPECT_NEAR(kh(2, 2), 2.0 * p.ei * b * b * b, 0.01 * 2.0 * p.ei * b * b * b);
  EXPECT_EQ(kh(2, 3), 0.0);
  EXPECT_EQ(kh(3, 3), 0.0);
  EXPECT_EQ(kh(1, 1), 5.0e5);
}

TEST(PileHeadStiffness, ARotationalSpringLiesBetweenHingedAndFixed) {
  const LongPile p;
  Mat3 fixed, hinged;
  pile_head_stiffness_2d(p.model(), fixed);
  PileSpringModel m = p.model();
  m.connect_y = 1;
  pile_head_stiffness_2d(m, hinged);

  // A spring of 0 is exactly the hinge.
  m.connect_y = 3;
  m.spring_z = 0.0;
  Mat3 zero;
  pile_head_stiffness_2d(m, zero);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(zero(i, j), hinged(i, j)) << i << j;

  // A spring as stiff as the pile's rotation: the two in series halve it.
  m.spring_z = fixed(3, 3);
  Mat3 half;
  pile_head_stiffness_2d(m, half);
  EXPECT_NEAR(half(3, 3), fixed(3, 3) / 2.0, 1.0e-9 * fixed(3, 3));
  EXPECT_NEAR(half(2, 3), fixed(2, 3) / 2.0, 1.0e-9 * fixed(2, 3));
  EXPECT_GT(half(2, 2), hinged(2, 2));
  EXPECT_LT(half(2, 2), fixed(2, 2));
  // Kvv - Kvt^2 / Ktt is what any spring leaves of the sway stiffness.
  EXPECT_NEAR(half(2, 2) - half(2, 3) * half(3, 2) / half(3, 3), hinged(2, 2), 1.0e-6 * fixed(2, 2));

  // A very stiff spring is the fixed head.
  m.spring_z = 1.0e30;
  Mat3 stiff;
  pile_head_stiffness_2d(m, stiff);
  EXPECT_NEAR(stiff(2, 2), fixed(2, 2), 1.0e-9 * fixed(2, 2));
  EXPECT_NEAR(stiff(3, 3), fixed(3, 3), 1.0e-9 * fixed(3, 3));
}

TEST(PileHeadStiffness, TheAxialForceTermsOfTheElement) {
  const double ei = 2.0e9, l = 50.0, p = 3.0e4;
  Mat6 plain, loaded, off;
  BEAM_COLUMN_STIFFNESS_2D(ei, 1.0, l, 0.0, 1, plain);
  BEAM_COLUMN_STIFFNESS_2D(ei, 1.0, l, p, 1, loaded);
  BEAM_COLUMN_STIFFNESS_2D(ei, 1.0, l, p, 0, off);
  // Lower node (u, v, θ) = 1..3, upper node 4..6.
  EXPECT_DOUBLE_EQ(plain(2, 2), 12.0 * ei / (l * l * l));
  EXPECT_DOUBLE_EQ(plain(5, 6), 6.0 * ei / (l * l));
  EXPECT_DOUBLE_EQ(plain(2, 3), -6.0 * ei / (l * l));
  EXPECT_DOUBLE_EQ(plain(1, 4), -1.0 / l);
  // A compression P lowers the lateral diagonal by P/L (not 6P/5L).
  EXPECT_DOUBLE_EQ(plain(2, 2) - loaded(2, 2), p / l);
  EXPECT_DOUBLE_EQ(loaded(2, 5) - plain(2, 5), p / l);
  EXPECT_DOUBLE_EQ(loaded(3, 3), plain(3, 3) - 2.0 * p * l / 15.0);
  EXPECT_DOUBLE_EQ(loaded(3, 6), plain(3, 6) + p * l / 30.0);
  EXPECT_DOUBLE_EQ(loaded(2, 3), plain(2, 3) + p / 10.0);
  // Without the switch the force does nothing.
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(off(i, j), plain(i, j));

  // 3-D: the w-θy plane is the v-θz plane with the couplings reversed.
  Mat12 k3;
  BEAM_COLUMN_STIFFNESS_3D(ei, ei, 1.0, 7.0, l, p, 1, k3);
  EXPECT_EQ(k3(2, 2), loaded(2, 2));
  EXPECT_EQ(k3(3, 3), loaded(2, 2));
  EXPECT_EQ(k3(2, 6), loaded(2, 3));
  EXPECT_EQ(k3(3, 5), -loaded(2, 3));
  EXPECT_EQ(k3(6, 12), loaded(3, 6));
  EXPECT_DOUBLE_EQ(k3(4, 10), -7.0 / l);
}

TEST(PileHeadStiffness, AZeroPivotLeavesThePartBelowWithoutStiffness) {
  // The lateral diagonal of the first unknown to go is exactly 0.
  double k[9] = {0.0, 0.0, 0.0, 0.0, 5.0, 1.0, 0.0, 1.0, 4.0};
  double kc[4] = {9.0, 9.0, 9.0, 9.0};
  int singular = 0;
  CONDENSE_STIFFNESS(k, 3, kc, 2, 3, 2, singular);
  EXPECT_EQ(singular, 1);
  for (double v : kc) EXPECT_EQ(v, 0.0);

  // Without a zero pivot: the Schur complement of a 2 x 2.
  double a[4] = {4.0, 2.0, 2.0, 3.0};
  double c[1] = {0.0};
  CONDENSE_STIFFNESS(a, 2, c, 1, 2, 1, singular);
  EXPECT_EQ(singular, 0);
  EXPECT_DOUBLE_EQ(c[0], 3.0 - 2.0 * 2.0 / 4.0);
}

TEST(PileHeadStiffness, TheThreeDimensionalPileIsTwoPlanesAndATwist) {
  const LongPile p;
  PileSpringModel m = p.model();
  m.connect_y = 2;
  m.connect_z = 1;  // hinged about y: the w-θy plane released
  Mat3 fixed2, hinged2;
  pile_head_stiffness_2d(m, fixed2);
  PileSpringModel h = m;
  h.connect_y = 1;
  pile_head_stiffness_2d(h, hinged2);
  Mat6 k;
  pile_head_stiffness_3d(m, k);
  const double tol = 1.0e-9 * fixed2(2, 2);
  EXPECT_EQ(k(1, 1), 5.0e5);
  EXPECT_EQ(k(4, 4), 2.0e7);
  EXPECT_NEAR(k(2, 2), fixed2(2, 2), tol);
  EXPECT_NEAR(k(2, 6), fixed2(2, 3), 1.0e-9 * fixed2(2, 3));
  EXPECT_NEAR(k(6, 6), fixed2(3, 3), 1.0e-9 * fixed2(3, 3));
  EXPECT_NEAR(k(3, 3), hinged2(2, 2), tol);
  EXPECT_EQ(k(5, 5), 0.0);
  EXPECT_EQ(k(3, 5), 0.0);
  EXPECT_EQ(k(2, 3), 0.0);
}

}  // namespace
}  // namespace torva
