// Decoding a document's bytes to Unicode code points.
#include "charset/charset.h"
#include "charset/code_pages.h"

namespace vorelkaw {
namespace {

constexpr uint8_t kFirstUpper = 0x80;

DecodedCharacter Replacement() { return {kReplacementCharacter, 1}; }

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte announces: the sequence's length, the bits it carries itself and the
// smallest code point that needs a sequence this long. Length 0: no sequence starts here.
struct SequenceForm {
  size_t length;
  char32_t leadBits;
  char32_t smallest;
};

SequenceForm FormOf(uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
  return {0, 0, 0};  // a continuation byte, or a lead byte no sequence uses
}

// A sequence counts only when it is whole and in its shortest form: an overlong form, a
// surrogate or a value beyond U+10FFFF could smuggle a character past a check made on the bytes.
DecodedCharacter DecodeUtf8(std::span<const uint8_t> bytes) {
  const uint8_t lead = bytes[0];
  if (lead < 0x80) return {lead, 1};
  const auto [length, leadBits, smallest] = FormOf(lead);
  if (length == 0 || bytes.size() < length) return Replacement();
  char32_t codePoint = leadBits;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(bytes[i])) return Replacement();
    codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) return Replacement();
  return {codePoint, length};
}

DecodedCharacter DecodeSingleByte(const UpperHalf& upper, uint8_t byte) {
  const char32_t codePoint = byte < kFirstUpper ? char32_t{byte} : upper[byte - kFirstUpper];
  return {codePoint, 1};
}

}  // namespace

DecodedCharacter DecodeCharacter(Charset charset, std::span<const uint8_t> bytes) {
  switch (charset) {
    case Charset::kUtf8:
      return DecodeUtf8(bytes);
    case Charset::kCp1252:
    case Charset::kAuto:
      return DecodeSingleByte(kCp1252Upper, bytes[0]);
    case Charset::kCp437:
      return DecodeSingleByte(kCp437Upper, bytes[0]);
    case Charset::kCp850:
      return DecodeSingleByte(kCp850Upper, bytes[0]);
    case Charset::kRaw:
    case Charset::kLatin1:
      break;
  }
  return {bytes[0], 1};
}

}  // namespace vorelkaw
