// Memory that reads as zero until it is written: the storage of the large
// engine tables.
//
// The tables hold room for the capacities the input may reach (2500 pile
// groups of 100 increments, ...), hundreds of megabytes in all, while an
// ordinary run uses a small part of them. ZeroPages reserves the room as
// demand-zero pages of the operating system: a page takes memory only when
// the run first writes it, and zero() hands every written page back, so
// clearing a table costs what the run used of it, not its capacity. Nothing
// of it is part of the library file.
#pragma once

#include <cstddef>

namespace torva {

class ZeroPages {
 public:
  // Reserves `bytes` of zeroed memory starting on a multiple of `alignment`
  // (a power of two; 0 the system's page); throws std::bad_alloc when the
  // address space cannot hold it.
  explicit ZeroPages(std::size_t bytes, std::size_t alignment = 0);
  ~ZeroPages();
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;

  void* data() const { return data_; }
  std::size_t bytes() const { return bytes_; }
  // Every byte reads as zero again; the pages written so far go back to the
  // system, in `threads` slices side by side (the system's freeing of the
  // pages is the cost: about a third of a microsecond a page, done alone
  // some 10 ms for the kept p-y curves of a 2500-group run).
  void zero(int threads = 1);

  // Offers the memory to the system for large pages (2 MB, where it gives
  // them): for a table written densely from its start, where a large page's
  // first touch zeroes little that would not be written anyway, and one fault
  // takes the place of 512. Only advice: without large pages nothing changes.
  void offer_large_pages();

 private:
  void* mapping_ = nullptr;  // the mapping (data_ may lie past its start, aligned)
  void* data_ = nullptr;
  std::size_t bytes_ = 0;
  std::size_t mapped_ = 0;  // bytes of the mapping: bytes_ rounded up to whole pages, and the alignment room
};

}  // namespace torva
