#include "core/thread_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace torva {

namespace {

// More workers than this are never started, whatever a loop asks for.
constexpr int kMaxWorkers = 255;

// Loops at a lower helper limit before more helpers are tried again: at
// least, and at most after loops that kept slowing down.
constexpr int kCalmLoops = 8;
constexpr int kMaxCalmLoops = 1024;

// True on a worker, and on a calling thread while it runs the items of a loop.
thread_local bool in_team_loop = false;

using Clock = std::chrono::steady_clock;

class Team {
 public:
  ~Team() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void run(int threads, int count, void (*fn)(void*, int), void* context) {
    std::lock_guard<std::mutex> one_loop(run_mutex_);
    start_workers(threads - 1);
    // Loops of no more items than threads (one item each) and loops of more
    // keep their limits apart.
    History& history = histories_[count <= threads ? 1 : 0];
    const int helpers = std::min({threads - 1, static_cast<int>(workers_.size()), history.limit});
    std::uint64_t generation = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      generation = ++generation_;
      fn_.store(fn, std::memory_order_relaxed);
      context_.store(context, std::memory_order_relaxed);
      count_.store(count, std::memory_order_relaxed);
      left_.store(count, std::memory_order_relaxed);
      failure_ = nullptr;
      helpers_ = helpers;
      claim_.store((generation & 0xffffffffu) << 32 | 1u, std::memory_order_release);
    }
    if (helpers > 0) wake_.notify_all();
    const Clock::time_point start = Clock::now();
    in_team_loop = true;
    const int taken = take_items(generation);
    in_team_loop = false;
    const Clock::time_point free = Clock::now();
    {
      std::unique_lock<std::mutex> lock(done_mutex_);
      done_.wait(lock, [this] { return left_.load(std::memory_order_acquire) == 0; });
    }
    adjust_limit(history, threads - 1, helpers, count, taken, start, free, Clock::now());
    std::exception_ptr failure;
    {
      std::lock_guard<std::mutex> lock(failure_mutex_);
      failure = failure_;
      failure_ = nullptr;
    }
    if (failure) std::rethrow_exception(failure);
  }

  // After a loop: half the helpers when the loop took longer than the calling
  // thread alone would have (its own items' time times the items), as when
  // the system does not schedule the helpers on a busy machine; twice as many
  // and one more after kCalmLoops loops that did not.
  // The calm loops wanted double (up to kMaxCalmLoops) with every loop that
  // slowed down and halve with every growth, so that on a machine that stays
  // busy the team tries more helpers ever more rarely.
  struct History {
    int limit = kMaxWorkers;  // the most helpers a loop wakes now
    int calm = 0;             // loops since the limit last changed
    int wait = kCalmLoops;    // calm loops before more helpers are tried
  };
  static void adjust_limit(History& h, int wanted, int helpers, int count, int taken, Clock::time_point start,
                           Clock::time_point free, Clock::time_point end) {
    const auto grow = [&] {
      if (++h.calm < h.wait) return;
      h.limit = std::min(2 * helpers + 1, kMaxWorkers);
      h.calm = 0;
      h.wait = std::max(h.wait / 2, kCalmLoops);
    };
    if (helpers == 0) {
      if (wanted > 0) grow();
      return;
    }
    if (taken < 1) return;
    const double alone = std::chrono::duration<double>(free - start).count() / taken * count;
    if (std::chrono::duration<double>(end - start).count() > alone) {
      h.limit = helpers / 2;
      h.calm = 0;
      h.wait = std::min(2 * h.wait, kMaxCalmLoops);
    } else if (helpers == h.limit) {
      grow();
    }
  }

  int worker_count() {
    std::lock_guard<std::mutex> one_loop(run_mutex_);
    return static_cast<int>(workers_.size());
  }

 private:
  // Starts workers up to `wanted`; a thread the system refuses leaves the team smaller.
  void start_workers(int wanted) {
    wanted = std::min(wanted, kMaxWorkers);
    while (static_cast<int>(workers_.size()) < wanted) {
      const int index = static_cast<int>(workers_.size());
      try {
        workers_.emplace_back([this, index] { work(index); });
      } catch (...) {
        return;
      }
    }
  }

  // A worker: sleeps until a loop wants it, takes items until none is left.
  void work(int index) {
    in_team_loop = true;
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || (generation_ != seen && index < helpers_); });
        if (stop_) return;
        seen = generation_;
      }
      take_items(seen);
    }
  }

  // Takes the items of loop `generation` one at a time until none is left
  // (or the loop is over: a worker woken late takes nothing of a later loop);
  // returns how many it took.
  int take_items(std::uint64_t generation) {
    int taken = 0;
    for (;;) {
      std::uint64_t claim = claim_.load(std::memory_order_acquire);
      int item = 0;
      for (;;) {
        if (claim >> 32 != (generation & 0xffffffffu)) return taken;
        item = static_cast<int>(claim & 0xffffffffu);
        if (item > count_.load(std::memory_order_relaxed)) return taken;
        if (claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire)) break;
      }
      ++taken;
      try {
        fn_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed), item);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failure_mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(done_mutex_);
        done_.notify_all();
      }
    }
  }

  std::mutex run_mutex_;  // one loop at a time; guards the members up to mutex_
  std::vector<std::thread> workers_;
  History histories_[2];

  std::mutex mutex_;  // generation_, helpers_, stop_
  std::condition_variable wake_;
  std::uint64_t generation_ = 0;
  int helpers_ = 0;
  bool stop_ = false;

  // The loop running: its generation and next item, its body, its items, and
  // the items not yet done.
  std::atomic<std::uint64_t> claim_{0};
  std::atomic<void (*)(void*, int)> fn_{nullptr};
  std::atomic<void*> context_{nullptr};
  std::atomic<int> count_{0};
  std::atomic<int> left_{0};

  std::mutex done_mutex_;
  std::condition_variable done_;
  std::mutex failure_mutex_;
  std::exception_ptr failure_;
};

Team& team() {
  static Team t;
  return t;
}

}  // namespace

void run_team_loop(int threads, int count, void (*fn)(void*, int), void* context) {
  if (count < 1) return;
  if (threads <= 1 || count == 1 || in_team_loop) {
    for (int i = 1; i <= count; ++i) fn(context, i);
    return;
  }
  team().run(std::min(threads, count), count, fn, context);
}

int team_worker_count() { return team().worker_count(); }

}  // namespace torva
