// The shapes most amounts of a table take, read in one pass over the text without editing it: an
// optional sign, digits grouped in threes or not, decimals, the currency symbol where the
// settings expect it, parentheses for a negative amount and a percent sign. Full recognition
// gives the same kind, value and format for every text read here; the rest is left to it.
#pragma once

#include <cstddef>

#include "sheet/cell_value.h"
#include "sheet/separator_settings.h"

namespace vorelkaw {

// The settings as the one-pass reading takes them, read once for many texts.
struct CommonConventions {
  // False when a separator or the symbol is empty or holds a digit, blank, sign, parenthesis
  // or percent sign, or the two separators are the same character: every text is then left to
  // full recognition.
  bool usable = false;
  char decimal = '\0';
  char thousands = '\0';  // NUL when there is none
  const char* symbol = "";
  size_t symbolLength = 0;
  bool symbolFollows = false;
};

// The conventions of `settings`, valid while their strings are.
CommonConventions ReadCommonConventions(const SeparatorSettings& settings);

// Sets `value` and returns true when `text` is one of these shapes, with at most 15 digits:
// - [symbol] [sign] number [%]
// - ( number [%] )
// - symbol ( number )
// - [sign] number [%] [symbol], where the symbol follows the number
// where the number is digits, the integer part either ungrouped or 1 to 3 digits followed by
// groups of a thousands separator and 3 digits, then optionally a decimal separator and more
// digits. Returns false, leaving `value` alone, for any other text, and for every text when the
// conventions are not usable: full recognition then decides.
// Requires: `text` is NUL-terminated.
bool ReadCommonNumber(const char* text, const CommonConventions& conventions, CellValue& value);

}  // namespace vorelkaw
