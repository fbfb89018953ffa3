// A document text as the formats of today's spreadsheets want it: decoded from the document's
// character set and written as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cells/text_buffer.h"
#include "charset/charset.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// The set a document's texts are read in when the format selector names none.
inline constexpr Charset kDefaultTextCharset = Charset::kCp1252;

// The set a format whose texts are UTF-8 reads a document's texts in: the one named, and for
// none, or raw, the default. Raw keeps the bytes as they are where a format can hold any byte;
// UTF-8 text cannot, so raw reads as a selector without the option does.
inline Charset TextCharsetFor(std::optional<Charset> named) {
  return named.has_value() && *named != Charset::kRaw ? *named : kDefaultTextCharset;
}

class Utf8Text {
 public:
  Utf8Text() = default;
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;

  // Holds `text`, written in `charset`, as UTF-8 (a byte no character of its set becomes
  // U+FFFD). Returns ST_OK, or ST_OUT_OF_MEMORY when a text too long for the local buffer (over
  // 255 bytes; the readers never deliver one) cannot get a block of `platform`; the text is then
  // empty.
  StatusCode Assign(Platform& platform, Charset charset, std::string_view text);

  std::string_view view() const { return text_.view(); }
  // NUL-terminated.
  const char* c_str() const { return text_.c_str(); }

 private:
  // Every byte of the single-byte sets, and every byte a UTF-8 text cannot decode, becomes at
  // most three bytes of UTF-8; a valid UTF-8 sequence stays as long as it was.
  static constexpr size_t kGrowth = 3;
  static constexpr size_t kLocalText = 255;

  TextBuffer<kLocalText * kGrowth + 1> text_;
};

}  // namespace vorelkaw
