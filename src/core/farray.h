// Fixed-capacity tables indexed from 1, the storage of every engine table.
//
// The engine is procedural over global tables of fixed capacity: pile groups,
// sections, soil layers, nodes. FArray keeps the 1-based indices of the
// engineering formulas and checks every index in test and debug builds, so an
// overflow is a test failure instead of silent corruption of a neighbour table.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#if defined(TORVA_BOUNDS_CHECKS) || !defined(NDEBUG)
#include <cstdio>
#include <cstdlib>
#define TORVA_INDEX_CHECK(cond, idx, cap)                                                        \
  do {                                                                                            \
    if (!(cond)) {                                                                                \
      std::fprintf(stderr, "torva: table index %ld outside 1..%ld (%s:%d)\n", (long)(idx),       \
                   (long)(cap), __FILE__, __LINE__);                                              \
      std::abort();                                                                               \
    }                                                                                             \
  } while (0)
#else
#define TORVA_INDEX_CHECK(cond, idx, cap) ((void)0)
#endif

namespace torva {

// A table of N values, indexed 1..N.
template <typename T, std::size_t N>
class FArray {
 public:
  static constexpr std::size_t capacity = N;

  T& operator()(long i) {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N), i, N);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(long i) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N), i, N);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  // Sets every slot to v (a cleared table holds T{}).
  void fill(const T& v) { data_.fill(v); }
  void clear() { data_.fill(T{}); }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

 private:
  std::array<T, N> data_{};
};

// A table of N1 x N2 values, indexed (1..N1, 1..N2); the first index varies fastest.
template <typename T, std::size_t N1, std::size_t N2>
class FArray2 {
 public:
  static constexpr std::size_t extent1 = N1;
  static constexpr std::size_t extent2 = N2;

  T& operator()(long i, long j) {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    return data_[static_cast<std::size_t>(i - 1) + N1 * static_cast<std::size_t>(j - 1)];
  }
  const T& operator()(long i, long j) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    return data_[static_cast<std::size_t>(i - 1) + N1 * static_cast<std::size_t>(j - 1)];
  }
  void fill(const T& v) { data_.fill(v); }
  void clear() { data_.fill(T{}); }

 private:
  std::array<T, N1 * N2> data_{};
};

// A table of N1 x N2 x N3 values, indexed from 1 in each dimension; the first index varies fastest.
template <typename T, std::size_t N1, std::size_t N2, std::size_t N3>
class FArray3 {
 public:
  T& operator()(long i, long j, long k) {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    TORVA_INDEX_CHECK(k >= 1 && k <= static_cast<long>(N3), k, N3);
    return data_[static_cast<std::size_t>(i - 1) +
                 N1 * (static_cast<std::size_t>(j - 1) + N2 * static_cast<std::size_t>(k - 1))];
  }
  const T& operator()(long i, long j, long k) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    TORVA_INDEX_CHECK(k >= 1 && k <= static_cast<long>(N3), k, N3);
    return data_[static_cast<std::size_t>(i - 1) +
                 N1 * (static_cast<std::size_t>(j - 1) + N2 * static_cast<std::size_t>(k - 1))];
  }
  void fill(const T& v) { data_.fill(v); }
  void clear() { data_.fill(T{}); }

 private:
  std::array<T, N1 * N2 * N3> data_{};
};

// A literal documented as single precision, widened to double: sp(1.1f) is
// 1.100000023841858. Writing the f suffix through this helper keeps the intent visible.
constexpr double sp(float v) { return static_cast<double>(v); }

}  // namespace torva
