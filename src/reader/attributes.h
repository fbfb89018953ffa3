// Text attributes and sizes shared by both readers: the attribute and size codes, the counting
// of characters per text run and the majority rule that gives a line or cell its attribute word.
#pragma once

#include <cstdint>

#include "reader/reader_state.h"
#include "reader/scanner.h"

namespace vorelkaw {

inline constexpr int16_t kMaxTextSize = 31;

// Characters of the current line or cell read under each attribute and size class.
struct RunCounters {
  int16_t boldCount = 0;
  int16_t italicCount = 0;
  int16_t underlineCount = 0;
  int16_t smallCount = 0;
  int16_t largeCount = 0;
  // Characters that text runs added: whether a line holds any text at all
  // beyond padding, indent and special characters.
  int16_t textCount = 0;
};

// Counts the `added` characters of a text run: under the attribute flags that are on, in the
// size histogram (slot currentSize / 2, slot 0 for negative sizes, saturating), and as small or
// large against largeSizeThreshold.
void AccountRun(ReaderState& state, RunCounters& counters, int16_t added);

// The attribute word of the given properties.
uint16_t MakeAttributes(bool bold, bool italic, bool underline, bool large);

// The attribute word of a finished line or cell of `length` characters: each attribute whose
// count is above half the length (rounded down), large when more characters were large than
// small.
uint16_t AttributesByMajority(int16_t length, const RunCounters& counters);

// Acts on BBT, EBT, ITO, ITF, BUL, EUL (attribute flags), SPF and CPS (current size). Returns
// false, changing nothing, for any other code.
bool ApplyAttributeCode(ReaderState& state, const Escape& escape);

}  // namespace vorelkaw
