#include "core/large_pages.h"

#include <cstdint>

// Under the address sanitizer every block comes from operator new, so that
// the sanitizer watches the large arrays' bounds as it watches the rest.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define TORVA_LARGE_PAGES 1
#include <sys/mman.h>
#endif

namespace torva {

namespace {

static_assert(alignof(std::max_align_t) <= LARGE_PAGE_BYTES);

#if defined(TORVA_LARGE_PAGES)
bool is_large(std::size_t bytes) { return bytes >= LARGE_PAGE_BYTES; }

// The mapping of a large block: its bytes rounded up to whole large pages,
// and one large page more to start on a boundary.
std::size_t mapped_bytes(std::size_t bytes) {
  return (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES + LARGE_PAGE_BYTES;
}
#endif

}  // namespace

bool large_blocks_mapped() {
#if defined(TORVA_LARGE_PAGES)
  return true;
#else
  return false;
#endif
}

void* allocate_large(std::size_t bytes) {
#if defined(TORVA_LARGE_PAGES)
  if (is_large(bytes)) {
    const std::size_t mapped = mapped_bytes(bytes);
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Keep the aligned part only: the pieces before and after go back.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (at + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
    const std::size_t kept = mapped - LARGE_PAGE_BYTES;
    if (start > at) munmap(p, start - at);
    const std::uintptr_t end = start + kept;
    if (at + mapped > end) munmap(reinterpret_cast<void*>(end), at + mapped - end);
    void* block = reinterpret_cast<void*>(start);
    // Only advice: a system without large pages keeps ordinary ones.
    (void)madvise(block, kept, MADV_HUGEPAGE);
    return block;
  }
#endif
  return ::operator new(bytes);
}

void free_large(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
#if defined(TORVA_LARGE_PAGES)
  if (is_large(bytes)) {
    munmap(p, mapped_bytes(bytes) - LARGE_PAGE_BYTES);
    return;
  }
#else
  (void)bytes;
#endif
  ::operator delete(p);
}

}  // namespace torva
