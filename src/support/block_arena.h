// Block arena: many small pieces of memory carved out of a few large blocks from MemAlloc, all
// released together. A table of thousands of cells costs a handful of platform allocations
// instead of three per cell, and a failed allocation is still a failed MemAlloc of a chunk.
//
// Records and byte strings fill each chunk from its two ends, records upwards from the front and
// strings downwards from the back, so a string's odd length costs no padding before the next
// record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/memory_blocks.h"
#include "support/platform.h"

namespace vorelkaw {

// The size of the chunks an arena asks MemAlloc for, unless a piece needs a larger one.
inline constexpr uint32_t kArenaChunkSize =
    kMaxBlockSize & ~uint32_t{alignof(std::max_align_t) - 1};

class BlockArena {
 public:
  // `chunkSize` is the smallest chunk taken; tests make it 1 to give every piece a chunk.
  explicit BlockArena(Platform& platform, uint32_t chunkSize = kArenaChunkSize)
      : platform_(&platform), chunkSize_(chunkSize) {}
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;
  ~BlockArena() { Release(); }

  // Room for one T (not initialised), or null when a new chunk was needed and MemAlloc refused
  // it. T's alignment is at most that of std::max_align_t.
  template <typename T>
  T* TakeRecord() {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    const size_t start = (front_ + alignof(T) - 1) & ~(alignof(T) - 1);
    if (chunk_ == nullptr || start + sizeof(T) > back_)
      return static_cast<T*>(NewChunk(sizeof(T), true));
    front_ = start + sizeof(T);
    return reinterpret_cast<T*>(chunk_ + start);
  }

  // `size` bytes without alignment, or null like TakeRecord.
  char* TakeBytes(size_t size) {
    if (chunk_ == nullptr || front_ + size > back_)
      return static_cast<char*>(NewChunk(size, false));
    back_ -= size;
    return reinterpret_cast<char*>(chunk_ + back_);
  }

  // Where the arena stands: rewinding to it gives back every piece taken after it.
  struct Mark {
    unsigned char* chunk = nullptr;
    size_t front = 0;
    size_t back = 0;
  };
  Mark Position() const { return {chunk_, front_, back_}; }

  // Returns to MemFree the chunks taken since `mark` and frees the room taken after it in its
  // chunk; the pieces taken before it stay.
  void RewindTo(const Mark& mark);

  // Returns every chunk to MemFree; the arena can be used again afterwards.
  void Release() { RewindTo(Mark{}); }

 private:
  // Takes a chunk with room for `size` bytes and serves them from its front or its back.
  void* NewChunk(size_t size, bool front);

  Platform* platform_;
  uint32_t chunkSize_;
  unsigned char* chunk_ = nullptr;  // the newest chunk; its first bytes link to the one before
  size_t front_ = 0;                // the first free byte
  size_t back_ = 0;                 // one past the last free byte
};

}  // namespace vorelkaw
