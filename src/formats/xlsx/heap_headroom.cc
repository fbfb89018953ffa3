/*
 * Heap space is secured by allocating and freeing it, sized in whole attribute records: either
 * many blocks at once as a probe, or one block held between calls.
 */
#include "formats/xlsx/heap_headroom.h"

#include <xlsxwriter/xmlwriter.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vorelkaw {
namespace {

constexpr size_t kRecordSize = sizeof(xml_attribute);
constexpr size_t kMostRecords = kWorkbookHeadroom / kRecordSize;
// What the allocator adds to each block at most: its header and the rounding to 16 bytes.
constexpr size_t kAllocatorOverhead = 32;

size_t RecordsFor(size_t bytes) {
  // The cap keeps the count within EnsureHeapHeadroom's array.
  return std::min((bytes + kRecordSize - 1) / kRecordSize, kMostRecords);
}

}  // namespace

size_t LabelCopyHeadroom(size_t length) {
  constexpr size_t kEscapeSize = 7;
  // Dividing the limit, not multiplying the length, keeps a huge length from overflowing.
  if (length >= (kWorkbookHeadroom - kRecordSize) / kEscapeSize) return kWorkbookHeadroom;
  return length * kEscapeSize + 1 + kRecordSize;
}

StatusCode EnsureHeapHeadroom(size_t bytes) {
  std::array<void*, kMostRecords> records{};
  const size_t wanted = RecordsFor(bytes);
  size_t had = 0;
  while (had < wanted && (records[had] = std::malloc(kRecordSize)) != nullptr) ++had;
  // Freed only after all were held together; otherwise one block could satisfy every request.
  for (size_t i = 0; i < had; ++i) std::free(records[i]);
  return had == wanted ? ST_OK : ST_OUT_OF_MEMORY;
}

HeapReserve::HeapReserve(size_t bytes)
    : headroom_(RecordsFor(bytes) * kRecordSize),
      blockSize_(RecordsFor(bytes) * (kRecordSize + kAllocatorOverhead)) {}

StatusCode HeapReserve::Take() {
  if (block_ == nullptr) block_ = std::malloc(blockSize_);
  return block_ != nullptr ? ST_OK : ST_OUT_OF_MEMORY;
}

void HeapReserve::Release() {
  std::free(block_);
  // Makes a repeated Release harmless and lets Take allocate again.
  block_ = nullptr;
}

}  // namespace vorelkaw
