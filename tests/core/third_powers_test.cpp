#include "core/third_powers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace torva {
namespace {

double reference(double a, double b) { return std::pow(a / b, SINGLE_PRECISION_THIRD); }

// Compares bit patterns, so that a NaN matches a NaN of the same bits.
void expect_same_bits(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& out) {
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(out[i]), std::bit_cast<std::uint64_t>(reference(a[i], b[i])))
        << "a = " << std::hexfloat << a[i] << ", b = " << b[i] << ": " << out[i] << " against "
        << reference(a[i], b[i]);
}

TEST(ThirdPowers, TheExponentIsTheSinglePrecisionThird) {
  EXPECT_EQ(SINGLE_PRECISION_THIRD, 11184811.0 / 33554432.0);  // 0.33333334f exactly
  EXPECT_GT(SINGLE_PRECISION_THIRD, 1.0 / 3.0);
}

TEST(ThirdPowers, SpecialQuotientsAreThoseOfPow) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Exact cubes, powers of two, the ends of the normal range, subnormal
  // quotients, zero and negative quotients, infinities and NaN, the neighbours
  // of 1 and the curve's limits of 3 and 8.
  const std::vector<double> a = {1.0,
                                 8.0,
                                 27.0,
                                 0.125,
                                 1000.0,
                                 std::ldexp(1.0, -300),
                                 std::ldexp(1.0, 300),
                                 std::ldexp(1.0, 3 * 341),
                                 DBL_MIN,
                                 DBL_MAX,
                                 DBL_MIN / 2.0,
                                 std::nextafter(0.0, 1.0),
                                 0.0,
                                 -0.0,
                                 -8.0,
                                 inf,
                                 -inf,
                                 nan,
                                 std::nextafter(1.0, 2.0),
                                 std::nextafter(1.0, 0.0),
                                 3.0,
                                 8.0 * (1.0 + DBL_EPSILON),
                                 1.0e-10,
                                 1.0e-300};
  std::vector<double> b(a.size(), 1.0);
  // Quotients that round: a third, an overflow and an underflow.
  std::vector<double> a2 = a;
  a2.insert(a2.end(), {1.0, DBL_MAX, DBL_MIN, 5.0});
  b.insert(b.end(), {3.0, 0.5, 4.0, 0.0});
  std::vector<double> out(a2.size());
  const int by_pow = single_third_powers(a2.data(), b.data(), out.data(), static_cast<int>(a2.size()));
  expect_same_bits(a2, b, out);
  EXPECT_LE(by_pow, static_cast<int>(a2.size()));
}

// Random quotients over the deflection ratios of the curves (y / y50 from
// 1e-9 to 1e3) and over every positive normal number, in runs of every
// length from 0 to 9 and in long runs; nothing is written beyond the run.
TEST(ThirdPowers, RandomQuotientsAreThoseOfPowBitForBit) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> decades(-9.0, 3.0);
  std::uniform_real_distribution<double> fifty(-3.0, 1.0);
  const int count = 1 << 20;
  std::vector<double> a(count), b(count);
  for (int i = 0; i < count; ++i) {
    if (i % 4 == 3) {
      // Any positive normal number.
      a[i] = std::bit_cast<double>((random() >> 1) % (0x7fe0000000000000ULL - 0x0010000000000000ULL) +
                                   0x0010000000000000ULL);
      b[i] = 1.0;
    } else {
      b[i] = std::pow(10.0, fifty(random));
      a[i] = b[i] * std::pow(10.0, decades(random));
    }
  }
  std::vector<double> out(count + 1, -7.0);
  int by_pow = 0;
  int at = 0;
  for (int length = 0; at + length <= count && length <= 9; ++length) {
    by_pow += single_third_powers(&a[at], &b[at], &out[at], length);
    EXPECT_EQ(out[at + length], -7.0) << "written beyond a run of " << length;
    at += length;
  }
  by_pow += single_third_powers(&a[at], &b[at], &out[at], count - at);
  EXPECT_EQ(out[count], -7.0);
  expect_same_bits(a, b, out);
  // The vector evaluation decides nearly all of them (it hands back about
  // one in ten); without it std::pow computes every one.
  if (third_powers_vectorized())
    EXPECT_LT(by_pow, count / 5);
  else
    EXPECT_EQ(by_pow, count);
}

}  // namespace
}  // namespace torva
