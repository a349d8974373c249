#include "core/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

double exact_sum(const std::vector<double>& v) {
  torva::ExactSum s;
  for (double x : v) s.add(x);
  return s.value();
}

double plain_sum(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s;
}

// Four mirror piles at y = 180, 60, -60, -180 in on one axial spring, the cap
// turned by +1.0E-8 rad: the axial forces k (v - y t), and the same set in the
// reverse order when the cap turns by -1.0E-8 rad. A running sum of the two
// differs in the last bit, which a central difference over 2.0E-8 rad turns
// into a coupling of vertical force and rotation that does not exist. The
// moments y a of the four piles at t = 0 cancel exactly, which a running sum
// misses as well. (The values are the doubles of k = 226593.22696431173,
// v = 1.4328500506394275, written exactly.)
TEST(ExactSum, MirrorPilesCancelExactly) {
  const std::vector<double> turned = {0x1.3d10a19304381p+18, 0x1.3d10902c032a5p+18, 0x1.3d107ec5021c9p+18,
                                      0x1.3d106d5e010ecp+18};
  const std::vector<double> back(turned.rbegin(), turned.rend());
  ASSERT_NE(plain_sum(turned), plain_sum(back)) << "the running sums differ (the fault this sum removes)";
  EXPECT_EQ(exact_sum(turned), exact_sum(back));
  const double m90 = 0x1.bddf3e8177b5dp+24, m30 = 0x1.293f7f00fa794p+23;  // 90 a and 30 a
  const std::vector<double> moments = {m90, m30, -m30, -m90};
  ASSERT_NE(plain_sum(moments), 0.0);
  EXPECT_EQ(exact_sum(moments), 0.0);
}

// The same terms in any order give the same bits; the running sum of
// reversed terms differs.
TEST(ExactSum, OrderOfTheTermsDoesNotMatter) {
  std::vector<double> v;
  for (int k = 1; k <= 40; ++k) v.push_back(std::sin(k) * std::pow(10.0, k % 7) + 1.0 / k);
  const double forward = exact_sum(v);
  std::reverse(v.begin(), v.end());
  EXPECT_EQ(exact_sum(v), forward);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(exact_sum(v), forward);
}

// Closed forms: values the running sum rounds away.
TEST(ExactSum, CorrectlyRoundedAgainstClosedForms) {
  struct Case {
    std::vector<double> terms;
    double expected;
  };
  const double eps = std::numeric_limits<double>::epsilon();
  const Case cases[] = {
      {{}, 0.0},
      {{1.0, 1e100, 1.0, -1e100}, 2.0},
      {{1e16, 1.0, -1e16}, 1.0},
      // 3 x 0.1 - 0.3 in doubles is exactly 2^-55.
      {{0.1, 0.1, 0.1, -0.3}, std::ldexp(1.0, -55)},
      // 1 + eps/2 + eps/2^30: the tail decides the rounding upwards.
      {{1.0, eps / 2.0, eps / std::pow(2.0, 30)}, 1.0 + eps},
      // 1 + eps/2 alone is a tie, rounded to the even 1.
      {{1.0, eps / 2.0}, 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(exact_sum(c.terms), c.expected);
}

TEST(ExactSum, NonFiniteTermsGiveThePlainSum) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(exact_sum({1.0, inf, 2.0}), inf);
  EXPECT_TRUE(std::isnan(exact_sum({1.0, inf, -inf})));
  EXPECT_TRUE(std::isnan(exact_sum({std::nan(""), 1.0})));
}

}  // namespace
