// Text attributes and sizes shared by both readers: the attribute and size codes, the counting
// of characters per text run and the majority rule that gives a line or cell its attribute word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/code_table.h"
#include "reader/reader_state.h"
#include "reader/scanner.h"

namespace vorelkaw {

inline constexpr int16_t kMaxTextSize = 31;

namespace attribute_counts {

// All bits of an int16_t when `condition` holds, none when not.
inline int16_t MaskOf(bool condition) {
  return static_cast<int16_t>(-static_cast<int16_t>(condition));
}

// Long documents must not wrap a count into the negative, which would hide the most common size.
inline int16_t SaturatingAdd(int16_t count, int16_t added) {
  const int sum = count + added;
  return static_cast<int16_t>(sum > INT16_MAX ? INT16_MAX : sum);
}

inline void AddIf(bool condition, int16_t& count, int16_t added) {
  count = static_cast<int16_t>(count + (added & MaskOf(condition)));
}

}  // namespace attribute_counts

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
// large against largeSizeThreshold. Inline: it runs for every text run, and a table cell is one
// run, for which a call is a good part of the work.
inline void AccountRun(ReaderState& state, RunCounters& counters, int16_t added) {
  // Codes often follow each other with no text between them: nothing to count.
  if (added == 0) return;
  counters.textCount = static_cast<int16_t>(counters.textCount + added);
  attribute_counts::AddIf(state.bold != 0, counters.boldCount, added);
  attribute_counts::AddIf(state.italic != 0, counters.italicCount, added);
  attribute_counts::AddIf(state.underline != 0, counters.underlineCount, added);
  // Sizes below 0 have no class of their own; they count with the smallest.
  const size_t slot = state.currentSize > 0 ? static_cast<size_t>(state.currentSize / 2) : 0;
  state.sizeHistogram[slot] = attribute_counts::SaturatingAdd(state.sizeHistogram[slot], added);
  const bool large = state.currentSize > state.largeSizeThreshold;
  attribute_counts::AddIf(large, counters.largeCount, added);
  attribute_counts::AddIf(!large, counters.smallCount, added);
}

// The attribute word of the given properties.
uint16_t MakeAttributes(bool bold, bool italic, bool underline, bool large);

// The attribute word of a finished line or cell of `length` characters: each attribute whose
// count is above half the length (rounded down), large when more characters were large than
// small.
uint16_t AttributesByMajority(int16_t length, const RunCounters& counters);

// The codes ApplyAttributeCode acts on, one bit for each id.
inline constexpr uint64_t kAttributeCodeSet = uint64_t{1} << kCodeBbt | uint64_t{1} << kCodeEbt |
                                              uint64_t{1} << kCodeIto | uint64_t{1} << kCodeItf |
                                              uint64_t{1} << kCodeBul | uint64_t{1} << kCodeEul |
                                              uint64_t{1} << kCodeSpf | uint64_t{1} << kCodeCps;

// Acts on BBT, EBT, ITO, ITF, BUL, EUL (attribute flags), SPF and CPS (current size). Returns
// false, changing nothing, for any other code.
bool ApplyAttributeCode(ReaderState& state, const Escape& escape);

}  // namespace vorelkaw
