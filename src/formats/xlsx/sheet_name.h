// The name of the workbook's sheet, made from whatever name it was asked for.
#pragma once

#include <array>
#include <string_view>

namespace vorelkaw {

// A sheet name holds at most 31 UTF-16 units; each takes at most 3 bytes of UTF-8, or 4 for a
// pair, plus the NUL.
inline constexpr size_t kSheetNameSize = 31 * 3 + 1;

// The name spreadsheet programs accept for a sheet asked to be called `wanted` (bytes read as
// UTF-8 when they are valid UTF-8, else as cp1252): each of []:*?/\, each control character and
// each character XML cannot hold becomes '_', the name is cut to 31 UTF-16 units, apostrophes at
// its ends are dropped, and the name History, which Excel keeps for itself, becomes History_. An
// empty result is Sheet1. Returns a NUL-terminated view into `buffer`.
std::string_view SheetName(std::string_view wanted, std::array<char, kSheetNameSize>& buffer);

}  // namespace vorelkaw
