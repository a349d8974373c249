// The exact decimal digits of the reports' numbers, against std::to_chars
// (which rounds the exact binary value, ties to even): random values of every
// magnitude, values one step either side of the powers of ten, exact ties,
// and the ends of the double range (which take the general conversion).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/decimal_digits.h"

namespace torva {
namespace {

struct Significant {
  std::string digits;
  int x = 0;
};

Significant reference_significant(double m, int nsig) {
  char buf[512];
  const auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::scientific, nsig - 1);
  Significant r;
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') r.digits += *p;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, r.x);
  ++r.x;
  return r;
}

std::string reference_fixed(double m, int pos) {
  std::vector<char> buf(static_cast<std::size_t>(pos) + 400);
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), m, std::chars_format::fixed, pos);
  std::string d;
  for (const char* p = buf.data(); p != res.ptr; ++p)
    if (*p >= '0' && *p <= '9') d += *p;
  std::size_t z = 0;
  while (z + 1 < d.size() && d[z] == '0') ++z;
  return d.substr(z);
}

void expect_same_digits(double m, int nsig, int pos) {
  std::string digits;
  const Significant want = reference_significant(m, nsig);
  const int x = decimal_significant_digits(m, nsig, digits);
  EXPECT_EQ(digits, want.digits) << m << " to " << nsig << " significant digits";
  EXPECT_EQ(x, want.x) << m << " to " << nsig << " significant digits";
  decimal_fixed_digits(m, pos, digits);
  EXPECT_EQ(digits, reference_fixed(m, pos)) << m << " to " << pos << " places";
}

TEST(DecimalDigits, RandomValuesOfEveryMagnitudeGiveTheDigitsOfToChars) {
  std::mt19937_64 rng(20261213);
  std::uniform_int_distribution<int> nsig(1, 20);
  std::uniform_int_distribution<int> pos(0, 24);
  // Any positive finite double, and the magnitudes of the reports more densely.
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fefffffffffffffULL);
  std::uniform_real_distribution<double> decades(-12.0, 12.0);
  for (int k = 0; k < 100000; ++k) {
    const double any = std::bit_cast<double>(bits(rng));
    expect_same_digits(any, nsig(rng), any < 1.0e30 ? pos(rng) : 0);
    const double usual = std::pow(10.0, decades(rng));
    expect_same_digits(usual, nsig(rng), pos(rng));
    if (testing::Test::HasFailure()) return;
  }
}

TEST(DecimalDigits, ValuesBesideThePowersOfTenAndExactTiesRoundAsToChars) {
  std::vector<double> values;
  for (int e = -20; e <= 22; ++e) {
    const double p = std::pow(10.0, e);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1.0e300), 9.5 * p, 9.9999999995 * p, 0.5 * p})
      values.push_back(v);
  }
  // Halves and quarters are exact in binary: ties that go to the even digit.
  for (double v : {0.5, 1.5, 2.5, 0.125, 0.375, 0.625, 1.0e15 + 0.5, 4503599627370495.5, 123456.5, 0.000244140625})
    values.push_back(v);
  // The ends of the range: subnormals and the largest values.
  for (double v : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), 1.0e300, 1.0e-300})
    values.push_back(v);
  for (double v : values)
    for (int nsig = 1; nsig <= 17; ++nsig)
      for (int pos : {0, 1, 2, 3, 5, 8, 12, 17}) expect_same_digits(v, nsig, v < 1.0e30 ? pos : 0);
}

TEST(DecimalDigits, PlacesByHand) {
  std::string digits = "junk";
  decimal_fixed_digits(0.0, 5, digits);
  EXPECT_EQ(digits, "0");
  decimal_fixed_digits(0.004, 2, digits);
  EXPECT_EQ(digits, "0");
  decimal_fixed_digits(0.005, 2, digits);  // just above 0.005 in binary
  EXPECT_EQ(digits, "1");
  decimal_fixed_digits(0.125, 2, digits);  // exactly 12.5 hundredths: to the even 12
  EXPECT_EQ(digits, "12");
}

}  // namespace
}  // namespace torva
