// A sum of doubles rounded once: the partial sums are kept exactly as a list
// of non-overlapping doubles (each addition splits into its rounded sum and
// its exact error), and only the final value is rounded, to nearest. The
// result therefore does not depend on the order of the terms, and terms that
// cancel exactly (a and -a, or the same values added in another order) leave
// no trace. A sum that overflows, or meets an infinity or a value that is not
// a number, is the plain running sum.
#pragma once

#include <cmath>
#include <utility>

namespace torva {

class ExactSum {
 public:
  void add(double x) {
    plain_ += x;
    if (!std::isfinite(x)) return;
    int kept = 0;
    for (int j = 0; j < count_; ++j) {
      double y = partials_[j];
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      const double hi = x + y;
      const double lo = y - (hi - x);
      if (lo != 0.0) partials_[kept++] = lo;
      x = hi;
    }
    // Non-overlapping doubles span at most 2098 bits of exponent range, 53
    // bits each: 40 partials at most, so the table never fills.
    partials_[kept++] = x;
    count_ = kept;
  }

  double value() const {
    if (!std::isfinite(plain_)) return plain_;
    int n = count_;
    if (n == 0) return 0.0;
    double hi = partials_[--n];
    double lo = 0.0;
    while (n > 0) {
      const double x = hi;
      const double y = partials_[--n];
      hi = x + y;
      lo = y - (hi - x);
      if (lo != 0.0) break;
    }
    // Round half to even across the remaining partials: when the rest of the
    // expansion pushes the discarded half the same way, round away.
    if (n > 0 && ((lo < 0.0 && partials_[n - 1] < 0.0) || (lo > 0.0 && partials_[n - 1] > 0.0))) {
      const double y = lo * 2.0;
      const double x = hi + y;
      if (y == x - hi) hi = x;
    }
    return hi;
  }

 private:
  static constexpr int kCapacity = 64;
  double partials_[kCapacity] = {};
  int count_ = 0;
  double plain_ = 0.0;
};

// The threads for sums of `terms` terms each, made side by side, one sum an
// item: the team, from a few hundred terms on (below, waking the threads
// would cost more than the additions).
inline int exact_sum_team(int team, int terms) { return terms >= 256 ? team : 1; }

}  // namespace torva
