// Counts the heap allocations of the calling thread by replacing the global
// operator new of the test program. Include it in exactly one source file of
// a test executable; read torva_test::allocations() before and after the code
// under test.
#pragma once

#include <cstdlib>
#include <new>

namespace torva_test {
inline thread_local long g_allocations = 0;
inline long allocations() { return g_allocations; }
}  // namespace torva_test

void* operator new(std::size_t size) {
  ++torva_test::g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
