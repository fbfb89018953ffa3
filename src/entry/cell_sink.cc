#include "entry/cell_sink.h"

#include <array>
#include <string_view>

#include "cells/cell_classification.h"
#include "cells/number_formats.h"
#include "cells/utf8_text.h"
#include "convert/conversion_state.h"

namespace vorelkaw {
namespace {

Charset TextCharset(const ConversionState& state) { return TextCharsetFor(state.textCharset); }

// The display format of a number cell, as the workbook writer sets it: the WK1 format byte's
// code, with the document's currency symbol in UTF-8 where it shows one.
StatusCode DisplayFormat(ConversionState& state, uint8_t format,
                         std::array<char, kNumberFormatSize>& code) {
  Utf8Text symbol;
  const char* written = state.separators.currencySymbol;
  if (StatusCode st = symbol.Assign(state.platform, TextCharset(state),
                                    written == nullptr ? std::string_view() : written);
      st != ST_OK) {
    return st;
  }
  const CurrencyConvention currency{symbol.view(), state.separators.currencyPosition != 0};
  (void)NumberFormatCode(format, currency, code);
  return ST_OK;
}

}  // namespace

StatusCode CellSink::open(ConversionState&, const char*) { return ST_OK; }
StatusCode CellSink::close(ConversionState&) { return ST_OK; }
StatusCode CellSink::begin(ConversionState&, int16_t, int16_t, const int16_t*) { return ST_OK; }
StatusCode CellSink::end(ConversionState&) { return ST_OK; }

StatusCode CellSink::checkLimits(ConversionState&, int16_t rows, int16_t columns) {
  return CheckFormatLimits(kCellSinkLimits, rows, columns);
}

StatusCode CellSink::putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                             int16_t /*kind*/, int16_t /*width*/, uint16_t attributes) {
  if (text == nullptr || text[0] == '\0') return ST_OK;
  CellValue value;
  if (StatusCode st = ClassifyCell(state.platform, state.separators, text, value); st != ST_OK) {
    return st;
  }
  Utf8Text decoded;
  if (StatusCode st = decoded.Assign(state.platform, TextCharset(state), text); st != ST_OK) {
    return st;
  }
  std::array<char, kNumberFormatSize> code{};
  VorelkawCell cell{};
  cell.size = sizeof cell;
  cell.region = state.tableRegion;
  cell.row = row;
  cell.column = column;
  cell.text = decoded.c_str();
  cell.textLength = decoded.view().size();
  cell.displayFormat = code.data();
  cell.attributes = attributes;
  if (value.kind == CellKind::kLabel) {
    cell.type = VORELKAW_CELL_LABEL;
  } else {
    if (StatusCode st = DisplayFormat(state, value.format, code); st != ST_OK) return st;
    cell.type = VORELKAW_CELL_NUMBER;
    cell.number = value.kind == CellKind::kInteger ? value.integer : value.number;
  }
  return cell_(user_, &cell) == 0 ? ST_OK : ST_CANCELLED;
}

}  // namespace vorelkaw
