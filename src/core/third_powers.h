// Many powers x^e of one exponent, e the single-precision third (0.33333334f
// widened to double), as the soft-clay p-y curves take them at every node of
// a pile at every iteration.
//
// The results are those of std::pow(x, e), bit for bit. On a 64-bit x86
// processor with AVX2 and FMA, under the GNU C library, most of them come from
// a vector evaluation four at a time that decides the correctly rounded power
// when it can prove it; the others (about one in ten, and every value that is
// not a positive normal number) are std::pow's own. See third_powers.cpp for
// why the two agree.
#pragma once

#include <cmath>

namespace torva {

// The exponent: 11184811 / 2^25, a third plus 2^-25 / 3.
inline constexpr double SINGLE_PRECISION_THIRD = static_cast<double>(0.33333334f);

// (a / b)^SINGLE_PRECISION_THIRD by the power function, one at a time.
inline double single_third_power(double a, double b) { return std::pow(a / b, SINGLE_PRECISION_THIRD); }

// out[i] = single_third_power(a[i], b[i]) for i in [0, n).
// Returns how many of them std::pow computed (n without the vector
// evaluation).
int single_third_powers(const double* a, const double* b, double* out, int n);

// Whether single_third_powers uses the vector evaluation on this processor.
bool third_powers_vectorized();

}  // namespace torva
