// A document a host hands over in place of an input file: bytes in its memory, or read for the
// conversion by the host's own callbacks. A conversion reads its input twice, so either kind
// can go back to its start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

class ServedInput {
 public:
  virtual ~ServedInput() = default;
  // Copies up to `count` bytes from the current position to `destination` and moves past them.
  // Returns the number copied, 0 at the end of the document, -1 on a failure.
  virtual int64_t Read(void* destination, size_t count) = 0;
  // Moves to `offset` from the start (whence 0) or the end (whence 2). Returns the new position
  // from the start, or -1 (the position is then unchanged).
  virtual int64_t Seek(int64_t offset, int whence) = 0;
};

// `size` bytes at `data`, which stay the host's and are never changed.
class MemoryInput final : public ServedInput {
 public:
  MemoryInput(const void* data, size_t size)
      : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  int64_t Read(void* destination, size_t count) override;
  int64_t Seek(int64_t offset, int whence) override;

 private:
  const unsigned char* data_;
  size_t size_;
  size_t position_ = 0;
};

// The host's read and seek callbacks, with the pointer they get back.
class CallbackInput final : public ServedInput {
 public:
  CallbackInput(VorelkawReadFn read, VorelkawSeekFn seek, void* user)
      : read_(read), seek_(seek), user_(user) {}
  // The host's answer, -1 for anything outside 0..count.
  int64_t Read(void* destination, size_t count) override;
  // The host's answer, -1 for a negative one.
  int64_t Seek(int64_t offset, int whence) override;

 private:
  VorelkawReadFn read_;
  VorelkawSeekFn seek_;
  void* user_;
};

}  // namespace vorelkaw
