// An allocator for the large work arrays of one analysis (the plate's element
// matrices and its eliminated equations, tens of megabytes written once and
// read many times) and for the text of a file of megabytes that a record
// reader holds (a large group's pile results work file).
//
// A block of at least LARGE_PAGE_BYTES is mapped on a 2 MB boundary and
// offered to the system for large pages: a fresh block then costs one page
// fault per 2 MB instead of one per 4 KB (each fault of a small page was
// dearer than the zeroing it does), and the elimination's reads across the
// front miss the address cache less. Where the system does not give large
// pages the block is ordinary memory. Smaller blocks come from operator new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace torva {

inline constexpr std::size_t LARGE_PAGE_BYTES = std::size_t{2} << 20;

// The first multiple of `alignment` (a power of two) at or after `at`: the
// start of an aligned block inside a mapping that starts at `at`, wherever
// the system placed the mapping.
constexpr std::uintptr_t align_up(std::uintptr_t at, std::size_t alignment) {
  const std::uintptr_t a = alignment;
  return (at + a - 1) & ~(a - 1);
}

// Where a large block of `bytes` lies in its mapping: the mapping holds the
// bytes rounded up to whole large pages and one large page more (`mapped`),
// so that the block (`kept` bytes from the first 2 MB boundary at or after
// the mapping's start `at`) fits whatever address the system returned; the
// `before` bytes ahead of it and the `after` bytes behind it go back.
struct LargeBlockPlace {
  std::size_t mapped = 0;
  std::uintptr_t start = 0;
  std::size_t kept = 0;
  std::size_t before = 0, after = 0;
};
constexpr LargeBlockPlace place_large_block(std::uintptr_t at, std::size_t bytes) {
  LargeBlockPlace b;
  b.kept = (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
  b.mapped = b.kept + LARGE_PAGE_BYTES;
  b.start = align_up(at, LARGE_PAGE_BYTES);
  b.before = b.start - at;
  b.after = b.mapped - b.before - b.kept;
  return b;
}

// Whether a large block is mapped on its own (on a 2 MB boundary, zero-filled)
// rather than taken from operator new (other systems, and the address
// sanitizer's builds, which watch the bounds of operator new's blocks).
bool large_blocks_mapped();

// `bytes` of memory, zero-filled when it is a mapped large block; throws
// std::bad_alloc when there is none.
void* allocate_large(std::size_t bytes);
void free_large(void* p, std::size_t bytes) noexcept;

template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_large(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { free_large(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};

// An array of n trivial values (left unset) in such memory.
struct LargeBlockDeleter {
  std::size_t bytes = 0;
  void operator()(void* p) const noexcept { free_large(p, bytes); }
};
template <class T>
using LargeBlock = std::unique_ptr<T[], LargeBlockDeleter>;
template <class T>
LargeBlock<T> make_large_block(std::size_t n) {
  static_assert(std::is_trivial_v<T>);
  if (n == 0) n = 1;
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
  return LargeBlock<T>(static_cast<T*>(allocate_large(n * sizeof(T))), LargeBlockDeleter{n * sizeof(T)});
}

}  // namespace torva
