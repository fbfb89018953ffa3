// Numeric text recognition: decides whether the text of a cell reads as a number, and if so with
// which value and which WK1 display format.
#pragma once

#include <cstdint>

#include "sheet/cell_value.h"
#include "sheet/separator_settings.h"

namespace vorelkaw {

// The format of a number written with no grouping, symbol, sign in parentheses or decimals,
// as a year or a count is: fixed, no decimal places.
inline constexpr uint8_t kPlainNumberFormat = 0x80;

// Classifies `text`, which it edits in place: on return it holds no useful text, so a label must
// be written from the caller's own copy. The answer is kInteger for integers from -32675 to 32766,
// kNumber (the double nearest to the decimal value) for other numbers, and kLabel for all else,
// including numbers no double can hold. Only the first character of each separator counts; the
// currency symbol is compared in full. The settings' strings may be null; a null separator or
// symbol is treated as an empty one, an empty separator matches no character, and an empty symbol
// is found in every text. Independent of the process locale.
// Requires: `text` is NUL-terminated and its buffer holds at least strlen(text) + 3 bytes
// (recognition may insert two characters).
CellValue ClassifyCellText(char* text, const SeparatorSettings& settings);

// ClassifyCellText for a text that ReadCommonNumber turned down: the same answer, without trying
// the one-pass reading again. Requires: as ClassifyCellText.
CellValue ClassifyUncommonText(char* text, const SeparatorSettings& settings);

}  // namespace vorelkaw
