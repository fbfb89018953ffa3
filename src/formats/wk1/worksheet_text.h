// The character set of the texts a worksheet carries. The readers of WK1 files take label, header
// and footer bytes as code page 437, so a document whose character set is named is translated
// into it; a document that names none, or names raw, keeps its bytes as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "charset/charset.h"

namespace vorelkaw {

// The bytes that stand for the `length` bytes at `text` in a worksheet record: those bytes
// themselves when `textCharset` is nullopt or raw, else their code page 437 translation, written
// to `scratch`. The result is never longer than the text (one byte per character), so no length
// computed on the document's bytes grows. Requires: scratch.size() >= length.
std::span<const uint8_t> WorksheetText(std::optional<Charset> textCharset, const char* text,
                                       size_t length, std::span<uint8_t> scratch);

}  // namespace vorelkaw
