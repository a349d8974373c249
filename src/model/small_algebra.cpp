/*
 * Measures cap vectors, inverts small matrices within their own storage and widens the running
 * extremes of the cap values. The norms keep translations apart from rotations, so the two are
 * never mixed in one number. The inversion reports failure through its flag alone, and the
 * envelope updates write to the shared envelope records, reading the analysis count to know when
 * to start afresh.
 */
#include "model/small_algebra.h"

#include <utility>

#include "model/input_model.h"
#include "model/result_records.h"

namespace torva {

void CAP_DISP_NORMS_2D(const Vec3& c, double& a, double& b) {
  a = std::sqrt(c(1) * c(1) + c(2) * c(2));
  b = std::sqrt(c(3) * c(3));
}

void CAP_DISP_NORMS_3D(const Vec6& c, double& a, double& b) {
  a = std::sqrt(c(1) * c(1) + c(2) * c(2) + c(3) * c(3));
  b = std::sqrt(c(4) * c(4) + c(5) * c(5) + c(6) * c(6));
}

namespace {

// The largest magnitude of c(first..last); the earlier one on a tie.
double max_magnitude(const Vec6& c, int first, int last) {
  double m = std::fabs(c(first));
  for (int i = first + 1; i <= last; ++i)
    if (std::fabs(c(i)) > m) m = std::fabs(c(i));
  return m;
}

}  // namespace

void CAP_DISP_MAX_NORMS_2D(const Vec3& c, double& a, double& b) {
  a = std::fabs(c(1));
  if (std::fabs(c(2)) > a) a = std::fabs(c(2));
  b = std::fabs(c(3));
}

void CAP_DISP_MAX_NORMS_3D(const Vec6& c, double& a, double& b) {
  a = max_magnitude(c, 1, 3);
  b = max_magnitude(c, 4, 6);
}

void invert_in_place(double* a, int n, int lda, int& flag) {
  flag = 0;
  if (n <= 0) return;
  if (n > MAX_INVERT_ORDER || lda < n) {
    flag = 1;
    return;
  }
  auto at = [a, lda](int i, int j) -> double& { return a[(i - 1) + static_cast<long>(j - 1) * lda]; };
  int use[MAX_INVERT_ORDER + 1] = {};
  int pivot_row[MAX_INVERT_ORDER + 1] = {};
  int pivot_col[MAX_INVERT_ORDER + 1] = {};

  for (int step = 1; step <= n; ++step) {
    double big = 0.0;
    int row = 0;
    int col = 0;
    for (int r = 1; r <= n; ++r) {
      if (use[r] == 1) continue;
      for (int c = 1; c <= n; ++c) {
        if (use[c] == 0) {
          // The >= lets a zero entry become the pivot, so an all-zero remainder still yields a
          // position and is rejected by the zero test below.
          if (std::fabs(at(r, c)) >= big) {
            big = std::fabs(at(r, c));
            row = r;
            col = c;
          }
        } else if (use[c] > 1) {
          flag = 1;
          return;
        }
      }
    }
    // Every candidate is not a number: no pivot was found.
    if (col == 0) {
      flag = 1;
      return;
    }
    ++use[col];
    if (row != col)
      for (int j = 1; j <= n; ++j) std::swap(at(row, j), at(col, j));
    pivot_row[step] = row;
    pivot_col[step] = col;
    if (at(col, col) == 0.0) {
      flag = 1;
      return;
    }
    const double p = 1.0 / at(col, col);
    // Storing 1 before scaling leaves the reciprocal of the pivot here, so the inverse grows in
    // the columns already eliminated and needs no second matrix.
    at(col, col) = 1.0;
    for (int j = 1; j <= n; ++j) at(col, j) *= p;
    for (int r = 1; r <= n; ++r) {
      if (r == col) continue;
      const double f = at(r, col);
      at(r, col) = 0.0;
      for (int j = 1; j <= n; ++j) at(r, j) -= at(col, j) * f;
    }
  }
  // Row swaps of the matrix become column swaps of the inverse, undone last first. For rows (0, 2)
  // and (4, 0), step 1 pivots on 4 at row 2, column 1; the reduced rows (0.25, 0) and (0, 0.5)
  // become (0, 0.25) and (0.5, 0).
  for (int l = n; l >= 1; --l) {
    if (pivot_row[l] != pivot_col[l])
      for (int i = 1; i <= n; ++i) std::swap(at(i, pivot_row[l]), at(i, pivot_col[l]));
  }
}

namespace {

// Entries first..first+n-1 of the cap values take the n values.
template <std::size_t N>
void widen_cap_entries(int first, const FArray<double, N>& v, int n) {
  FArray<double, CAP_RESULT_VALUES>& max = ENVELOPE_MAX.CAP_VALUES;
  FArray<double, CAP_RESULT_VALUES>& min = ENVELOPE_MIN.CAP_VALUES;
  // The count must already be 1 for the first analysis, whose values replace whatever the
  // envelopes held.
  const bool first_analysis = ENVELOPE_CONTROL.ENVELOPE_COUNT == 1;
  for (int i = 1; i <= n; ++i) {
    const int k = first + i - 1;
    if (first_analysis) {
      max(k) = v(i);
      min(k) = v(i);
    }
    KEEP_MAX(max(k), v(i));
    KEEP_MIN(min(k), v(i));
  }
}

}  // namespace

void UPDATE_CAP_ENVELOPES_2D(const Vec3& load, const Vec3& displacement) {
  widen_cap_entries(1, load, 3);
  // Displacements start at entry 7 as in 3-D, leaving entries 4 to 6 untouched.
  widen_cap_entries(7, displacement, 3);
}

void UPDATE_CAP_ENVELOPES_3D(const Vec6& load, const Vec6& displacement) {
  widen_cap_entries(1, load, 6);
  widen_cap_entries(7, displacement, 6);
}

}  // namespace torva
