// Writing Unicode code points in code page 437 and in UTF-8.
#include <algorithm>
#include <cstdint>
#include <cstring>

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
constexpr char32_t kFirstUpper = 0x80;

// The 437 byte of every code point from U+0080 to U+017F, where the accented letters of the
// Western European sets lie, so that their translation is one look-up.
constexpr char32_t kIndexedEnd = kFirstFallback + kUnaccented.size();
using IndexedEncoding = std::array<uint8_t, kIndexedEnd - kFirstUpper>;

constexpr IndexedEncoding MakeIndexedEncoding() {
  IndexedEncoding bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char32_t codePoint = kFirstUpper + static_cast<char32_t>(i);
    bytes[i] = codePoint >= kFirstFallback
                   ? static_cast<uint8_t>(kUnaccented[codePoint - kFirstFallback])
                   : static_cast<uint8_t>(kNoCharacter);
  }
  for (size_t byte = 0; byte < kCp437Upper.size(); ++byte) {
    const char32_t codePoint = kCp437Upper[byte];
    if (codePoint >= kFirstUpper && codePoint < kIndexedEnd) {
      bytes[codePoint - kFirstUpper] = static_cast<uint8_t>(kFirstUpper + byte);
    }
  }
  return bytes;
}

constexpr IndexedEncoding kIndexedEncoding = MakeIndexedEncoding();

}  // namespace

uint8_t EncodeCp437(char32_t codePoint) {
  if (codePoint < kFirstUpper) return static_cast<uint8_t>(codePoint);
  if (codePoint < kIndexedEnd) return kIndexedEncoding[codePoint - kFirstUpper];
  // Box drawing, Greek and mathematical signs: rare in documents, so a search is enough.
  const auto found = std::find(kCp437Upper.begin(), kCp437Upper.end(), codePoint);
  if (found == kCp437Upper.end()) return kNoCharacter;
  return static_cast<uint8_t>(kFirstUpper + static_cast<size_t>(found - kCp437Upper.begin()));
}

size_t TranslateToCp437(Charset from, std::span<const uint8_t> text, std::span<uint8_t> out) {
  if (from == Charset::kRaw) {
    const size_t count = std::min(text.size(), out.size());
    std::copy_n(text.begin(), count, out.begin());
    return count;
  }
  size_t written = 0;
  size_t read = 0;
  while (read < text.size() && written < out.size()) {
    // ASCII is ASCII in every set, and most of any text: eight bytes of it go at once.
    constexpr size_t kWord = sizeof(uint64_t);
    constexpr uint64_t kHighBits = 0x8080'8080'8080'8080;
    uint64_t word = kHighBits;
    if (text.size() - read >= kWord && out.size() - written >= kWord) {
      std::memcpy(&word, text.data() + read, kWord);
    }
    if ((word & kHighBits) == 0) {
      std::memcpy(out.data() + written, &word, kWord);
      read += kWord;
      written += kWord;
      continue;
    }
    if (text[read] < kFirstUpper) {
      out[written++] = text[read++];
      continue;
    }
    const DecodedCharacter decoded = DecodeCharacter(from, text.subspan(read));
    out[written++] = EncodeCp437(decoded.codePoint);
    read += decoded.length;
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
