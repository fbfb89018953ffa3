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
// header language is read into it; an "&" before "G" or "[Picture]" becomes the fullwidth
// ampersand U+FF06, as the workbook library would take the doubled one for an image. Cut at a
// character boundary, never inside a doubled "&", so that it holds at most kMaxPageTextCharacters
// characters. "" for an empty text. Returns a view into `buffer`, which is NUL-terminated.
// Requires: text.size() < 720.
std::string_view CentredPageText(std::string_view text, std::array<char, kPageTextSize>& buffer);

}  // namespace vorelkaw
