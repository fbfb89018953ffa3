// Room for a text rewritten into a longer form: a local array for the usual lengths, a memory
// block for longer ones.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "support/memory_blocks.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

template <size_t kLocalSize>
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Empties the text and makes room for `size` bytes and a NUL. Returns ST_OK, or
  // ST_OUT_OF_MEMORY when more than the local array is needed and `platform` has no block for
  // it (the text stays empty, with no room).
  StatusCode Reset(Platform& platform, size_t size) {
    block_.reset();
    data_ = local_.data();
    capacity_ = local_.size();
    length_ = 0;
    data_[0] = '\0';
    if (size < local_.size()) return ST_OK;
    capacity_ = 1;
    if (size >= kMaxBlockSize) return ST_OUT_OF_MEMORY;
    block_.reset(static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(size + 1))));
    if (block_ == nullptr) return ST_OUT_OF_MEMORY;
    data_ = block_.get();
    capacity_ = size + 1;
    data_[0] = '\0';
    return ST_OK;
  }

  // The room Reset made, without the NUL's byte; `length` is where the text ends in it.
  std::span<char> room() { return {data_, capacity_ - 1}; }
  size_t& length() { return length_; }
  // Ends the text with its NUL. Requires: length() <= room().size().
  void Terminate() { data_[length_] = '\0'; }

  std::string_view view() const { return {data_, length_}; }
  const char* c_str() const { return data_; }

 private:
  std::array<char, kLocalSize> local_{};
  BlockPtr<char> block_;
  char* data_ = local_.data();
  size_t capacity_ = kLocalSize;
  size_t length_ = 0;
};

}  // namespace vorelkaw
