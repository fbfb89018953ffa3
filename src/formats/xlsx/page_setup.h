// How the sheet prints: one page wide, as many long as it takes, turned to landscape when its
// columns would not fit across a portrait page.
#pragma once

#include <xlsxwriter.h>

#include <cstdint>

namespace vorelkaw {

// Whether the first `columns` column widths (in characters; the first 40 are in `widths`, the
// rest have the default table width) are wider than the printable width of a portrait A4 page
// with the workbook's default margins.
bool WiderThanPortrait(int16_t columns, const int16_t* widths);

// Fits `sheet` to one page wide, landscape when WiderThanPortrait; nothing here can fail.
void SetUpPages(lxw_worksheet* sheet, int16_t columns, const int16_t* widths);

}  // namespace vorelkaw
