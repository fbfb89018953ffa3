#include "reader/separators.h"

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

StatusCode ApplyCode(ReaderState& state, const Escape& escape, bool& handled) {
  handled = true;
  SeparatorSettings& settings = state.separators;
  switch (escape.id) {
    case kCodeXlg:
    case kCodeXcp:
      settings.currencyPosition = ParameterValue(escape.params[0]);
      return ST_OK;
    case kCodeXts:
      return ReplaceSetting(state.platform, settings.thousandsSeparator, escape.params[0]);
    case kCodeXds:
      return ReplaceSetting(state.platform, settings.decimalSeparator, escape.params[0]);
    case kCodeXcs:
      return ReplaceSetting(state.platform, settings.currencySymbol, escape.params[0]);
    default:
      handled = false;
      return ST_OK;
  }
}

}  // namespace

StatusCode ApplySeparatorCode(ReaderState& state, const Escape& escape, bool& handled) {
  const StatusCode status = ApplyCode(state, escape, handled);
  if (handled) ++state.separators.codesApplied;
  return status;
}

}  // namespace vorelkaw
