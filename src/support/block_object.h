// An object that lives in a memory block, for the few things a conversion keeps whose size the
// caller cannot hold in a fixed array: the allocation is counted and can be failed in tests like
// every other one.
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "support/memory_blocks.h"

namespace vorelkaw {

struct BlockObjectDeleter {
  template <typename T>
  void operator()(T* object) const {
    object->~T();
    MemFree(object);
  }
};

// Sole owner of an object in a block. A pointer to a polymorphic base frees the whole object
// when the base has a virtual destructor and is the object's only base.
template <typename T>
using BlockObject = std::unique_ptr<T, BlockObjectDeleter>;

// Constructs a T in a new block of `platform`; null when the block cannot be had.
// Requires: sizeof(T) <= kMaxBlockSize and T is not over-aligned.
template <typename T, typename... Args>
BlockObject<T> MakeBlockObject(Platform& platform, Args&&... args) {
  static_assert(sizeof(T) <= kMaxBlockSize);
  void* memory = MemAlloc(platform, static_cast<uint32_t>(sizeof(T)));
  if (memory == nullptr) return nullptr;
  return BlockObject<T>(::new (memory) T(std::forward<Args>(args)...));
}

}  // namespace vorelkaw
