#include "core/third_powers.h"

#include <cmath>

// The vector evaluation agrees with std::pow through the accuracy of the GNU
// C library's pow (see below): 64-bit x86 with that library only.
#if defined(__x86_64__) && defined(__GLIBC__) && (defined(__GNUC__) || defined(__clang__))
#define TORVA_THIRD_POWERS_AVX2 1
#include <immintrin.h>
#endif

namespace torva {

#ifdef TORVA_THIRD_POWERS_AVX2
namespace {

// Four powers at once. With x = 2^E m (m in [1, 2)), E = 3q + r (r in 0..2)
// and w = 2^r m in [1, 8):
//   x^e = 2^q cbrt(w) x^(e - 1/3),  e - 1/3 = 2^-25 / 3.
// cbrt(w) is found to about 2^-72 as a pair c0 + corr: a polynomial for
// m^(-1/3) (error 1.1e-6) times 2^(-r/3), one Newton step for w^(-1/3)
// (error 4e-12), c0 = w v^2, then one Newton step for the cube root whose
// residual w - c0^3 is formed exactly (the products split by fused
// multiply-adds, w - c0^3 exact as the two are within a factor of 2).
// x^(e - 1/3) = 1 + f, f = z + z^2/2 + z^3/6 with z = ln(x) 2^-25 / 3
// (|z| <= 7.4e-6, the next term below 2^-73); ln x = E ln 2 + 2 atanh(s) with
// s = (m - 1) / (m + 1) on m in [sqrt(1/2), sqrt(2)] (|s| <= 0.172), seven
// terms, error below 5e-13, which moves f by less than 2^-67.
// The product (c0 + corr)(1 + f) is c0 + tl as a rounded sum hi and its exact
// error lo, to within 2^-64 of x^e / 2^q in all.
//
// hi is the correctly rounded power when |lo| <= 0.449 ulp(hi) and hi is not
// a power of two (whose lower neighbour is nearer): the power then lies at
// least 0.05 ulp inside hi's rounding interval, and any value within 0.55 ulp
// of the power is hi. That is what this relies on: the GNU C library's pow is
// accurate to a little over half an ulp. Every other lane, and every quotient
// that is not a positive normal number, is left to std::pow. The tests check
// the agreement on a million quotients.
__attribute__((target("avx2,fma"))) int third_powers_avx2(const double* a, const double* b, double* out, int n) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256i mantissa = _mm256_set1_epi64x(0x000fffffffffffffLL);
  const __m256i exponent = _mm256_set1_epi64x(0x7ff0000000000000LL);
  const __m256i one_bits = _mm256_set1_epi64x(0x3ff0000000000000LL);
  const __m256i magic_bits = _mm256_set1_epi64x(0x4330000000000000LL);  // 2^52
  const __m256d magic = _mm256_set1_pd(4503599627370496.0 + 1023.0);      // 2^52 + the bias
  int by_pow = 0;
  for (int i = 0; i < n; i += 4) {
    // A last group of fewer than four is filled with ones. The quotients
    // are those of the scalar division (both round correctly).
    const int lanes = n - i < 4 ? n - i : 4;
    __m256d xv;
    if (lanes == 4) {
      xv = _mm256_div_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i));
    } else {
      alignas(32) double in[4] = {1.0, 1.0, 1.0, 1.0};
      for (int k = 0; k < lanes; ++k) in[k] = a[i + k] / b[i + k];
      xv = _mm256_load_pd(in);
    }
    const __m256i bits = _mm256_castpd_si256(xv);
    const __m256i biased = _mm256_srli_epi64(bits, 52);  // sign and exponent
    const __m256i normal = _mm256_and_si256(_mm256_cmpgt_epi64(biased, _mm256_setzero_si256()),
                                            _mm256_cmpgt_epi64(_mm256_set1_epi64x(2047), biased));
    const __m256d m = _mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(bits, mantissa), one_bits));
    const __m256d e = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(biased, magic_bits)), magic);

    // E = 3q + r.
    const __m256d q = _mm256_floor_pd(_mm256_mul_pd(_mm256_add_pd(e, _mm256_set1_pd(0.5)), _mm256_set1_pd(1.0 / 3.0)));
    const __m256d r = _mm256_fnmadd_pd(_mm256_set1_pd(3.0), q, e);
    const __m256d r1 = _mm256_cmp_pd(r, one, _CMP_EQ_OQ);
    const __m256d r2 = _mm256_cmp_pd(r, _mm256_set1_pd(2.0), _CMP_EQ_OQ);
    const __m256d w =
        _mm256_mul_pd(m, _mm256_blendv_pd(_mm256_blendv_pd(one, _mm256_set1_pd(2.0), r1), _mm256_set1_pd(4.0), r2));
    const __m256d third_root_2r = _mm256_blendv_pd(
        _mm256_blendv_pd(one, _mm256_set1_pd(0.79370052598409979), r1), _mm256_set1_pd(0.62996052494743658), r2);

    // v ~ w^(-1/3): Chebyshev fit of m^(-1/3) in m - 1.5, then one Newton step.
    const __m256d t = _mm256_sub_pd(m, _mm256_set1_pd(1.5));
    __m256d p = _mm256_set1_pd(0.010066718649569128);
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(-0.01690216822433003));
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(0.024652299555233344));
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(-0.04440813637504264));
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(0.08628593822002094));
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(-0.19413940970302526));
    p = _mm256_fmadd_pd(p, t, _mm256_set1_pd(0.8735804647362989));
    __m256d v = _mm256_mul_pd(p, third_root_2r);
    const __m256d v3 = _mm256_mul_pd(_mm256_mul_pd(v, v), v);
    v = _mm256_fmadd_pd(_mm256_mul_pd(v, _mm256_set1_pd(1.0 / 3.0)), _mm256_fnmadd_pd(w, v3, one), v);

    // cbrt(w) = c0 + corr.
    const __m256d v2 = _mm256_mul_pd(v, v);
    const __m256d c0 = _mm256_mul_pd(w, v2);
    const __m256d sq_hi = _mm256_mul_pd(c0, c0);
    const __m256d sq_lo = _mm256_fmsub_pd(c0, c0, sq_hi);
    const __m256d cube_hi = _mm256_mul_pd(sq_hi, c0);
    const __m256d cube_lo = _mm256_fmadd_pd(sq_lo, c0, _mm256_fmsub_pd(sq_hi, c0, cube_hi));
    const __m256d residual = _mm256_sub_pd(_mm256_sub_pd(w, cube_hi), cube_lo);
    const __m256d corr = _mm256_mul_pd(_mm256_mul_pd(residual, v2), _mm256_set1_pd(1.0 / 3.0));

    // ln x.
    const __m256d upper = _mm256_cmp_pd(m, _mm256_set1_pd(1.4142135623730951), _CMP_GT_OQ);
    const __m256d mr = _mm256_blendv_pd(m, _mm256_mul_pd(m, _mm256_set1_pd(0.5)), upper);
    const __m256d er = _mm256_add_pd(e, _mm256_and_pd(upper, one));
    const __m256d s = _mm256_div_pd(_mm256_sub_pd(mr, one), _mm256_add_pd(mr, one));
    const __m256d s2 = _mm256_mul_pd(s, s);
    __m256d series = _mm256_set1_pd(1.0 / 13.0);
    series = _mm256_fmadd_pd(series, s2, _mm256_set1_pd(1.0 / 11.0));
    series = _mm256_fmadd_pd(series, s2, _mm256_set1_pd(1.0 / 9.0));
    series = _mm256_fmadd_pd(series, s2, _mm256_set1_pd(1.0 / 7.0));
    series = _mm256_fmadd_pd(series, s2, _mm256_set1_pd(1.0 / 5.0));
    series = _mm256_fmadd_pd(series, s2, _mm256_set1_pd(1.0 / 3.0));
    series = _mm256_fmadd_pd(series, s2, one);
    const __m256d ln_x =
        _mm256_fmadd_pd(er, _mm256_set1_pd(0.69314718055994531), _mm256_mul_pd(_mm256_add_pd(s, s), series));

    // x^(e - 1/3) = 1 + f.
    const __m256d z = _mm256_mul_pd(ln_x, _mm256_set1_pd(1.0 / 100663296.0));  // 3 2^25
    const __m256d f =
        _mm256_mul_pd(z, _mm256_fmadd_pd(z, _mm256_fmadd_pd(z, _mm256_set1_pd(1.0 / 6.0), _mm256_set1_pd(0.5)), one));

    // (c0 + corr)(1 + f) = hi + lo.
    const __m256d tl = _mm256_fmadd_pd(c0, f, _mm256_mul_pd(corr, _mm256_add_pd(one, f)));
    const __m256d hi = _mm256_add_pd(c0, tl);
    const __m256d lo = _mm256_sub_pd(tl, _mm256_sub_pd(hi, c0));

    const __m256i hi_bits = _mm256_castpd_si256(hi);
    const __m256d ulp =
        _mm256_castsi256_pd(_mm256_sub_epi64(_mm256_and_si256(hi_bits, exponent), _mm256_set1_epi64x(52LL << 52)));
    const __m256d abs_lo = _mm256_andnot_pd(_mm256_set1_pd(-0.0), lo);
    const __m256i inside = _mm256_castpd_si256(_mm256_cmp_pd(abs_lo, _mm256_mul_pd(ulp, _mm256_set1_pd(0.449)), _CMP_LE_OQ));
    const __m256i power_of_two = _mm256_cmpeq_epi64(_mm256_and_si256(hi_bits, mantissa), _mm256_setzero_si256());
    const __m256i decided = _mm256_andnot_si256(power_of_two, _mm256_and_si256(normal, inside));
    const __m256d scale = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(_mm256_add_pd(q, magic)), 52));

    const __m256d power = _mm256_mul_pd(hi, scale);
    const int undecided = ~_mm256_movemask_pd(_mm256_castsi256_pd(decided)) & ((1 << lanes) - 1);
    if (lanes == 4) {
      _mm256_storeu_pd(out + i, power);
    } else {
      alignas(32) double result[4];
      _mm256_store_pd(result, power);
      for (int k = 0; k < lanes; ++k) out[i + k] = result[k];
    }
    for (int k = 0; k < lanes; ++k) {
      if ((undecided >> k) & 1) {
        out[i + k] = single_third_power(a[i + k], b[i + k]);
        ++by_pow;
      }
    }
  }
  return by_pow;
}

bool has_avx2_fma() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

}  // namespace
#endif

bool third_powers_vectorized() {
#ifdef TORVA_THIRD_POWERS_AVX2
  static const bool vector = has_avx2_fma();
  return vector;
#else
  return false;
#endif
}

int single_third_powers(const double* a, const double* b, double* out, int n) {
#ifdef TORVA_THIRD_POWERS_AVX2
  if (third_powers_vectorized()) return third_powers_avx2(a, b, out, n);
#endif
  for (int i = 0; i < n; ++i) out[i] = single_third_power(a[i], b[i]);
  return n < 0 ? 0 : n;
}

}  // namespace torva
