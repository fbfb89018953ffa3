/*
 * Turns each sheet cell into a VorelkawCell and passes it to the host's callback, with no file
 * behind it. Begin must come before PutCell, as it supplies the character set for decoding the
 * texts.
 */
#include "entry/cell_sink.h"

#include <array>
#include <string_view>

#include "cells/number_formats.h"
#include "cells/utf8_text.h"

namespace vorelkaw {
namespace {

// The display format of a number cell, as the workbook writer sets it: the WK1 format byte's
// code, with the document's currency symbol in UTF-8 where it shows one.
StatusCode DisplayFormat(Platform& platform, Charset charset, const SheetCell& cell,
                         std::array<char, kNumberFormatSize>& code) {
  Utf8Text symbol;
  const char* written = cell.conventions->currencySymbol;
  if (StatusCode st =
          symbol.Assign(platform, charset, written == nullptr ? std::string_view() : written);
      st != ST_OK) {
    return st;
  }
  // The convention holds a view into `symbol`, which must therefore live until the code is
  // written.
  const CurrencyConvention currency{symbol.view(), cell.conventions->currencyPosition != 0};
  (void)NumberFormatCode(cell.value.format, currency, code);
  return ST_OK;
}

}  // namespace

StatusCode CellSink::Open(const char*) { return ST_OK; }
StatusCode CellSink::Close() { return ST_OK; }
StatusCode CellSink::End() { return ST_OK; }

StatusCode CellSink::Begin(const SheetLayout& layout) {
  textCharset_ = layout.textCharset;
  return ST_OK;
}

StatusCode CellSink::PutCell(const SheetCell& cell) {
  const Charset charset = TextCharsetFor(textCharset_);
  Utf8Text decoded;
  if (StatusCode st = decoded.Assign(platform_, charset, cell.text); st != ST_OK) return st;
  // Zeroed, so a label, which gets no format, shows the host an empty string.
  std::array<char, kNumberFormatSize> code{};
  VorelkawCell host{};
  host.size = sizeof host;
  host.region = cell.region;
  host.row = cell.row;
  host.column = cell.column;
  // Text and format point into locals of this call; the callback must copy what it wants to keep.
  host.text = decoded.c_str();
  host.textLength = decoded.view().size();
  host.displayFormat = code.data();
  host.attributes = cell.attributes;
  const CellValue& value = cell.value;
  if (value.kind == CellKind::kLabel) {
    host.type = VORELKAW_CELL_LABEL;
  } else {
    if (StatusCode st = DisplayFormat(platform_, charset, cell, code); st != ST_OK) return st;
    host.type = VORELKAW_CELL_NUMBER;
    // Integers and other numbers reach the host through one field: an integer 7 arrives as 7.0.
    host.number = value.kind == CellKind::kInteger ? value.integer : value.number;
  }
  return cell_(user_, &host) == 0 ? ST_OK : ST_CANCELLED;
}

}  // namespace vorelkaw
