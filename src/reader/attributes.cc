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

static_assert(CodesActedOn(kAttributeCodes) == kAttributeCodeSet,
              "kAttributeCodeSet names the codes of the table");

void SetSize(ReaderState& state, int16_t size) {
  state.currentSize = size > kMaxTextSize ? kMaxTextSize : size;
}

}  // namespace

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
    SetSize(state, static_cast<int16_t>(
                       value ^ ((value ^ points) & attribute_counts::MaskOf(code.inTwentieths))));
  }
  return true;
}

}  // namespace vorelkaw
