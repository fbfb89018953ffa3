#include "reader/attributes.h"

#include <array>
#include <cstdint>

#include "reader/code_table.h"
#include "sheet/sheet_cell.h"

namespace vorelkaw {
namespace {

constexpr int16_t kSpfSizeParameter = 4;  // SPF gives the size in twentieths of a point here
constexpr int16_t kTwentiethsPerPoint = 20;

// What an attribute or size code does. The codes of formatted text follow each other in no order
// that a processor could foresee, so each is applied through its row here, and the counts are
// added to, without a branch that depends on the code or the attributes.
enum class AttributeEffect : uint8_t { kNone, kFlag, kSize };

struct AttributeCode {
  AttributeEffect effect = AttributeEffect::kNone;
  int16_t ReaderState::*flag = &ReaderState::bold;  // kFlag: the flag set
  int16_t on = 0;                                   // kFlag: its new value
  int16_t sizeParameter = 0;                        // kSize: the parameter that gives the size
  bool inTwentieths = false;  // kSize: the size is in twentieths of a point, else in points
};

constexpr std::array<AttributeCode, kCodeCount> MakeAttributeCodes() {
  std::array<AttributeCode, kCodeCount> codes{};
  const auto flag = [&codes](CodeId id, int16_t ReaderState::*which, int16_t on) {
    codes[static_cast<size_t>(id)] = {AttributeEffect::kFlag, which, on, 0, false};
  };
  flag(kCodeBbt, &ReaderState::bold, 1);
  flag(kCodeEbt, &ReaderState::bold, 0);
  flag(kCodeIto, &ReaderState::italic, 1);
  flag(kCodeItf, &ReaderState::italic, 0);
  flag(kCodeBul, &ReaderState::underline, 1);
  flag(kCodeEul, &ReaderState::underline, 0);
  codes[kCodeCps] = {AttributeEffect::kSize, &ReaderState::bold, 0, 0, false};
  codes[kCodeSpf] = {AttributeEffect::kSize, &ReaderState::bold, 0, kSpfSizeParameter, true};
  return codes;
}

constexpr std::array<AttributeCode, kCodeCount> kAttributeCodes = MakeAttributeCodes();

// All bits of an int16_t when `condition` holds, none when not.
int16_t MaskOf(bool condition) { return static_cast<int16_t>(-static_cast<int16_t>(condition)); }

// Long documents must not wrap a count into the negative, which would hide the most common size.
int16_t SaturatingAdd(int16_t count, int16_t added) {
  const int sum = count + added;
  return static_cast<int16_t>(sum > INT16_MAX ? INT16_MAX : sum);
}

void AddIf(bool condition, int16_t& count, int16_t added) {
  count = static_cast<int16_t>(count + (added & MaskOf(condition)));
}

void SetSize(ReaderState& state, int16_t size) {
  state.currentSize = size > kMaxTextSize ? kMaxTextSize : size;
}

}  // namespace

void AccountRun(ReaderState& state, RunCounters& counters, int16_t added) {
  // Codes often follow each other with no text between them: nothing to count.
  if (added == 0) return;
  counters.textCount = static_cast<int16_t>(counters.textCount + added);
  AddIf(state.bold != 0, counters.boldCount, added);
  AddIf(state.italic != 0, counters.italicCount, added);
  AddIf(state.underline != 0, counters.underlineCount, added);
  // Sizes below 0 have no class of their own; they count with the smallest.
  const size_t slot = state.currentSize > 0 ? static_cast<size_t>(state.currentSize / 2) : 0;
  state.sizeHistogram[slot] = SaturatingAdd(state.sizeHistogram[slot], added);
  const bool large = state.currentSize > state.largeSizeThreshold;
  AddIf(large, counters.largeCount, added);
  AddIf(!large, counters.smallCount, added);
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
  const AttributeCode& code = kAttributeCodes[static_cast<size_t>(escape.id)];
  if (code.effect == AttributeEffect::kFlag) {
    state.*code.flag = code.on;
    return true;
  }
  if (code.effect != AttributeEffect::kSize) return false;
  // Without its fifth parameter an SPF says nothing about the size.
  if (escape.paramCount > code.sizeParameter) {
    const int16_t value = ParameterValue(escape.params[static_cast<size_t>(code.sizeParameter)]);
    const auto points = static_cast<int16_t>(value / kTwentiethsPerPoint);
    SetSize(state, static_cast<int16_t>(value ^ ((value ^ points) & MaskOf(code.inTwentieths))));
  }
  return true;
}

}  // namespace vorelkaw
