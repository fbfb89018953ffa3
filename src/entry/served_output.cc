/*
 * Gathers an output in one contiguous block, keeping size_ within capacity_. Take resets both, so
 * a later Write starts a new block.
 */
#include "entry/served_output.h"

#include <cerrno>
#include <cstring>

namespace vorelkaw {

bool MemoryOutput::Write(const void* source, size_t count) {
  if (count == 0) return true;
  if (count > capacity_ - size_) {
    size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_;
    // With 4000 of 4096 bytes used and 5000 more to come, 8192 leaves only 4192 free, so capacity
    // doubles again to 16384.
    while (capacity - size_ < count) {
      if (capacity > SIZE_MAX / 2) return false;
      capacity *= 2;
    }
    BlockPtr<unsigned char> grown(static_cast<unsigned char*>(MemAllocLarge(platform_, capacity)));
    if (grown == nullptr) return false;
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  std::memcpy(data_.get() + size_, source, count);
  size_ += count;
  return true;
}

int MemoryOutput::FailureReason() const { return ENOMEM; }

BlockPtr<unsigned char> MemoryOutput::Take(size_t& size) {
  size = size_;
  size_ = 0;
  capacity_ = 0;
  return std::move(data_);
}

}  // namespace vorelkaw
