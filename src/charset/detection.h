// Which character set a document's texts are written in, when its host does not say: UTF-8
// when the bytes are valid UTF-8 and hold at least one byte beyond ASCII, else cp1252, the set
// the documents of older hosts are written in. Pure arithmetic over the bytes: no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "charset/charset.h"

namespace vorelkaw {

class CharsetDetector {
 public:
  // Reads the next piece of the document. Pieces may cut a UTF-8 sequence anywhere.
  void Feed(std::span<const uint8_t> bytes);

  // True once the answer can no longer change: a byte was met that no valid UTF-8 holds.
  bool Decided() const { return invalid_; }

  // The set of the bytes fed so far, taken as the whole document: a sequence cut off by the end
  // is invalid UTF-8.
  Charset Result() const;

 private:
  // A lead byte read: how many continuation bytes it still needs, and the range its first one
  // must lie in (narrower after E0, ED, F0 and F4, which keeps out overlong forms, surrogates
  // and values above U+10FFFF).
  uint8_t needed_ = 0;
  uint8_t lowest_ = 0x80;
  uint8_t highest_ = 0xBF;
  bool nonAscii_ = false;
  bool invalid_ = false;
};

}  // namespace vorelkaw
