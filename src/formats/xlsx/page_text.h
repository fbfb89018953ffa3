// The document's header or footer as the centred page header or footer of a workbook sheet.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorelkaw {

// The most characters a page header or footer may hold.
inline constexpr size_t kMaxPageTextCharacters = 255;
// Room for the longest header text: "&C", then every byte of 239 bytes of text as three bytes of
// UTF-8 and every ampersand doubled.
inline constexpr size_t kPageTextSize = 2 + 2 * 3 * 240 + 1;

// "&C" (centre) followed by the UTF-8 text `text` with every "&" doubled, so that no code of the
// header language is read into it. An "&" before "G" or "[Picture]", which the workbook library
// would take for an image even doubled, and every "&" beyond those whose doubling the limit of
// kMaxPageTextCharacters characters leaves room for, becomes the fullwidth ampersand U+FF06, so
// that a text that fits the limit keeps every character. A longer text (the readers never
// deliver one) is cut at a character boundary. "" for an empty text. Returns a view into
// `buffer`, which is NUL-terminated. Requires: text.size() < 720.
std::string_view CentredPageText(std::string_view text, std::array<char, kPageTextSize>& buffer);

}  // namespace vorelkaw
