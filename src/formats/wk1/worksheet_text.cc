/*
 * Returns a view of either the caller's text or the translated part of the scratch buffer, so both
 * must outlive the result.
 */
#include "formats/wk1/worksheet_text.h"

namespace vorelkaw {

std::span<const uint8_t> WorksheetText(std::optional<Charset> textCharset, const char* text,
                                       size_t length, std::span<uint8_t> scratch) {
  const std::span bytes(reinterpret_cast<const uint8_t*>(text), length);
  if (!textCharset.has_value() || *textCharset == Charset::kRaw) return bytes;
  return scratch.first(TranslateToCp437(*textCharset, bytes, scratch));
}

}  // namespace vorelkaw
