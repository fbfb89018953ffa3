// Where an output goes in place of a file: a buffer the library grows in one piece and hands
// to the host at the end, or the host's write callback, which receives the bytes as they are
// produced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/memory_blocks.h"
#include "support/platform.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

class ServedOutput {
 public:
  virtual ~ServedOutput() = default;
  // Takes `count` bytes after those before. False on a failure: the output is then lost.
  virtual bool Write(const void* source, size_t count) = 0;
  // The system's reason (an errno value) for the last failed Write; 0 when there was none.
  virtual int FailureReason() const = 0;
};

// One block of `platform`, doubled as the output grows; it is freed with MemFree, so a host
// frees what Take hands out without knowing the platform.
class MemoryOutput final : public ServedOutput {
 public:
  explicit MemoryOutput(Platform& platform) : platform_(platform) {}
  // False when no block of the new size can be had (the bytes so far stay).
  bool Write(const void* source, size_t count) override;
  int FailureReason() const override;
  size_t size() const { return size_; }
  // Hands over the block (null for an empty output) and its length; afterwards this holds none.
  BlockPtr<unsigned char> Take(size_t& size);

 private:
  static constexpr size_t kFirstCapacity = 4096;

  Platform& platform_;
  BlockPtr<unsigned char> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

class CallbackOutput final : public ServedOutput {
 public:
  CallbackOutput(VorelkawWriteFn write, void* user) : write_(write), user_(user) {}
  // True when the host's callback answered 0.
  bool Write(const void* source, size_t count) override {
    return write_(user_, source, count) == 0;
  }
  // The host's callback says nothing of why it failed.
  int FailureReason() const override { return 0; }

 private:
  VorelkawWriteFn write_;
  void* user_;
};

}  // namespace vorelkaw
