#include "cells/utf8_text.h"

#include <cstdint>
#include <span>

namespace vorelkaw {

StatusCode Utf8Text::Assign(Platform& platform, Charset charset, std::string_view text) {
  block_.reset();
  data_ = local_.data();
  length_ = 0;
  data_[0] = '\0';
  size_t capacity = local_.size();
  if (text.size() > kLocalText) {
    const size_t needed = text.size() * kGrowth + 1;
    if (needed > kMaxBlockSize) return ST_OUT_OF_MEMORY;
    block_.reset(static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(needed))));
    if (block_ == nullptr) return ST_OUT_OF_MEMORY;
    data_ = block_.get();
    capacity = needed;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // Room for the NUL stays out of the span, so every append fits by the growth bound.
  const std::span<char> out(data_, capacity - 1);
  for (char32_t codePoint : CodePoints(charset, bytes)) {
    (void)AppendUtf8(codePoint, out, length_);
  }
  data_[length_] = '\0';
  return ST_OK;
}

}  // namespace vorelkaw
