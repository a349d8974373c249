// Run words that the parallel pile evaluations may set, every writer to the
// same value (the increment length of a property set, the sentinel layer top,
// the number of load cycles, pi). A store happens only when the word does not
// hold the value yet, and atomically, so concurrent writers and readers are
// well defined and the word is written once per run in practice.
#pragma once

#include <atomic>

namespace torva {

inline void store_shared_word(double& word, double v) {
  std::atomic_ref<double> shared(word);
  if (shared.load(std::memory_order_relaxed) != v) shared.store(v, std::memory_order_relaxed);
}

inline double load_shared_word(double& word) { return std::atomic_ref<double>(word).load(std::memory_order_relaxed); }

}  // namespace torva
