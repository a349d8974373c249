#include "core/zero_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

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

ZeroPages::ZeroPages(std::size_t bytes) : bytes_(bytes) {
  const std::size_t page = page_bytes();
  mapped_ = (bytes + page - 1) / page * page;
  if (mapped_ == 0) mapped_ = page;
  void* p = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = p;
}

ZeroPages::~ZeroPages() {
  if (data_ != nullptr) munmap(data_, mapped_);
}

void ZeroPages::zero() {
  // A private anonymous mapping refills dropped pages with zeros on the next
  // touch; if the system refuses, zero the bytes by hand.
  if (madvise(data_, mapped_, MADV_DONTNEED) != 0) std::memset(data_, 0, bytes_);
}

}  // namespace torva
