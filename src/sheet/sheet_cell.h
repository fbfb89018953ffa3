// One cell as a writer receives it: where it stands, where it came from, its text and what
// numeric recognition made of it, and the number conventions that were in force.
#pragma once

#include <cstdint>

#include "sheet/cell_value.h"
#include "sheet/separator_settings.h"

namespace vorelkaw {

// The attribute bits of a cell's text: each set when most of its characters had it.
inline constexpr uint16_t kAttributeBold = 1;
inline constexpr uint16_t kAttributeItalic = 2;
inline constexpr uint16_t kAttributeUnderline = 4;
inline constexpr uint16_t kAttributeLarge = 8;

// The region of a line of running text; table regions are numbered from 1 in document order.
inline constexpr int32_t kRunningText = 0;

struct SheetCell {
  int32_t row = 0;
  int32_t column = 0;
  int32_t region = kRunningText;
  int16_t kind = 0;   // the column's alignment kind, as SheetLayout::kinds has it
  int16_t width = 0;  // the column's width in characters
  uint16_t attributes = 0;
  // The text as the document writes it, in its own character set: NUL-terminated, never empty,
  // valid for the call only.
  const char* text = nullptr;
  CellValue value;
  // The currency symbol and separators the text was recognised with.
  const SeparatorSettings* conventions = nullptr;
};

}  // namespace vorelkaw
