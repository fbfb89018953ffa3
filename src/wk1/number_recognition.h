// Numeric text recognition: decides whether the text of a cell reads as a number, and if so with
// which value and which WK1 display format.
#pragma once

#include <cstdint>

#include "reader/separator_settings.h"

namespace vorelkaw {

enum class CellKind : uint8_t { kLabel, kInteger, kNumber };

struct CellValue {
  CellKind kind = CellKind::kLabel;
  int16_t integer = 0;   // kInteger
  double number = 0.0;   // kNumber
  uint8_t format = 0;    // kInteger, kNumber: bit 7 set, bits 6-4 display kind, 3-0 decimals
};

// Classifies `text`, which it edits in place. Requires: `text` is NUL-terminated and its buffer
// holds at least strlen(text) + 3 bytes (recognition may insert two characters). The settings'
// strings may be null; a null separator or symbol is treated as an empty one.
CellValue ClassifyCellText(char* text, const SeparatorSettings& settings);

}  // namespace vorelkaw
