#include "core/thread_pages.h"

#include <unistd.h>

#include <algorithm>

namespace torva {

namespace {

// The numbers of the tables' rounds, from 1 on.
std::atomic<std::uint64_t> g_rounds{0};

std::uint64_t new_round() { return g_rounds.fetch_add(1, std::memory_order_relaxed) + 1; }

// The calling thread's current run: of the table round `round`, free from
// `at` on for `left` bytes. A thread that takes from two tables by turns
// starts a new run at every change (it keeps one run only).
struct CurrentRun {
  std::uint64_t round = 0;
  unsigned char* at = nullptr;
  std::size_t left = 0;
};
thread_local CurrentRun t_run;

constexpr std::size_t kAlign = 8;

}  // namespace

ThreadPages::ThreadPages(std::size_t runs) : pages_(runs * RUN_BYTES, RUN_BYTES), runs_(runs), round_(new_round()) {
  // Each run is filled from its start by one thread: one large page a run.
  pages_.offer_large_pages();
}

std::size_t ThreadPages::runs_for(std::size_t blocks, std::size_t block_bytes) {
  const std::size_t bytes = std::max<std::size_t>((block_bytes + kAlign - 1) / kAlign * kAlign, kAlign);
  const std::size_t per_run = std::max<std::size_t>(RUN_BYTES / bytes, 1);
  const long configured = sysconf(_SC_NPROCESSORS_CONF);
  const std::size_t threads = (configured > 0 ? static_cast<std::size_t>(configured) : 1) + 1;
  return (blocks + per_run - 1) / per_run + threads;
}

unsigned char* ThreadPages::next_run() {
  // Past the last run the counter only grows; each failed take adds one.
  const std::size_t r = next_run_.fetch_add(1, std::memory_order_relaxed);
  if (r >= runs_) return nullptr;
  return static_cast<unsigned char*>(pages_.data()) + r * RUN_BYTES;
}

void* ThreadPages::take(std::size_t bytes) {
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
  if (bytes == 0 || bytes > RUN_BYTES) return nullptr;
  CurrentRun& run = t_run;
  if (run.round != round_ || run.left < bytes) {
    unsigned char* fresh = next_run();
    if (fresh == nullptr) return nullptr;
    run = CurrentRun{round_, fresh, RUN_BYTES};
  }
  void* block = run.at;
  run.at += bytes;
  run.left -= bytes;
  return block;
}

void ThreadPages::zero(int threads) {
  pages_.zero(threads);
  next_run_.store(0, std::memory_order_relaxed);
  round_ = new_round();
}

}  // namespace torva
