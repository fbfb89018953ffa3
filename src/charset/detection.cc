/*
 * Checks UTF-8 validity one byte at a time, with the open sequence held in the members, so a
 * sequence begun in one Feed may end in a later one. Result only reads that state and can be asked
 * between pieces.
 */
#include "charset/detection.h"

namespace vorelkaw {
namespace {

constexpr uint8_t kContinuationLowest = 0x80;
constexpr uint8_t kContinuationHighest = 0xBF;

struct LeadByte {
  uint8_t needed;  // 0: the byte starts no sequence
  uint8_t lowest;
  uint8_t highest;
};

constexpr LeadByte ClassifyLead(uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1, kContinuationLowest, kContinuationHighest};
  if (byte == 0xE0) return {2, 0xA0, kContinuationHighest};
  // Must come before the E1 to EF test, which would otherwise let ED A0 80 through, the surrogate
  // U+D800.
  if (byte == 0xED) return {2, kContinuationLowest, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, kContinuationLowest, kContinuationHighest};
  if (byte == 0xF0) return {3, 0x90, kContinuationHighest};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, kContinuationLowest, kContinuationHighest};
  if (byte == 0xF4) return {3, kContinuationLowest, 0x8F};
  return {0, 0, 0};
}

}  // namespace

void CharsetDetector::Feed(std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    if (invalid_) return;
    if (needed_ != 0) {
      if (byte < lowest_ || byte > highest_) {
        invalid_ = true;
        return;
      }
      --needed_;
      // The narrowed range holds for the first continuation byte alone: after E0 A0, the next byte
      // may be 80 to BF again.
      lowest_ = kContinuationLowest;
      highest_ = kContinuationHighest;
      continue;
    }
    if (byte < 0x80) continue;
    nonAscii_ = true;
    const LeadByte lead = ClassifyLead(byte);
    if (lead.needed == 0) {
      invalid_ = true;
      return;
    }
    needed_ = lead.needed;
    lowest_ = lead.lowest;
    highest_ = lead.highest;
  }
}

Charset CharsetDetector::Result() const {
  return nonAscii_ && !invalid_ && needed_ == 0 ? Charset::kUtf8 : Charset::kCp1252;
}

}  // namespace vorelkaw
