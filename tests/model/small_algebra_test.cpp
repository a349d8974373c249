// The small algebra of the group solutions against hand-computed matrices and
// vectors: the Gauss-Jordan inverse (pivoting, a leading dimension larger than
// the order, singular matrices), the products on batches of vectors, the cap
// norms, the keep-min/keep-max rules and the cap entries of the envelopes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/small_algebra.h"
#include "lateral/pile_results.h"
#include "model/input_model.h"

namespace torva {
namespace {

// Fills a table from its upper left corner with indices from 1. The clear comes first, so entries
// not listed are 0 and nothing is left from earlier use. The rows must fit in N x N.
template <std::size_t N>
void set_rows(FArray2<double, N, N>& a, std::initializer_list<std::initializer_list<double>> rows) {
  a.clear();
  int i = 0;
  for (const auto& row : rows) {
    ++i;
    int j = 0;
    for (double v : row) a(i, ++j) = v;
  }
}

// Compares only the entries listed, so a 2 x 2 list checks just the upper left block of a larger
// table. A tolerance of 0 asks for equal values.
template <std::size_t N>
void expect_rows(const FArray2<double, N, N>& a, std::initializer_list<std::initializer_list<double>> rows,
                 double tol) {
  int i = 0;
  for (const auto& row : rows) {
    ++i;
    int j = 0;
    for (double v : row) {
      ++j;
      EXPECT_NEAR(a(i, j), v, tol) << "(" << i << "," << j << ")";
    }
  }
}

TEST(InvertMatrix, IdentityStaysAndFlagIsZero) {
  Mat3 a;
  set_rows(a, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // Neither result the tests expect, 0 or 1, so the check also shows that the call sets the flag.
  int flag = -1;
  INVERT_MATRIX(a, 3, flag);
  EXPECT_EQ(flag, 0);
  expect_rows(a, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.0);
}

TEST(InvertMatrix, SymmetricThreeByThreeByCofactors) {
  // det = 2 (12 - 1) - 1 (4 - 0) = 18; the inverse is the cofactor matrix / 18.
  Mat3 a;
  set_rows(a, {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}});
  int flag = -1;
  INVERT_MATRIX(a, 3, flag);
  EXPECT_EQ(flag, 0);
  // Entry (1,1) is (3 x 4 - 1 x 1) / 18 = 11/18, and entry (2,3) is -(2 x 1 - 0 x 1) / 18 = -2/18.
  expect_rows(a, {{11 / 18.0, -4 / 18.0, 1 / 18.0}, {-4 / 18.0, 8 / 18.0, -2 / 18.0}, {1 / 18.0, -2 / 18.0, 5 / 18.0}},
              1e-15);
}

TEST(InvertMatrix, PivotsAcrossZeroDiagonalInsideALargerTable) {
  // Order 3 in 6 x 6 storage, zero diagonal: [[0,2,0],[3,0,0],[0,0,-4]] has
  // the inverse [[0,1/3,0],[1/2,0,0],[0,0,-1/4]]; the rest of the table stays.
  Mat6 a;
  a(1, 2) = 2;
  a(2, 1) = 3;
  a(3, 3) = -4;
  a(6, 6) = 7;
  int flag = -1;
  INVERT_MATRIX(a, 3, flag);
  EXPECT_EQ(flag, 0);
  // The reciprocals change places across the diagonal: the 3 at (2,1) gives 1/3 at (1,2), and the
  // 2 at (1,2) gives 1/2 at (2,1).
  EXPECT_DOUBLE_EQ(a(1, 2), 1 / 3.0);
  EXPECT_DOUBLE_EQ(a(2, 1), 0.5);
  EXPECT_DOUBLE_EQ(a(3, 3), -0.25);
  EXPECT_EQ(a(1, 1), 0.0);
  EXPECT_EQ(a(2, 2), 0.0);
  EXPECT_EQ(a(6, 6), 7.0);
}

TEST(InvertMatrix, TiedLargestElementsGiveTheInverse) {
  // [[4,4],[4,-4]]: inverse [[1/8,1/8],[1/8,-1/8]].
  Mat3 a;
  set_rows(a, {{4, 4, 0}, {4, -4, 0}, {0, 0, 0}});
  int flag = -1;
  // Order 2 keeps the zero third row out of the inversion; with order 3 the matrix would be
  // singular. The determinant is -16 - 16 = -32, so entry (1,1) is -4 / -32 = 1/8.
  INVERT_MATRIX(a, 2, flag);
  EXPECT_EQ(flag, 0);
  expect_rows(a, {{0.125, 0.125}, {0.125, -0.125}}, 1e-16);
}

TEST(InvertMatrix, SingularMatricesSetTheFlag) {
  struct Case {
    const char* what;
    std::initializer_list<std::initializer_list<double>> rows;
  };
  const Case cases[] = {
      {"a row of zeros", {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}},
      {"two proportional rows", {{1, 2, 3}, {2, 4, 6}, {0, 1, 5}}},
      {"all zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Mat3 a;
    set_rows(a, c.rows);
    // Starts at the success value, so the 1 expected below must come from the call.
    int flag = 0;
    INVERT_MATRIX(a, 3, flag);
    EXPECT_EQ(flag, 1) << c.what;
  }
  Mat3 nan;
  set_rows(nan, {{std::nan(""), 0, 0}, {0, std::nan(""), 0}, {0, 0, std::nan("")}});
  int flag = 0;
  INVERT_MATRIX(nan, 3, flag);
  EXPECT_EQ(flag, 1) << "no pivot can be chosen among values that are not numbers";
}

TEST(InvertMatrix, OrderZeroDoesNothing) {
  Mat3 a;
  a(1, 1) = 5;
  int flag = -1;
  INVERT_MATRIX(a, 0, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(a(1, 1), 5.0);
}

TEST(MatrixProducts, BatchOfVectorsAndEmptyBatch) {
  Mat3 a;
  set_rows(a, {{1, 2, 3}, {0, 1, 0}, {-1, 0, 2}});
  FArray<double, 6> x;
  const double xs[] = {1, 1, 1, 2, 0, -1};
  for (int k = 1; k <= 6; ++k) x(k) = xs[k - 1];
  FArray<double, 6> y;
  // x holds two vectors end to end, and y takes their products in the same layout. The first,
  // (1,1,1), gives (6,1,1); the second, (2,0,-1), gives (2 - 3, 0, -2 - 2) = (-1,0,-4).
  MULTIPLY_MATRIX3(y, a, x, 2);
  const double ys[] = {6, 1, 1, -1, 0, -4};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(y(k), ys[k - 1]) << k;

  Mat6 b;
  Vec6 x6, y6;
  y6.fill(9.0);
  MULTIPLY_MATRIX6(y6, b, x6, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(y6(k), 9.0) << "n = 0 writes nothing";
}

TEST(CapNorms, TranslationsAndRotationsApart) {
  Vec3 c;
  c(1) = 3;
  c(2) = -4;
  c(3) = -2;
  double a = 0, b = 0;
  // The third component is a rotation and stays out of the first norm: sqrt(9 + 16) = 5 for the
  // translations, |-2| = 2 for the rotation. The max norms below take the largest magnitude
  // instead of the root of squares.
  CAP_DISP_NORMS_2D(c, a, b);
  EXPECT_EQ(a, 5.0);
  EXPECT_EQ(b, 2.0);
  c(1) = -2;
  c(2) = 2;
  c(3) = 0.5;
  CAP_DISP_MAX_NORMS_2D(c, a, b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 0.5);

  Vec6 d;
  const double ds[] = {1, -2, 2, 0, 3, -4};
  for (int k = 1; k <= 6; ++k) d(k) = ds[k - 1];
  CAP_DISP_NORMS_3D(d, a, b);
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 5.0);
  CAP_DISP_MAX_NORMS_3D(d, a, b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 4.0);
}

TEST(KeepMinMax, EqualAndUndefinedValuesLeaveTheEntry) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double a = 1.0;
  KEEP_MIN(a, 1.0);
  EXPECT_EQ(a, 1.0);
  // An ordered comparison with NaN is false, so an undefined result cannot displace a valid
  // extreme.
  KEEP_MIN(a, nan);
  EXPECT_EQ(a, 1.0);
  KEEP_MIN(a, -3.0);
  EXPECT_EQ(a, -3.0);
  KEEP_MAX(a, nan);
  EXPECT_EQ(a, -3.0);
  KEEP_MAX(a, 2.0);
  EXPECT_EQ(a, 2.0);
}

TEST(CapEnvelopes, FirstAnalysisSetsBothThenTheyWiden) {
  ENVELOPE_MAX.CAP_VALUES.clear();
  ENVELOPE_MIN.CAP_VALUES.clear();
  Vec3 load, disp;
  load(1) = 10;
  load(2) = -5;
  load(3) = 100;
  disp(1) = 0.1;
  disp(2) = -0.2;
  disp(3) = 0.003;
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
  // With a count of 1 the values are stored as they are. Compared with the zeros of the reset, a
  // load of -5 would leave the maximum at 0. Loads go to entries 1 to 3 and displacements to 7 to
  // 9, so disp(2) is found at entry 8.
  UPDATE_CAP_ENVELOPES_2D(load, disp);
  EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(2), -5.0) << "the first analysis replaces the zeros of the reset";
  EXPECT_EQ(ENVELOPE_MIN.CAP_VALUES(2), -5.0);
  EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(8), -0.2);

  ENVELOPE_CONTROL.ENVELOPE_COUNT = 2;
  load(1) = 20;
  load(2) = -9;
  disp(3) = -0.001;
  UPDATE_CAP_ENVELOPES_2D(load, disp);
  EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(1), 20.0);
  EXPECT_EQ(ENVELOPE_MIN.CAP_VALUES(1), 10.0);
  EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(2), -5.0);
  EXPECT_EQ(ENVELOPE_MIN.CAP_VALUES(2), -9.0);
  EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(9), 0.003);
  EXPECT_EQ(ENVELOPE_MIN.CAP_VALUES(9), -0.001);
  for (int k : {4, 5, 6, 10, 11, 12}) EXPECT_EQ(ENVELOPE_MAX.CAP_VALUES(k), 0.0) << "2-D leaves entry " << k;
  // The envelopes and their count are global, so they are reset for whatever test runs next.
  ENVELOPE_CONTROL.clear();
  ENVELOPE_MAX.CAP_VALUES.clear();
  ENVELOPE_MIN.CAP_VALUES.clear();
}

}  // namespace
}  // namespace torva
