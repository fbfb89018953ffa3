/*
 * Places a header with the platform and its handle in front of each data area. Both allocators
 * check the size, then share one path that allocates, locks and writes the header; freeing steps
 * back from the data pointer to read it.
 */
#include "support/memory_blocks.h"

#include <cstring>

namespace vorelkaw {
namespace {

struct BlockHeader {
  Platform* platform;
  GlobalHandle handle;
};
static_assert(sizeof(BlockHeader) <= kBlockHeaderSize);

BlockHeader ReadHeader(const void* pointer) {
  BlockHeader header;
  std::memcpy(&header, static_cast<const unsigned char*>(pointer) - kBlockHeaderSize,
              sizeof header);
  return header;
}

void* Allocate(Platform& platform, uint64_t size) {
  const GlobalHandle handle = platform.GlobalAlloc(static_cast<uint32_t>(size + kBlockHeaderSize));
  if (handle == 0) return nullptr;
  void* block = platform.GlobalLock(handle);
  if (block == nullptr) {
    platform.GlobalFree(handle);
    return nullptr;
  }
  const BlockHeader header{&platform, handle};
  std::memcpy(block, &header, sizeof header);
  return static_cast<unsigned char*>(block) + kBlockHeaderSize;
}

}  // namespace

void* MemAlloc(Platform& platform, uint32_t size) {
  if (size == 0 || size > kMaxBlockSize) return nullptr;
  return Allocate(platform, size);
}

void* MemAllocLarge(Platform& platform, uint64_t size) {
  // Keeps size plus header within 32 bits, so the cast in Allocate drops nothing: with a 16-byte
  // header the largest size is 4,294,967,279.
  if (size == 0 || size > UINT32_MAX - kBlockHeaderSize) return nullptr;
  return Allocate(platform, size);
}

void MemFree(void* pointer) {
  if (pointer == nullptr) return;
  // Held as a copy, because the header lies inside the block that is unlocked and freed below.
  const BlockHeader header = ReadHeader(pointer);
  header.platform->GlobalUnlock(header.handle);
  header.platform->GlobalFree(header.handle);
}

GlobalHandle BlockHandle(const void* pointer) { return ReadHeader(pointer).handle; }

int LoadRoutine(Platform& platform, uint16_t heapSize) {
  if (heapSize == 0) return 0;
  return platform.LocalInit(0, 0, heapSize);
}

}  // namespace vorelkaw
