// Small dense algebra of the group solutions: the norms of cap vectors that
// the convergence tests compare, matrix-times-vectors products, the in-place
// inversion of the cap and point systems, short vector copies, and the
// running extremes of the cap values in the envelopes.
//
// Matrices are FArray2 tables stored by columns (A(i, j), i fastest); a batch
// of n vectors of order m is one FArray of m * n values, vector k in slots
// (k - 1) * m + 1 to k * m. Nothing here keeps state; everything may run on
// any thread.
#pragma once

#include <cmath>
#include <cstddef>

#include "core/farray.h"

namespace torva {

using Vec3 = FArray<double, 3>;
using Vec6 = FArray<double, 6>;
using Vec12 = FArray<double, 12>;
using Mat3 = FArray2<double, 3, 3>;
using Mat6 = FArray2<double, 6, 6>;
using Mat12 = FArray2<double, 12, 12>;

// a = |(c1, c2)|, b = |c3|: translations and rotation of a 2-D cap vector.
void CAP_DISP_NORMS_2D(const Vec3& c, double& a, double& b);
// a = |(c1, c2, c3)|, b = |(c4, c5, c6)|.
void CAP_DISP_NORMS_3D(const Vec6& c, double& a, double& b);
// a = the larger of |c1| and |c2|, b = |c3|.
void CAP_DISP_MAX_NORMS_2D(const Vec3& c, double& a, double& b);
// a = the largest of |c1|..|c3|, b = the largest of |c4|..|c6|.
void CAP_DISP_MAX_NORMS_3D(const Vec6& c, double& a, double& b);

// y(:, k) = A x(:, k) for the n vectors of a batch of order M; n <= 0 writes
// nothing. y must not be x. Each sum runs over the columns in increasing order.
template <std::size_t M, std::size_t NY, std::size_t NX>
void multiply_batch(FArray<double, NY>& y, const FArray2<double, M, M>& a, const FArray<double, NX>& x, int n) {
  const long m = static_cast<long>(M);
  for (long k = 0; k < n; ++k) {
    for (long i = 1; i <= m; ++i) {
      double s = 0.0;
      for (long j = 1; j <= m; ++j) s += a(i, j) * x(k * m + j);
      y(k * m + i) = s;
    }
  }
}
template <std::size_t NY, std::size_t NX>
void MULTIPLY_MATRIX3(FArray<double, NY>& y, const Mat3& a, const FArray<double, NX>& x, int n) {
  multiply_batch(y, a, x, n);
}
template <std::size_t NY, std::size_t NX>
void TRANSFORM_VECTORS3(FArray<double, NY>& y, const Mat3& a, const FArray<double, NX>& x, int n) {
  multiply_batch(y, a, x, n);
}
template <std::size_t NY, std::size_t NX>
void MULTIPLY_MATRIX6(FArray<double, NY>& y, const Mat6& a, const FArray<double, NX>& x, int n) {
  multiply_batch(y, a, x, n);
}
template <std::size_t NY, std::size_t NX>
void TRANSFORM_VECTORS6(FArray<double, NY>& y, const Mat6& a, const FArray<double, NX>& x, int n) {
  multiply_batch(y, a, x, n);
}
inline void MULTIPLY_MATRIX12(Vec12& y, const Mat12& a, const Vec12& x, int n) { multiply_batch(y, a, x, n); }

// Gauss-Jordan inversion with full pivoting of the leading n x n block of a,
// in place. flag 0, or 1 when the matrix is singular (a then holds partly
// reduced values the caller discards). Orders up to 12.
constexpr int MAX_INVERT_ORDER = 12;
void invert_in_place(double* a, int n, int lda, int& flag);
template <std::size_t N>
void INVERT_MATRIX(FArray2<double, N, N>& a, int n, int& flag) {
  static_assert(N <= static_cast<std::size_t>(MAX_INVERT_ORDER), "the pivot tables hold order 12");
  if (n > static_cast<int>(N)) {
    flag = 1;
    return;
  }
  invert_in_place(&a(1, 1), n, static_cast<int>(N), flag);
}
inline void INVERT_POINT_MATRIX(Mat12& a, int n, int& flag) { INVERT_MATRIX(a, n, flag); }
inline void INVERT_CAP_STIFFNESS(Mat6& a, int n, int& flag) { INVERT_MATRIX(a, n, flag); }

inline void NEGATE_VECTOR6(const Vec6& x, Vec6& y) {
  for (int i = 1; i <= 6; ++i) y(i) = -x(i);
}
inline void COPY_VECTOR3(const Vec3& x, Vec3& y) {
  for (int i = 1; i <= 3; ++i) y(i) = x(i);
}

// a = b when a > b; a comparison with a value that is not a number, or an
// equality, leaves a unchanged.
inline void KEEP_MIN(double& a, double b) {
  if (a > b) a = b;
}
// a = b when b > a.
inline void KEEP_MAX(double& a, double b) {
  if (b > a) a = b;
}

// The cap entries of the envelopes for the analysis just reported: the load
// (entries 1 to 3) and the displacement (7 to 9) at the cap origin.
void UPDATE_CAP_ENVELOPES_2D(const Vec3& load, const Vec3& displacement);
// The same with six components (entries 1 to 6 and 7 to 12).
void UPDATE_CAP_ENVELOPES_3D(const Vec6& load, const Vec6& displacement);

}  // namespace torva
