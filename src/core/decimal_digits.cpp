/*
 * Both conversions scale the double to an integer in 128-bit arithmetic, round once and write out
 * its digits. scaled_round does the exact part and refuses whatever would overflow; the callers
 * then take std::to_chars and strip its text down to the same bare digits. The power table is
 * built at compile time and shared read-only.
 */
#include "core/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace torva {

namespace {

using u128 = unsigned __int128;

constexpr int kMaxPower = 38;  // 10^38 < 2^128

constexpr u128 power_of_ten(int n) {
  u128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

constexpr auto kPowers = [] {
  struct Table {
    u128 p[kMaxPower + 1];
  } t{};
  for (int n = 0; n <= kMaxPower; ++n) t.p[n] = power_of_ten(n);
  return t;
}();

constexpr u128 kMax = ~static_cast<u128>(0);

// round(m * 10^q), ties to even, for m = M 2^E > 0 normal: false when a
// number on the way would not fit 128 bits (the caller then converts by
// std::to_chars).
bool scaled_round(double m, int q, u128& n) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(m);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;  // subnormal, infinite or NaN
  const u128 mant = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // The exponent bias 1023 plus 52 fraction bits, so that m is the integer mant times 2^e: 1.0
  // gives mant 2^52 and e -52.
  const int e = biased - 1075;
  if (q < -kMaxPower || q > kMaxPower) return false;
  if (q >= 0) {
    const u128 p = kPowers.p[q];
    if (p > kMax / mant) return false;
    const u128 num = mant * p;
    if (e >= 0) {
      if (e >= 127 || num > (kMax >> e)) return false;
      n = num << e;
      return true;
    }
    const int s = -e;
    if (s >= 127) return false;
    n = num >> s;
    const u128 rem = num & ((static_cast<u128>(1) << s) - 1);
    const u128 half = static_cast<u128>(1) << (s - 1);
    // Ties go to the even neighbour: with q = 0, 2.5 leaves rem equal to half and stays 2, while
    // 3.5 becomes 4.
    if (rem > half || (rem == half && (n & 1) != 0)) ++n;
    return true;
  }
  // A negative q divides instead, with 2^e moved to whichever side keeps both integers: 25 at q =
  // -1 is 25/10, a tie that stays 2.
  const u128 d = kPowers.p[-q];
  u128 num = mant;
  u128 den = d;
  if (e >= 0) {
    if (e > 74) return false;  // mant 2^e below 2^127
    num = mant << e;
  } else {
    const int s = -e;
    if (s >= 127 || d > (kMax >> (s + 1))) return false;  // 2 den must fit
    den = d << s;
  }
  n = num / den;
  const u128 rem = num - n * den;
  const u128 twice = rem * 2;  // den < 2^127
  if (twice > den || (twice == den && (n & 1) != 0)) ++n;
  return true;
}

// n in decimal, at least `width` digits (zero-filled on the left).
void put_decimal(u128 n, int width, std::string& digits) {
  char buf[48];
  char* end = buf;
  if (n <= std::numeric_limits<std::uint64_t>::max()) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(n)).ptr;
  } else {
    char rev[48];
    int len = 0;
    do {
      rev[len++] = static_cast<char>('0' + static_cast<int>(n % 10));
      n /= 10;
    } while (n != 0);
    while (len > 0) *end++ = rev[--len];
  }
  const int len = static_cast<int>(end - buf);
  digits.assign(static_cast<std::size_t>(width > len ? width - len : 0), '0');
  digits.append(buf, end);
}

}  // namespace

int decimal_significant_digits(double m, int nsig, std::string& digits) {
  // 2^b <= m < 2^(b+1) gives floor(b log10 2) + 1 <= x <= that + 1.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(m);
  const int b = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  int x = static_cast<int>(std::floor(b * 0.30102999566398120)) + 1;
  if (nsig >= 1 && nsig <= kMaxPower) {
    // The estimate can be one too low. For 12 with three digits, x = 1 gives 1200, so x = 2 is
    // tried and gives 120. 9.996 gives 1000, then 100 with x = 2, rounded afresh from m.
    for (int attempt = 0; attempt < 2; ++attempt, ++x) {
      u128 n = 0;
      if (!scaled_round(m, nsig - x, n)) break;
      if (n >= kPowers.p[nsig]) continue;  // x too low, or rounded up to 10^nsig
      if (n < kPowers.p[nsig - 1]) break;  // cannot happen; convert the general way
      put_decimal(n, nsig, digits);
      return x;
    }
  }
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::scientific, nsig - 1);
  digits.clear();
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exponent = 0;
  // std::from_chars accepts no plus sign, so it is stepped over. The text has one digit before the
  // point, hence the 1 added on return.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
  return exponent + 1;
}

void decimal_fixed_digits(double m, int pos, std::string& digits) {
  if (m == 0.0) {
    digits.assign(1, '0');
    return;
  }
  u128 n = 0;
  if (scaled_round(m, pos, n)) {
    put_decimal(n, 1, digits);
    return;
  }
  // The largest double has 309 digits before the point; the rest is room for the point itself.
  std::string chars(static_cast<std::size_t>(pos) + 330, '\0');
  const auto res = std::to_chars(chars.data(), chars.data() + chars.size(), m, std::chars_format::fixed, pos);
  digits.clear();
  for (const char* p = chars.data(); p != res.ptr; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  // Text such as 0.05 leaves 005 here and must end as 5; the last digit stays even when it is
  // zero.
  std::size_t z = 0;
  while (z + 1 < digits.size() && digits[z] == '0') ++z;
  digits.erase(0, z);
}

}  // namespace torva
