// The workbook formats of the cells: one per distinct combination of number format, font and
// label alignment, created the first time a cell needs it and shared by every later cell.
#pragma once

#include <xlsxwriter.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "cells/label_alignment.h"
#include "cells/number_formats.h"
#include "sheet/sheet_cell.h"

namespace vorelkaw {

// The font size of large text, against the workbook's default of 11 points.
inline constexpr double kLargeFontSize = 14;

class CellFormats {
 public:
  // The format of a label with `alignment` in the font of `attributes`; null when the workbook
  // library has no memory for a new one.
  lxw_format* LabelFormat(lxw_workbook* workbook, LabelAlignment alignment, uint16_t attributes);

  // The format of a number with the WK1 format byte `format` in the font of `attributes`, a
  // currency format showing `currency`; null when the library has no memory for a new one.
  // Currency formats made for another convention are made afresh, since the document may
  // change its convention between cells.
  lxw_format* NumberFormat(lxw_workbook* workbook, uint8_t format, uint16_t attributes,
                           const CurrencyConvention& currency);

 private:
  static constexpr int kFonts = 16;      // every combination of the four attribute bits
  static constexpr int kAlignments = 3;  // left, right, centred
  static constexpr int kDecimals = 16;
  static constexpr int kSlots = (kAlignments + kDisplayKinds * kDecimals) * kFonts;
  static constexpr size_t kSymbolSize = 256;

  static size_t NumberSlot(DisplayKind kind, int decimals, int font);
  lxw_format* Create(lxw_workbook* workbook, uint16_t attributes);
  bool SameCurrency(const CurrencyConvention& currency) const;
  void KeepCurrency(const CurrencyConvention& currency);

  std::array<lxw_format*, kSlots> formats_{};
  // The convention the currency formats in formats_ show.
  std::array<char, kSymbolSize> symbol_{};
  size_t symbolLength_ = 0;
  bool symbolAfter_ = false;
  bool currencyKept_ = false;
};

}  // namespace vorelkaw
