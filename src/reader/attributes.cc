#include "reader/attributes.h"

#include <cstdint>

#include "reader/code_table.h"
#include "sheet/sheet_cell.h"

namespace vorelkaw {
namespace {

constexpr int16_t kSizeParameter = 4;  // SPF gives the size in twentieths of a point here
constexpr int16_t kTwentiethsPerPoint = 20;

// Long documents must not wrap a count into the negative, which would hide the most common size.
int16_t SaturatingAdd(int16_t count, int16_t added) {
  const int sum = count + added;
  return static_cast<int16_t>(sum > INT16_MAX ? INT16_MAX : sum);
}

void AddIf(int16_t flag, int16_t& count, int16_t added) {
  if (flag != 0) count = static_cast<int16_t>(count + added);
}

void SetSize(ReaderState& state, int16_t size) {
  state.currentSize = size > kMaxTextSize ? kMaxTextSize : size;
}

}  // namespace

void AccountRun(ReaderState& state, RunCounters& counters, int16_t added) {
  // Codes often follow each other with no text between them: nothing to count.
  if (added == 0) return;
  counters.textCount = static_cast<int16_t>(counters.textCount + added);
  AddIf(state.bold, counters.boldCount, added);
  AddIf(state.italic, counters.italicCount, added);
  AddIf(state.underline, counters.underlineCount, added);
  // Sizes below 0 have no class of their own; they count with the smallest.
  const size_t slot = state.currentSize > 0 ? static_cast<size_t>(state.currentSize / 2) : 0;
  state.sizeHistogram[slot] = SaturatingAdd(state.sizeHistogram[slot], added);
  if (state.currentSize > state.largeSizeThreshold) {
    counters.largeCount = static_cast<int16_t>(counters.largeCount + added);
  } else {
    counters.smallCount = static_cast<int16_t>(counters.smallCount + added);
  }
}

uint16_t MakeAttributes(bool bold, bool italic, bool underline, bool large) {
  return static_cast<uint16_t>((bold ? kAttributeBold : 0) | (italic ? kAttributeItalic : 0) |
                               (underline ? kAttributeUnderline : 0) |
                               (large ? kAttributeLarge : 0));
}

uint16_t AttributesByMajority(int16_t length, const RunCounters& counters) {
  const int half = length / 2;
  return MakeAttributes(counters.boldCount > half, counters.italicCount > half,
                        counters.underlineCount > half, counters.smallCount < counters.largeCount);
}

bool ApplyAttributeCode(ReaderState& state, const Escape& escape) {
  switch (escape.id) {
    case kCodeBbt:
      state.bold = 1;
      return true;
    case kCodeEbt:
      state.bold = 0;
      return true;
    case kCodeIto:
      state.italic = 1;
      return true;
    case kCodeItf:
      state.italic = 0;
      return true;
    case kCodeBul:
      state.underline = 1;
      return true;
    case kCodeEul:
      state.underline = 0;
      return true;
    case kCodeCps:
      SetSize(state, ParameterValue(escape.params[0]));
      return true;
    case kCodeSpf:
      // Without its fifth parameter an SPF says nothing about the size.
      if (escape.paramCount > kSizeParameter) {
        SetSize(state, static_cast<int16_t>(ParameterValue(escape.params[kSizeParameter]) /
                                            kTwentiethsPerPoint));
      }
      return true;
    default:
      return false;
  }
}

}  // namespace vorelkaw
