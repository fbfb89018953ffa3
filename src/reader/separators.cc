#include "reader/separators.h"

#include <cstring>

#include "reader/code_table.h"
#include "support/memory_blocks.h"

namespace vorelkaw {

namespace {

// Separators are a character or two long: comparing them here costs less than the library call.
bool IsSameText(const char* kept, const char* text) {
  while (*kept == *text && *kept != '\0') {
    ++kept;
    ++text;
  }
  return *kept == *text;
}

}  // namespace

StatusCode ReplaceSetting(Platform& platform, char*& field, const char* text) {
  // Documents repeat their conventions often; an unchanged one needs no new copy.
  if (field != nullptr && IsSameText(field, text)) return ST_OK;
  // Nor does one that switches between values of the same length, as "." and ",": the held
  // block has room for it.
  const size_t size = std::strlen(text) + 1;
  if (field != nullptr && std::strlen(field) + 1 == size) {
    std::memcpy(field, text, size);
    return ST_OK;
  }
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
