/*
 * Turns bytes into code points and code points into UTF-8 as separate steps, so that a caller can
 * measure, pad and cut by character in between.
 */
#include "printable_text.h"

#include <array>
#include <cstdint>
#include <span>

namespace vorelkaw::cli {

std::u32string DecodeText(std::string_view text, Charset charset) {
  std::u32string characters;
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (char32_t c : CodePoints(charset, bytes)) characters += c;
  return characters;
}

std::string PrintableText(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  std::array<char, kMaxUtf8Length> encoded;
  for (char32_t c : text) {
    // Tested before encoding, since bytes 0x80 to 0x9F also occur inside printable characters in
    // UTF-8: U+00C9 is C3 89.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = U'?';
    size_t length = 0;
    (void)AppendUtf8(c, encoded, length);  // always fits: the buffer holds the longest form
    out.append(encoded.data(), length);
  }
  return out;
}

}  // namespace vorelkaw::cli
