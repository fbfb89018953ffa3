/*
 * Walks a name one decoded UTF-8 character at a time and writes each as a named escape, as octal
 * escapes of its bytes, or unchanged.
 */
#include "printable_name.h"

#include <cstdint>
#include <span>

#include "charset/charset.h"

namespace vorelkaw::cli {
namespace {

// The escapes of C for the control bytes that have one.
char NamedEscape(uint8_t byte) {
  switch (byte) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    case '\\':
      return '\\';
    default:
      return '\0';
  }
}

// Always three digits, so a digit that follows in the name cannot be read as part of the escape:
// 0x1B gives 0, 3, 3.
void AppendOctal(uint8_t byte, std::string& out) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0);
}

}  // namespace

std::string PrintableName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint8_t>(text[at]);
    const DecodedCharacter decoded = DecodeCharacter(
        Charset::kUtf8,
        std::span(reinterpret_cast<const uint8_t*>(text.data()) + at, text.size() - at));
    // A U+FFFD really present in the name takes three bytes, so the length of 1 tells a byte that
    // failed to decode from that character, which is kept.
    const bool invalid =
        decoded.codePoint == kReplacementCharacter && decoded.length == 1 && byte >= 0x80;
    if (const char named = NamedEscape(byte); named != '\0') {
      out += '\\';
      out += named;
      ++at;
    } else if (invalid || IsControl(decoded.codePoint)) {
      // A C1 control has two bytes and each is escaped: U+0085 is C2 85 and becomes "\302\205".
      for (size_t i = 0; i < decoded.length; ++i) {
        AppendOctal(static_cast<uint8_t>(text[at + i]), out);
      }
      at += decoded.length;
    } else {
      out.append(text, at, decoded.length);
      at += decoded.length;
    }
  }
  return out;
}

}  // namespace vorelkaw::cli
