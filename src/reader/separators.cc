#include "reader/separators.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "reader/code_table.h"
#include "support/memory_blocks.h"

namespace vorelkaw {

StatusCode StoreNewSetting(Platform& platform, char*& field, const char* text) {
  const size_t size = std::strlen(text) + 1;
  MemFree(field);
  field = nullptr;
  auto* copy = static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(size)));
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  std::memcpy(copy, text, size);
  field = copy;
  return ST_OK;
}

void ReleaseSeparators(SeparatorSettings& settings) {
  for (char** field :
       {&settings.decimalSeparator, &settings.thousandsSeparator, &settings.currencySymbol}) {
    MemFree(*field);
    *field = nullptr;
  }
}

namespace {

// What a separator code sets: the currency position, or the string in one of the fields below.
// As with the attributes, the field is picked from the code's row, not through a branch for each.
enum class SeparatorEffect : uint8_t { kNone, kCurrencyPosition, kText };

struct SeparatorCode {
  SeparatorEffect effect = SeparatorEffect::kNone;
  char* SeparatorSettings::*field = &SeparatorSettings::decimalSeparator;  // kText
};

constexpr std::array<SeparatorCode, kCodeCount> MakeSeparatorCodes() {
  std::array<SeparatorCode, kCodeCount> codes{};
  codes[kCodeXlg] = {SeparatorEffect::kCurrencyPosition, &SeparatorSettings::decimalSeparator};
  codes[kCodeXcp] = {SeparatorEffect::kCurrencyPosition, &SeparatorSettings::decimalSeparator};
  codes[kCodeXts] = {SeparatorEffect::kText, &SeparatorSettings::thousandsSeparator};
  codes[kCodeXds] = {SeparatorEffect::kText, &SeparatorSettings::decimalSeparator};
  codes[kCodeXcs] = {SeparatorEffect::kText, &SeparatorSettings::currencySymbol};
  return codes;
}

constexpr std::array<SeparatorCode, kCodeCount> kSeparatorCodes = MakeSeparatorCodes();

static_assert(CodesActedOn(kSeparatorCodes) == kSeparatorCodeSet,
              "kSeparatorCodeSet names the codes of the table");

StatusCode ApplyCode(ReaderState& state, const Escape& escape, bool& handled) {
  const SeparatorCode& code = kSeparatorCodes[static_cast<size_t>(escape.id)];
  handled = code.effect != SeparatorEffect::kNone;
  if (!handled) return ST_OK;
  SeparatorSettings& settings = state.separators;
  if (code.effect == SeparatorEffect::kCurrencyPosition) {
    settings.currencyPosition = ParameterValue(escape.params[0]);
    return ST_OK;
  }
  return ReplaceSetting(state.platform, settings.*code.field, escape.params[0]);
}

}  // namespace

StatusCode ApplySeparatorCode(ReaderState& state, const Escape& escape, bool& handled) {
  const StatusCode status = ApplyCode(state, escape, handled);
  if (handled) ++state.separators.codesApplied;
  return status;
}

}  // namespace vorelkaw
