// Memory blocks: all dynamic memory the library's own code uses. A block carries its platform
// handle (and the platform it came from) in a header in front of the caller's area, so the owner
// keeps nothing but the pointer and frees the block with that pointer alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "support/platform.h"

namespace vorelkaw {

// Largest request MemAlloc serves: requests of 65,536 bytes and more are refused.
inline constexpr uint32_t kMaxBlockSize = 65535;

// Bytes in front of every data area: the handle and the platform, padded so that the data area
// is aligned for any object.
inline constexpr size_t kBlockHeaderSize = alignof(std::max_align_t) > 2 * sizeof(void*)
                                               ? alignof(std::max_align_t)
                                               : 2 * sizeof(void*);

// Returns the data area of a new block of `size` bytes (not zeroed), or null: for a size of 0 or
// above kMaxBlockSize (without asking the platform), when the platform has no memory left, or
// when it cannot lock the block (the block is then released again).
void* MemAlloc(Platform& platform, uint32_t size);

// A block beyond MemAlloc's limit, for what must lie in one piece however long it grows (an
// output held in memory for its host): as MemAlloc, but null only for a size of 0, one that
// cannot carry the header within 32 bits, or when the platform has no memory. MemFree releases
// it.
void* MemAllocLarge(Platform& platform, uint64_t size);

// Releases the block whose data area begins at `pointer`, exactly as MemAlloc returned it.
// A null pointer does nothing.
void MemFree(void* pointer);

// The platform handle stored in front of a data area that MemAlloc returned.
GlobalHandle BlockHandle(const void* pointer);

struct MemFreeDeleter {
  void operator()(void* pointer) const { MemFree(pointer); }
};

// Sole owner of a block from MemAlloc.
template <typename T>
using BlockPtr = std::unique_ptr<T, MemFreeDeleter>;

// The library's load routine: sets up the local heap of `heapSize` bytes and returns non-zero on
// success; a size of 0 fails the load. The library's own code never uses that heap.
int LoadRoutine(Platform& platform, uint16_t heapSize);

inline constexpr uint16_t kLocalHeapSize = 0x8000;

}  // namespace vorelkaw
