// The engine's parallel loops: body(i) for every item i = 1 .. count, in an
// OpenMP parallel loop on at most `threads` threads (the calling thread among
// them). Items are handed out in runs of 8 neighbouring items (single items
// when the loop has fewer than 8 a thread, and for the last 8 a thread) to
// whichever thread asks next:
// neighbouring items, whose results sit side by side in
// memory, are mostly written by one thread (handing out single items made the
// pile loops of a 2500-group 2-D run take 1.9 s in all instead of 1.3 s on 8
// threads), and a thread that the system puts aside for a while (another
// process, a kernel worker writing our files) holds up only its short run.
// Runs that shrink as the loop goes on (the guided schedule) start with an
// eighth of the loop per thread: one such thread put aside for a few
// milliseconds kept all the others waiting at the loop's end (on 8 threads,
// about 1 ms a loop on average over a 2500-group run, 26 ms on its first loop,
// where the p-y curves are built).
//
// The body writes only what belongs to its item; whatever it computes must
// not depend on which thread runs it. An exception may not cross an OpenMP
// region: the body's exceptions are kept per item and the one of the lowest
// item is thrown again once the loop is done, whatever the thread count. A
// loop inside a running loop runs on its own thread alone (nested regions
// are inactive).
//
// Idle workers of the runtime wait at the end of each loop by its wait
// policy; the command-line host asks for the passive one, in which they sleep
// (docs/architecture.md, "Threads").
#pragma once

#include <exception>
#include <vector>

namespace torva {

// The failures of a loop's items, kept per item and brought back after it,
// the lowest item's first.
class ItemFailures {
 public:
  explicit ItemFailures(int count) : count_(count) {}
  // body(i), keeping its exception.
  template <class Body>
  void run(Body& body, int i) {
    try {
      body(i);
    } catch (...) {
#pragma omp critical(torva_parallel_items_failure)
      {
        if (failure_.empty()) failure_.resize(static_cast<std::size_t>(count_) + 1);
        failure_[static_cast<std::size_t>(i)] = std::current_exception();
      }
    }
  }
  void rethrow_first() const {
    for (const std::exception_ptr& f : failure_)
      if (f) std::rethrow_exception(f);
  }

 private:
  int count_;
  std::vector<std::exception_ptr> failure_;
};

template <class Body>
void parallel_items(int threads, int count, Body&& body) {
  if (count <= 0) return;
  ItemFailures failures(count);
  const int team = threads < 1 ? 1 : threads;
  // A loop of fewer than 8 items a thread (the six sums of a tangent, a
  // small group) hands out single items: runs of 8 would leave it to one thread.
  const int run = count >= 8 * team ? 8 : 1;
  // The last run's worth of items per thread goes out one at a time, so the
  // threads reach the loop's end within about one item of each other instead
  // of one run (on 8 threads, the waiting at the ends of a 2500-group run's
  // loops fell by about half). The items still start in order on one thread.
  const int bulk = run > 1 ? count - run * team : count;
#pragma omp parallel num_threads(team)
  {
#pragma omp for schedule(dynamic, run) nowait
    for (int i = 1; i <= bulk; ++i) failures.run(body, i);
#pragma omp for schedule(dynamic, 1) nowait
    for (int i = bulk + 1; i <= count; ++i) failures.run(body, i);
  }
  failures.rethrow_first();
}

// parallel_items with one more piece of work, `side()`, run beside the items:
// the first thread to arrive runs it, then joins the others on the items,
// which are handed out a few at a time (so the thread that ran `side` finds
// work left).
// Exceptions of `side` and of the items are brought back as in
// parallel_items, the side's first.
template <class Body, class Side>
void parallel_items_beside(int threads, int count, Body&& body, Side&& side) {
  ItemFailures failures(count);
  std::exception_ptr side_failure;
#pragma omp parallel num_threads(threads < 1 ? 1 : threads)
  {
#pragma omp single nowait
    {
      try {
        side();
      } catch (...) {
        side_failure = std::current_exception();
      }
    }
#pragma omp for schedule(dynamic, 4)
    for (int i = 1; i <= count; ++i) failures.run(body, i);
  }
  if (side_failure) std::rethrow_exception(side_failure);
  failures.rethrow_first();
}

}  // namespace torva
