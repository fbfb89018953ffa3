#include "formats/xlsx/workbook_text.h"

#include <span>

namespace vorelkaw {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// The escape's form: "_x", four hex digits, "_".
constexpr size_t kEscapeLength = 7;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Readers decode the escape in either case of its hex digits.
bool StartsEscape(std::string_view rest) {
  if (rest.size() < kEscapeLength || rest[0] != '_' || rest[1] != 'x' || rest[6] != '_') {
    return false;
  }
  for (size_t i = 2; i < 6; ++i) {
    if (!IsHexDigit(rest[i])) return false;
  }
  return true;
}

// The bytes at the start of `text` that stand for themselves: ASCII is ASCII in every set, and
// XML holds it as it is but for the controls; in a cell string a '_' may open a literal escape.
size_t PlainAsciiLength(std::string_view text, bool cellString) {
  size_t length = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain =
        (byte >= 0x20 && byte < 0x80 && !(cellString && c == '_')) || c == '\t' || c == '\n';
    if (!plain) break;
    ++length;
  }
  return length;
}

// Does not check for room: the caller must have 7 bytes left in `out`. The shifts 12, 8, 4 and 0
// take the digits from the highest down, so U+000B gives 0, 0, 0, B and is written "_x000B_".
void AppendEscape(char32_t codePoint, std::span<char> out, size_t& length) {
  char* at = out.data() + length;
  at[0] = '_';
  at[1] = 'x';
  for (int digit = 0; digit < 4; ++digit) {
    at[2 + digit] = kHexDigits[(codePoint >> (12 - 4 * digit)) & 0xF];
  }
  at[6] = '_';
  length += kEscapeLength;
}

}  // namespace

bool NeedsXmlReplacement(char32_t codePoint) {
  if (codePoint == '\t' || codePoint == '\n') return false;
  return codePoint < 0x20 || codePoint == 0xFFFE || codePoint == 0xFFFF;
}

StatusCode WorkbookText::Assign(Platform& platform, Charset charset, std::string_view text,
                                WorkbookTextUse use) {
  if (StatusCode st = text_.Reset(platform, text.size() * kGrowth); st != ST_OK) return st;
  const std::span<char> out = text_.room();
  size_t& length = text_.length();
  const bool cellString = use == WorkbookTextUse::kCellString;
  for (size_t at = 0; at < text.size();) {
    if (const size_t plain = PlainAsciiLength(text.substr(at), cellString); plain > 0) {
      text.copy(out.data() + length, plain, at);
      length += plain;
      at += plain;
      continue;
    }
    const std::string_view rest = text.substr(at);
    const DecodedCharacter decoded =
        DecodeCharacter(charset, {reinterpret_cast<const uint8_t*>(rest.data()), rest.size()});
    at += decoded.length;
    // Every set keeps ASCII where ASCII has it, so a literal escape is found in the bytes.
    if (cellString && decoded.codePoint == '_' && StartsEscape(rest)) {
      AppendEscape('_', out, length);
    } else if (NeedsXmlReplacement(decoded.codePoint) && cellString) {
      AppendEscape(decoded.codePoint, out, length);
    } else if (NeedsXmlReplacement(decoded.codePoint)) {
      (void)AppendUtf8(kReplacementCharacter, out, length);
    } else {
      (void)AppendUtf8(decoded.codePoint, out, length);
    }
  }
  text_.Terminate();
  return ST_OK;
}

}  // namespace vorelkaw
