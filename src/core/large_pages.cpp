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
    const std::size_t mapped = place_large_block(0, bytes).mapped;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Keep the aligned part only: the pieces before and after go back.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const LargeBlockPlace place = place_large_block(at, bytes);
    if (place.before > 0) munmap(p, place.before);
    if (place.after > 0) munmap(reinterpret_cast<void*>(place.start + place.kept), place.after);
    void* block = reinterpret_cast<void*>(place.start);
    // Only advice: a system without large pages keeps ordinary ones.
    (void)madvise(block, place.kept, MADV_HUGEPAGE);
    return block;
  }
#endif
  return ::operator new(bytes);
}

void free_large(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
#if defined(TORVA_LARGE_PAGES)
  if (is_large(bytes)) {
    munmap(p, place_large_block(0, bytes).kept);
    return;
  }
#else
  (void)bytes;
#endif
  ::operator delete(p);
}

}  // namespace torva
