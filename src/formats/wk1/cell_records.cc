/*
 * Turns one cell into one complete record, frame included, assembled in a RecordBytes and sent
 * with a single Put. WriteCell picks the record from the kind held in the cell's value and passes
 * it to the matching writer; a label also goes through the alignment choice and the character set
 * translation. Nothing is kept between calls.
 */
#include "formats/wk1/cell_records.h"

#include <array>
#include <cstring>
#include <string_view>

#include "cells/label_alignment.h"
#include "formats/wk1/record_output.h"
#include "formats/wk1/worksheet_text.h"

namespace vorelkaw {
namespace {

constexpr uint16_t kInteger = 0x0D;
constexpr uint16_t kNumber = 0x0E;
constexpr uint16_t kLabel = 0x0F;
constexpr uint16_t kLabelFormat = 0xFF;

// Position and format take 5 bytes of every cell body; a label adds its prefix.
constexpr uint16_t kCellPlace = 5;

constexpr char kCentred = '^';
constexpr char kRight = '"';
constexpr char kLeft = '\'';

// Adds exactly the 5 bytes that kCellPlace counts into each body length, so the two must change
// together.
void AddPlace(RecordBytes& record, uint16_t format, int16_t column, int16_t row) {
  record.AddByte(format);
  record.AddWord(static_cast<uint16_t>(column));
  record.AddWord(static_cast<uint16_t>(row));
}

// The prefix that shows the label's alignment.
char LabelPrefix(std::string_view text, int16_t kind, int16_t width) {
  switch (ChooseLabelAlignment(text, kind, width)) {
    case LabelAlignment::kCentred:
      return kCentred;
    case LabelAlignment::kRight:
      return kRight;
    case LabelAlignment::kLeft:
      break;
  }
  return kLeft;
}

}  // namespace

StatusCode WriteLabelCell(const RecordSink& sink, const char* text, int16_t column, int16_t row,
                          int16_t kind, int16_t width, std::optional<Charset> textCharset) {
  // The cut and the prefix are decided on the document's own bytes, so a worksheet's layout is
  // the same whichever character set the caller names.
  const std::string_view shown(text, strnlen(text, kMaxLabelText));
  const char prefix = LabelPrefix(shown, kind, width);
  // The span returned below may point into this array, so it has to live until AddBytes has copied
  // the text.
  std::array<uint8_t, kMaxLabelText> translated;
  const std::span<const uint8_t> body =
      WorksheetText(textCharset, shown.data(), shown.size(), translated);
  const auto length = static_cast<int16_t>(body.size());
  // The length counts the translated bytes, so it can be computed only after WorksheetText. A
  // 3-byte text gives 5 + 1 + 1 + 3 + 1 = 11; the longest, 238 bytes, gives 246, which with the
  // 4-byte frame is 250 and still fits RecordBytes::kCapacity.
  RecordBytes record(kLabel, static_cast<uint16_t>(kCellPlace + 1 + 1 + length + 1));
  AddPlace(record, kLabelFormat, column, row);
  record.AddByte(static_cast<uint8_t>(prefix));
  // Every label shows one blank between its prefix and its text.
  record.AddByte(' ');
  record.AddBytes(body.data(), length);
  record.AddByte(0);
  return record.Put(sink);
}

StatusCode WriteIntegerCell(const RecordSink& sink, int16_t value, int16_t column, int16_t row,
                            uint8_t format) {
  RecordBytes record(kInteger, kCellPlace + 2);
  AddPlace(record, format, column, row);
  record.AddWord(static_cast<uint16_t>(value));
  return record.Put(sink);
}

StatusCode WriteNumberCell(const RecordSink& sink, double value, int16_t column, int16_t row,
                           uint8_t format) {
  RecordBytes record(kNumber, kCellPlace + 8);
  AddPlace(record, format, column, row);
  record.AddDouble(value);
  return record.Put(sink);
}

StatusCode WriteCell(const RecordSink& sink, const SheetCell& cell,
                     std::optional<Charset> textCharset) {
  // An index above 32767 turns negative here, and AddPlace's cast back to unsigned restores it:
  // 40000 becomes -25536, then 40000 again.
  const auto column = static_cast<int16_t>(cell.column);
  const auto row = static_cast<int16_t>(cell.row);
  const CellValue& value = cell.value;
  switch (value.kind) {
    case CellKind::kInteger:
      return WriteIntegerCell(sink, value.integer, column, row, value.format);
    case CellKind::kNumber:
      return WriteNumberCell(sink, value.number, column, row, value.format);
    case CellKind::kLabel:
      break;
  }
  return WriteLabelCell(sink, cell.text, column, row, cell.kind, cell.width, textCharset);
}

}  // namespace vorelkaw
