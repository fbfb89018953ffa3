// Telling UTF-8 documents from cp1252 ones by their texts.
#include <cstdint>
#include <cstring>

#include "charset/charset.h"

namespace vorelkaw {
namespace {

constexpr uint8_t kFirstNonAscii = 0x80;
constexpr uint8_t kLowestContinuation = 0x80;
constexpr uint8_t kHighestContinuation = 0xBF;

// What a lead byte announces: the continuation bytes it needs and the range of the first one.
struct LeadForm {
  uint8_t awaited;  // 0: no sequence starts with this byte
  uint8_t lowest;
  uint8_t highest;
};

LeadForm FormOfLead(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, kLowestContinuation, kHighestContinuation};
  if (lead == 0xE0) return {2, 0xA0, kHighestContinuation};  // no overlong three-byte form
  if (lead == 0xED) return {2, kLowestContinuation, 0x9F};   // no surrogate
  if (lead >= 0xE1 && lead <= 0xEF) return {2, kLowestContinuation, kHighestContinuation};
  if (lead == 0xF0) return {3, 0x90, kHighestContinuation};  // no overlong four-byte form
  if (lead >= 0xF1 && lead <= 0xF3) return {3, kLowestContinuation, kHighestContinuation};
  if (lead == 0xF4) return {3, kLowestContinuation, 0x8F};  // nothing beyond U+10FFFF
  return {0, 0, 0};  // C0, C1 (overlong), F5 and above, or a continuation byte
}

template <typename Word>
Word LoadWord(const uint8_t* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// Whether the bytes of `word` are all ASCII.
template <typename Word>
bool AsciiWord(Word word) {
  return (word & static_cast<Word>(0x8080'8080'8080'8080)) == 0;
}

// Whether all of the fewer than eight `count` bytes at `from` are ASCII: the first and last
// halves, quarters or the byte, read where they overlap, so a short text takes no loop.
bool ShortTextAscii(const uint8_t* from, size_t count) {
  if (count >= sizeof(uint32_t)) {
    return AsciiWord(LoadWord<uint32_t>(from) |
                     LoadWord<uint32_t>(from + count - sizeof(uint32_t)));
  }
  if (count >= sizeof(uint16_t)) {
    return AsciiWord(static_cast<uint16_t>(LoadWord<uint16_t>(from) |
                                           LoadWord<uint16_t>(from + count - sizeof(uint16_t))));
  }
  return count == 0 || from[0] < kFirstNonAscii;
}

// How many of the `count` bytes at `from` are passed over as ASCII: all of them when they are,
// else the whole words before the one that holds the first byte that is not. The last word of a
// text, or a text shorter than a word, is read where it overlaps the others.
size_t AsciiPrefix(const uint8_t* from, size_t count) {
  if (count < sizeof(uint64_t)) return ShortTextAscii(from, count) ? count : 0;
  size_t at = 0;
  for (; count - at >= sizeof(uint64_t); at += sizeof(uint64_t)) {
    if (!AsciiWord(LoadWord<uint64_t>(from + at))) return at;
  }
  return AsciiWord(LoadWord<uint64_t>(from + count - sizeof(uint64_t))) ? count : at;
}

}  // namespace

void Utf8Evidence::Add(std::span<const uint8_t> bytes) {
  if (invalid_) return;
  // Texts are mostly ASCII, which opens no sequence: it is passed over a word at a time.
  if (awaited_ == 0) bytes = bytes.subspan(AsciiPrefix(bytes.data(), bytes.size()));
  for (const uint8_t byte : bytes) {
    if (awaited_ != 0) {
      if (byte < lowest_ || byte > highest_) {
        invalid_ = true;
        return;
      }
      --awaited_;
      lowest_ = kLowestContinuation;
      highest_ = kHighestContinuation;
      continue;
    }
    if (byte < kFirstNonAscii) continue;
    sawNonAscii_ = true;
    const LeadForm form = FormOfLead(byte);
    if (form.awaited == 0) {
      invalid_ = true;
      return;
    }
    awaited_ = form.awaited;
    lowest_ = form.lowest;
    highest_ = form.highest;
  }
}

Charset Utf8Evidence::Verdict() const {
  return sawNonAscii_ && !invalid_ && awaited_ == 0 ? Charset::kUtf8 : Charset::kCp1252;
}

Charset SettledCharset(Charset charset, const Utf8Evidence& evidence) {
  return charset == Charset::kAuto ? evidence.Verdict() : charset;
}

}  // namespace vorelkaw
