/*
 * Chunks form a linked list through their own first bytes: NewChunk puts a fresh chunk at the
 * head, and RewindTo frees from the head back to the chunk its mark names.
 */
#include "support/block_arena.h"

#include <algorithm>
#include <cstring>

namespace vorelkaw {
namespace {

// In front of each chunk's pieces: the chunk taken before it, padded so records stay aligned.
constexpr size_t kChunkHeaderSize = alignof(std::max_align_t);
static_assert(sizeof(unsigned char*) <= kChunkHeaderSize);

unsigned char* PreviousChunk(const unsigned char* chunk) {
  unsigned char* previous;
  std::memcpy(&previous, chunk, sizeof previous);
  return previous;
}

}  // namespace

void* BlockArena::NewChunk(size_t size, bool front) {
  const size_t wanted = std::max<size_t>(chunkSize_, kChunkHeaderSize + size);
  if (wanted > kMaxBlockSize) return nullptr;
  auto* chunk = static_cast<unsigned char*>(MemAlloc(*platform_, static_cast<uint32_t>(wanted)));
  if (chunk == nullptr) return nullptr;
  // Nothing has changed up to here, so a refused chunk leaves the arena as it was.
  std::memcpy(chunk, &chunk_, sizeof chunk_);
  chunk_ = chunk;
  front_ = kChunkHeaderSize;
  back_ = wanted;
  if (front) {
    front_ += size;
    return chunk + kChunkHeaderSize;
  }
  back_ -= size;
  return chunk + back_;
}

void BlockArena::RewindTo(const Mark& mark) {
  // A default Mark has a null chunk, so Release walks past the oldest chunk and frees them all.
  while (chunk_ != mark.chunk) {
    unsigned char* const previous = PreviousChunk(chunk_);
    MemFree(chunk_);
    chunk_ = previous;
  }
  front_ = mark.front;
  back_ = mark.back;
}

}  // namespace vorelkaw
