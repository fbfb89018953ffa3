/*
 * Decodes a text character by character and appends each as UTF-8 to a buffer sized beforehand for
 * the longest result.
 */
#include "cells/utf8_text.h"

#include <cstdint>
#include <span>

namespace vorelkaw {

StatusCode Utf8Text::Assign(Platform& platform, Charset charset, std::string_view text) {
  if (StatusCode st = text_.Reset(platform, text.size() * kGrowth); st != ST_OK) return st;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The appends' results can be ignored: ten input bytes, say, have room for thirty, and no
  // character outgrows its share.
  for (char32_t codePoint : CodePoints(charset, bytes)) {
    (void)AppendUtf8(codePoint, text_.room(), text_.length());
  }
  text_.Terminate();
  return ST_OK;
}

}  // namespace vorelkaw
