// Fixed-capacity tables indexed from 1, the storage of every engine table.
//
// The engine is procedural over global tables of fixed capacity: pile groups,
// sections, soil layers, nodes. FArray keeps the 1-based indices of the
// engineering formulas and checks every index in test and debug builds, so an
// overflow is a test failure instead of silent corruption of a neighbour table.
//
// Where a table lives follows from its size. A small table (at most
// FIXED_TABLE_BYTES) holds its values in the object: on the stack for a local
// vector, zero-initialised static storage for a global table. A large table of
// numbers sits on demand-zero pages (core/zero_pages.h): it takes memory only
// where a run writes it, and clear() hands the written pages back, so a
// one-pile run neither pays for nor clears the room of 2500 pile groups.
// Store the dimension a run grows in (usually the pile group) last, so that
// the pages a small run touches stay few.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "core/zero_pages.h"

#if defined(TORVA_BOUNDS_CHECKS) || !defined(NDEBUG)
#include <cstdio>
#include <cstdlib>
#define TORVA_INDEX_CHECK(cond, idx, cap)                                                                         \
  do {                                                                                                            \
    if (!(cond)) {                                                                                                \
      std::fprintf(stderr, "torva: table index %ld outside 1..%ld (%s:%d)\n", (long)(idx), (long)(cap), __FILE__, \
                   __LINE__);                                                                                     \
      std::abort();                                                                                               \
    }                                                                                                             \
  } while (0)
#else
#define TORVA_INDEX_CHECK(cond, idx, cap) ((void)0)
#endif

namespace torva {

// Tables above this size (in bytes) of plain numbers sit on demand-zero pages.
inline constexpr std::size_t FIXED_TABLE_BYTES = 64 * 1024;

template <typename T, std::size_t Count>
inline constexpr bool on_zero_pages = (Count * sizeof(T) > FIXED_TABLE_BYTES) && std::is_arithmetic_v<T>;

// The values of a table, in the object.
template <typename T, std::size_t Count, bool Paged = on_zero_pages<T, Count>>
class TableStorage {
 public:
  T* data() { return values_.data(); }
  const T* data() const { return values_.data(); }
  void fill(const T& v) { values_.fill(v); }
  void clear(int /*threads*/ = 1) { values_.fill(T{}); }

 private:
  std::array<T, Count> values_{};
};

// The values of a large table of numbers, on demand-zero pages. Not copyable:
// a copy would touch every page of the capacity.
template <typename T, std::size_t Count>
class TableStorage<T, Count, true> {
 public:
  TableStorage() : pages_(Count * sizeof(T)), values_(static_cast<T*>(pages_.data())) {}
  T* data() { return values_; }
  const T* data() const { return values_; }
  void fill(const T& v) {
    if (v == T{})
      pages_.zero();
    else
      std::fill(values_, values_ + Count, v);
  }
  // The written pages handed back, on `threads` threads side by side.
  void clear(int threads = 1) { pages_.zero(threads); }
  // For a table written densely from its start (ZeroPages::offer_large_pages).
  void offer_large_pages() { pages_.offer_large_pages(); }

 private:
  ZeroPages pages_;
  T* values_;
};

// A table of N values, indexed 1..N.
template <typename T, std::size_t N>
class FArray {
 public:
  static constexpr std::size_t capacity = N;

  T& operator()(long i) {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N), i, N);
    return data_.data()[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(long i) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N), i, N);
    return data_.data()[static_cast<std::size_t>(i - 1)];
  }
  // Sets every slot to v (a cleared table holds T{}).
  void fill(const T& v) { data_.fill(v); }
  void clear(int threads = 1) { data_.clear(threads); }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

 private:
  TableStorage<T, N> data_;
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
    return data_.data()[static_cast<std::size_t>(i - 1) + N1 * static_cast<std::size_t>(j - 1)];
  }
  const T& operator()(long i, long j) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    return data_.data()[static_cast<std::size_t>(i - 1) + N1 * static_cast<std::size_t>(j - 1)];
  }
  void fill(const T& v) { data_.fill(v); }
  void clear(int threads = 1) { data_.clear(threads); }
  // The N1 * N2 values, the first index fastest.
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

 private:
  TableStorage<T, N1 * N2> data_;
};

// A table of N1 x N2 x N3 values, indexed from 1 in each dimension; the first index varies fastest.
template <typename T, std::size_t N1, std::size_t N2, std::size_t N3>
class FArray3 {
 public:
  T& operator()(long i, long j, long k) {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    TORVA_INDEX_CHECK(k >= 1 && k <= static_cast<long>(N3), k, N3);
    return data_.data()[static_cast<std::size_t>(i - 1) +
                        N1 * (static_cast<std::size_t>(j - 1) + N2 * static_cast<std::size_t>(k - 1))];
  }
  const T& operator()(long i, long j, long k) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= static_cast<long>(N1), i, N1);
    TORVA_INDEX_CHECK(j >= 1 && j <= static_cast<long>(N2), j, N2);
    TORVA_INDEX_CHECK(k >= 1 && k <= static_cast<long>(N3), k, N3);
    return data_.data()[static_cast<std::size_t>(i - 1) +
                        N1 * (static_cast<std::size_t>(j - 1) + N2 * static_cast<std::size_t>(k - 1))];
  }
  void fill(const T& v) { data_.fill(v); }
  void clear(int threads = 1) { data_.clear(threads); }
  void offer_large_pages() { data_.offer_large_pages(); }

 private:
  TableStorage<T, N1 * N2 * N3> data_;
};

// A literal documented as single precision, widened to double: sp(1.1f) is
// 1.100000023841858. Writing the f suffix through this helper keeps the intent visible.
constexpr double sp(float v) { return static_cast<double>(v); }

}  // namespace torva
