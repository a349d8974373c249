#include "core/zero_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/large_pages.h"
#include "core/parallel_items.h"

namespace torva {

namespace {

std::size_t page_bytes() {
  static const std::size_t page = [] {
    const long p = sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<std::size_t>(p) : std::size_t{4096};
  }();
  return page;
}

}  // namespace

ZeroPages::ZeroPages(std::size_t bytes, std::size_t alignment) : bytes_(bytes) {
  const std::size_t page = page_bytes();
  mapped_ = (bytes + page - 1) / page * page;
  if (mapped_ == 0) mapped_ = page;
  // A start on a boundary coarser than a page: map that much more and start
  // the table at the first boundary.
  const std::size_t extra = alignment > page ? alignment : 0;
  void* p = mmap(nullptr, mapped_ + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  mapping_ = p;
  data_ = p;
  if (extra != 0) data_ = reinterpret_cast<void*>(align_up(reinterpret_cast<std::uintptr_t>(p), extra));
  mapped_ += extra;
}

ZeroPages::~ZeroPages() {
  if (mapping_ != nullptr) munmap(mapping_, mapped_);
}

void ZeroPages::offer_large_pages() {
#if defined(MADV_HUGEPAGE)
  (void)madvise(mapping_, mapped_, MADV_HUGEPAGE);
#endif
}

void ZeroPages::zero(int threads) {
  // A private anonymous mapping refills dropped pages with zeros on the next
  // touch; where the system refuses (locked pages), the slice's bytes are
  // zeroed by hand.
  const std::size_t page = page_bytes();
  const std::size_t pages = mapped_ / page;
  const int slices =
      static_cast<int>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, pages));
  unsigned char* const start = static_cast<unsigned char*>(mapping_);
  unsigned char* const first = static_cast<unsigned char*>(data_);
  unsigned char* const end = first + bytes_;
  const auto slice = [&](int k) {
    unsigned char* from = start + pages * static_cast<std::size_t>(k - 1) / static_cast<std::size_t>(slices) * page;
    unsigned char* to = start + pages * static_cast<std::size_t>(k) / static_cast<std::size_t>(slices) * page;
    if (to <= from || madvise(from, static_cast<std::size_t>(to - from), MADV_DONTNEED) == 0) return;
    from = std::max(from, first);
    to = std::min(to, end);
    if (to > from) std::memset(from, 0, static_cast<std::size_t>(to - from));
  };
  // One slice (every clear at a run's start) needs no thread team.
  if (slices == 1)
    slice(1);
  else
    parallel_items(slices, slices, slice);
}

}  // namespace torva
