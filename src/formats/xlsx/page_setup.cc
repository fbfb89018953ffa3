#include "formats/xlsx/page_setup.h"

#include "table/table.h"

namespace vorelkaw {
namespace {

// A column of w characters of the default font is w * 7 + 5 pixels wide at 96 pixels per inch;
// a portrait A4 page (8.27 inches) less the default margins of 0.7 inches on each side leaves
// 6.87 inches, 659 pixels. A4 is the narrower of the two common papers across.
constexpr int kPixelsPerCharacter = 7;
constexpr int kColumnPadding = 5;
constexpr int kPortraitPixels = 659;
// A column given no width keeps the workbook's default, 8.43 characters.
constexpr int kDefaultColumnPixels = 64;

}  // namespace

bool WiderThanPortrait(int16_t columns, const int16_t* widths) {
  int pixels = 0;
  for (int column = 0; column < columns; ++column) {
    const int width = column < kTableColumns ? widths[column] : kDefaultTableWidth;
    pixels += width > 0 ? width * kPixelsPerCharacter + kColumnPadding : kDefaultColumnPixels;
    if (pixels > kPortraitPixels) return true;
  }
  return false;
}

void SetUpPages(lxw_worksheet* sheet, int16_t columns, const int16_t* widths) {
  // A height of 0 lets the rows run onto as many pages as they need.
  worksheet_fit_to_pages(sheet, 1, 0);
  if (WiderThanPortrait(columns, widths)) worksheet_set_landscape(sheet);
}

}  // namespace vorelkaw
