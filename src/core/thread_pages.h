// Demand-zero memory (ZeroPages) handed out in blocks to the threads of a
// loop, for a table whose entries are made only when a thread first needs
// them.
//
// Each thread takes its blocks one after the other from a run of 2 MB of its
// own, which starts on a 2 MB boundary. Two things make this the cheap way
// for threads to fill fresh memory side by side:
// - The system maps the pages of such a run through one page table, and a
//   fault anywhere in the run takes that table's lock. Threads faulting in
//   runs of their own never queue on each other's lock; threads filling
//   neighbouring entries of one table did (a 2500-group run on 8 threads
//   spent about a tenth of its processor time spinning there).
// - The blocks lie densely, so the run takes memory for the bytes the
//   entries use, not for the room of every entry.
// - A run is offered to the system as one large page (2 MB): filled from its
//   start by one thread, it is zeroed at its first touch with little room
//   wasted, in one fault instead of 512. The kept p-y curves of a 2500-group
//   2-D run took 21 000 faults before, 44 after, and the run on 8 threads
//   became 4 to 5 % faster. (Large pages for the table as it was before the
//   runs, with room for every pile group side by side, were zeroed whole at
//   their first touch, room and all, and cost more.)
// A block's first touch should be a write: a page first read maps the shared
// zero page, and the write after it copies the page and flushes it from every
// processor the process runs on.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/zero_pages.h"

namespace torva {

class ThreadPages {
 public:
  static constexpr std::size_t RUN_BYTES = std::size_t{2} << 20;

  // Room for `runs` runs of RUN_BYTES.
  explicit ThreadPages(std::size_t runs);

  // The runs that hold `blocks` blocks of `block_bytes` (at most RUN_BYTES)
  // taken by any number of threads up to one more than the machine's
  // processors, each of which may leave its last run part-used. (A thread
  // team is never larger than the processors; the calling thread is one of
  // its members.)
  static std::size_t runs_for(std::size_t blocks, std::size_t block_bytes);

  // A block of `bytes` (at most RUN_BYTES) reading as zero, on an 8-byte
  // boundary, from the calling thread's run; nullptr when the block does not
  // fit a run or no run is left. Any thread may call it at any time but
  // during zero().
  void* take(std::size_t bytes);

  // Hands every block back: the memory reads as zero again and later takes
  // start on fresh runs. No thread may take meanwhile. The pages go back on
  // `threads` threads side by side (ZeroPages::zero).
  void zero(int threads = 1);

  std::size_t runs() const { return runs_; }

 private:
  // A new run for the calling thread, or nullptr when none is left.
  unsigned char* next_run();

  ZeroPages pages_;
  std::size_t runs_;
  std::atomic<std::size_t> next_run_{0};
  // Names this table and its rounds of zero(), different from every other
  // table's and round's: a thread's current run (thread_pages.cpp) belongs to
  // the table and round whose number it carries.
  std::uint64_t round_;
};

}  // namespace torva
