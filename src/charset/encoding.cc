// Writing Unicode code points in code page 437 and in UTF-8.
#include <algorithm>

#include "charset/charset.h"
#include "charset/code_pages.h"

namespace vorelkaw {
namespace {

// The unaccented letter of each code point from U+00C0 to U+017F, '?' where there is none
// (× ÷ Þ þ Ĳ ĳ ĸ Ŋ ŋ Œ œ). Used only for the letters 437 lacks.
constexpr char32_t kFirstFallback = 0x00C0;
constexpr std::string_view kUnaccented =
    "AAAAAAACEEEEIIII"   // U+00C0
    "DNOOOOO?OUUUUY?s"   // U+00D0
    "aaaaaaaceeeeiiii"   // U+00E0
    "dnooooo?ouuuuy?y"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "Ii??JjKk?LlLlLlL"   // U+0130
    "lLlNnNnNnn??OoOo"   // U+0140
    "Oo??RrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170

constexpr char kNoCharacter = '?';

}  // namespace

uint8_t EncodeCp437(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
  const auto found = std::find(kCp437Upper.begin(), kCp437Upper.end(), codePoint);
  if (found != kCp437Upper.end()) return static_cast<uint8_t>(0x80 + (found - kCp437Upper.begin()));
  if (codePoint >= kFirstFallback && codePoint - kFirstFallback < kUnaccented.size()) {
    return static_cast<uint8_t>(kUnaccented[codePoint - kFirstFallback]);
  }
  return kNoCharacter;
}

size_t TranslateToCp437(Charset from, std::span<const uint8_t> text, std::span<uint8_t> out) {
  if (from == Charset::kRaw) {
    const size_t count = std::min(text.size(), out.size());
    std::copy_n(text.begin(), count, out.begin());
    return count;
  }
  size_t written = 0;
  for (char32_t codePoint : CodePoints(from, text)) {
    if (written == out.size()) break;
    out[written++] = EncodeCp437(codePoint);
  }
  return written;
}

bool AppendUtf8(char32_t codePoint, std::span<char> out, size_t& length) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    codePoint = kReplacementCharacter;
  }
  const size_t needed = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  if (out.size() - length < needed) return false;
  if (needed == 1) {
    out[length++] = static_cast<char>(codePoint);
    return true;
  }
  // The lead byte carries the length as that many high one bits, then the highest payload bits.
  constexpr uint8_t kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out[length] = static_cast<char>(kLeadMarks[needed] | (codePoint >> (6 * (needed - 1))));
  for (size_t i = 1; i < needed; ++i) {
    out[length + i] = static_cast<char>(0x80 | ((codePoint >> (6 * (needed - 1 - i))) & 0x3F));
  }
  length += needed;
  return true;
}

}  // namespace vorelkaw
