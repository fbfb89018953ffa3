// The workbook library writes its XML through attribute records that it allocates one by one and
// uses without checking the allocation: where the heap can no longer grow (a limited address
// space), the first record it cannot have crashes the process. Before each phase that writes
// XML, the space those records take at most is made sure of, so that the heap holds it for the
// library (the allocator keeps at least 128 KiB of freed space at its top), or the conversion
// ends with a status where it cannot be had.
#pragma once

#include <cstddef>

#include "support/status.h"

namespace vorelkaw {

// Enough for the records of a row and of its cells, which the library frees as it goes.
inline constexpr size_t kRowWritingHeadroom = 64 * 1024;
// Enough for the workbook's own records and those of its largest element, with room to spare;
// no more than the allocator keeps, so that what is given back stays in the heap.
inline constexpr size_t kWorkbookHeadroom = 120 * 1024;

// What the library's unchecked copy of a label of `length` bytes takes (each byte may become a
// seven-byte escape), with room for its records; no more than kWorkbookHeadroom.
size_t LabelCopyHeadroom(size_t length);

// Asks for `bytes` (at most kWorkbookHeadroom), rounded up to the library's attribute records,
// in those records, and gives them back. ST_OUT_OF_MEMORY when they cannot be had.
StatusCode EnsureHeapHeadroom(size_t bytes);

// Headroom held between the library calls that need it: one block as large as the records of
// `bytes` (rounded up to whole records, each with the allocator's header), given back to the
// heap just before such a call, so that the library's records find it free, and taken again
// right after, so that nothing the conversion allocates in between can use it. One allocation a
// call, where EnsureHeapHeadroom makes one for every record.
class HeapReserve {
 public:
  explicit HeapReserve(size_t bytes);
  ~HeapReserve() { Release(); }
  HeapReserve(const HeapReserve&) = delete;
  HeapReserve& operator=(const HeapReserve&) = delete;

  // The headroom a release makes sure of, in the terms of EnsureHeapHeadroom.
  size_t headroom() const { return headroom_; }

  // Takes the block, when it is not held. ST_OUT_OF_MEMORY when it cannot be had.
  StatusCode Take();
  // Gives the block back to the heap, when it is held.
  void Release();

 private:
  size_t headroom_;
  size_t blockSize_;
  void* block_ = nullptr;
};

}  // namespace vorelkaw
