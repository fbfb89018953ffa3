/*
 * Answers reads and seeks from a memory block or through host callbacks, with -1 for failure.
 * MemoryInput keeps position_ within 0..size_, so the subtraction in Read cannot wrap.
 */
#include "entry/served_input.h"

#include <cstring>

namespace vorelkaw {
namespace {

constexpr int kFromStart = 0;
constexpr int kFromEnd = 2;

}  // namespace

int64_t MemoryInput::Read(void* destination, size_t count) {
  const size_t left = size_ - position_;
  const size_t taken = count < left ? count : left;
  if (taken != 0) std::memcpy(destination, data_ + position_, taken);
  position_ += taken;
  return static_cast<int64_t>(taken);
}

int64_t MemoryInput::Seek(int64_t offset, int whence) {
  // With 100 bytes, whence 2 and offset -30, base is 100, offsets -100 to 0 pass, and the position
  // becomes 70.
  const int64_t base = whence == kFromEnd ? static_cast<int64_t>(size_) : 0;
  if (whence != kFromStart && whence != kFromEnd) return -1;
  // Checked before adding, so no sum can overflow.
  if (offset < -base || offset > static_cast<int64_t>(size_) - base) return -1;
  position_ = static_cast<size_t>(base + offset);
  return static_cast<int64_t>(position_);
}

int64_t CallbackInput::Read(void* destination, size_t count) {
  const int64_t got = read_(user_, destination, count);
  // A count above the request is refused: the caller would take bytes beyond its buffer as read.
  return got < 0 || static_cast<uint64_t>(got) > count ? -1 : got;
}

int64_t CallbackInput::Seek(int64_t offset, int whence) {
  if (seek_ == nullptr) return -1;
  const int64_t position = seek_(user_, offset, whence);
  return position < 0 ? -1 : position;
}

}  // namespace vorelkaw
