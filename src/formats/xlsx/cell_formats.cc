/*
 * Hands out libxlsxwriter cell formats, creating each on first request and then reusing it from
 * the flat formats_ array. Labels are keyed by alignment and font bits, numbers by display kind,
 * decimals and font bits. Currency slots also depend on the symbol and its position, so
 * NumberFormat empties them when the convention changes. Slots are not keyed by workbook, so one
 * object must serve a single workbook.
 */
#include "formats/xlsx/cell_formats.h"

namespace vorelkaw {
namespace {

uint8_t AlignmentOf(LabelAlignment alignment) {
  switch (alignment) {
    case LabelAlignment::kCentred:
      return LXW_ALIGN_CENTER;
    case LabelAlignment::kRight:
      return LXW_ALIGN_RIGHT;
    case LabelAlignment::kLeft:
      break;
  }
  return LXW_ALIGN_LEFT;
}

}  // namespace

lxw_format* CellFormats::Create(lxw_workbook* workbook, uint16_t attributes) {
  lxw_format* format = workbook_add_format(workbook);
  if (format == nullptr) return nullptr;
  if ((attributes & kAttributeBold) != 0) format_set_bold(format);
  if ((attributes & kAttributeItalic) != 0) format_set_italic(format);
  if ((attributes & kAttributeUnderline) != 0) format_set_underline(format, LXW_UNDERLINE_SINGLE);
  if ((attributes & kAttributeLarge) != 0) format_set_font_size(format, kLargeFontSize);
  return format;
}

lxw_format* CellFormats::LabelFormat(lxw_workbook* workbook, LabelAlignment alignment,
                                     uint16_t attributes) {
  // Using kFonts - 1 as a mask works only while kFonts is a power of two.
  const int font = attributes & (kFonts - 1);
  lxw_format*& slot = formats_[static_cast<size_t>(static_cast<int>(alignment) * kFonts + font)];
  // A failed creation leaves the slot null, so the next request tries again.
  if (slot == nullptr) {
    slot = Create(workbook, attributes);
    if (slot != nullptr) format_set_align(slot, AlignmentOf(alignment));
  }
  return slot;
}

// Number slots start after the kAlignments * kFonts label slots. Kind 0 with 2 decimals and font 1
// gives (kAlignments + 2) * kFonts + 1.
size_t CellFormats::NumberSlot(DisplayKind kind, int decimals, int font) {
  return static_cast<size_t>(
      (kAlignments + static_cast<int>(kind) * kDecimals + decimals) * kFonts + font);
}

lxw_format* CellFormats::NumberFormat(lxw_workbook* workbook, uint8_t format, uint16_t attributes,
                                      const CurrencyConvention& currency) {
  const DisplayKind kind = DisplayKindOf(format);
  if (kind == DisplayKind::kCurrency && !SameCurrency(currency)) {
    // Only the cached pointers are dropped: the workbook owns the formats, and cells already
    // written keep using theirs.
    for (int decimals = 0; decimals < kDecimals; ++decimals) {
      for (int font = 0; font < kFonts; ++font)
        formats_[NumberSlot(kind, decimals, font)] = nullptr;
    }
    KeepCurrency(currency);
  }
  lxw_format*& slot = formats_[NumberSlot(kind, DecimalsOf(format), attributes & (kFonts - 1))];
  if (slot == nullptr) {
    slot = Create(workbook, attributes);
    if (slot != nullptr) {
      std::array<char, kNumberFormatSize> code;
      // The library copies the code into the format, so the local array may go out of scope.
      format_set_num_format(slot, NumberFormatCode(format, currency, code).data());
    }
  }
  return slot;
}

bool CellFormats::SameCurrency(const CurrencyConvention& currency) const {
  return currencyKept_ && currency.symbolAfter == symbolAfter_ &&
         currency.symbol == std::string_view(symbol_.data(), symbolLength_);
}

void CellFormats::KeepCurrency(const CurrencyConvention& currency) {
  // A symbol too long to keep is never the same, so its formats are made afresh each time.
  currencyKept_ = currency.symbol.size() <= symbol_.size();
  if (!currencyKept_) return;
  // Copying the characters keeps later comparisons independent of the caller's storage.
  symbolLength_ = currency.symbol.copy(symbol_.data(), symbol_.size());
  symbolAfter_ = currency.symbolAfter;
}

}  // namespace vorelkaw
