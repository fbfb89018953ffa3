#include "wk1/cell_records.h"

#include <array>
#include <cstring>

#include "driver/conversion_state.h"
#include "support/memory_blocks.h"
#include "wk1/number_recognition.h"
#include "wk1/record_output.h"

namespace vorelkaw {
namespace {

constexpr uint16_t kInteger = 0x0D;
constexpr uint16_t kNumber = 0x0E;
constexpr uint16_t kLabel = 0x0F;
constexpr uint16_t kLabelFormat = 0xFF;

// Position and format take 5 bytes of every cell body; a label adds its prefix.
constexpr uint16_t kCellPlace = 5;

constexpr int16_t kCentredKind = 1;
constexpr int16_t kRightKind = 2;
constexpr char kCentred = '^';
constexpr char kRight = '"';
constexpr char kLeft = '\'';

// Recognition may insert two characters; the copy also needs its NUL.
constexpr size_t kRecognitionRoom = 3;
// Room for any text the readers deliver, so the usual cell needs no block.
constexpr size_t kLocalCopySize = 256;

void AddPlace(RecordBytes& record, uint16_t format, int16_t column, int16_t row) {
  record.AddByte(format);
  record.AddWord(static_cast<uint16_t>(column));
  record.AddWord(static_cast<uint16_t>(row));
}

// Classifies `text` through `copy`, which holds at least strlen(text) + kRecognitionRoom bytes.
StatusCode ClassifyAndWrite(ConversionState& state, const char* text, size_t length, char* copy,
                            int16_t column, int16_t row, int16_t kind, int16_t width) {
  std::memcpy(copy, text, length + 1);
  const CellValue value = ClassifyCellText(copy, state.separators);
  switch (value.kind) {
    case CellKind::kInteger:
      return WriteIntegerCell(state, value.integer, column, row, value.format);
    case CellKind::kNumber:
      return WriteNumberCell(state, value.number, column, row, value.format);
    case CellKind::kLabel:
      break;
  }
  return WriteLabelCell(state, text, column, row, kind, width);
}

}  // namespace

char LabelPrefix(const char* text, int16_t length, int16_t kind, int16_t width) {
  if (kind == kCentredKind) return kCentred;
  if (kind == kRightKind) return kRight;
  const int bodyLength = length + 2;  // the blank, the text and the NUL
  if (width / 2 <= bodyLength) return kLeft;
  int digits = 0;
  for (int16_t i = 0; i < length; ++i) {
    if (text[i] == ' ') return kLeft;
    if (text[i] >= '0' && text[i] <= '9') ++digits;
  }
  return digits > bodyLength / 2 ? kRight : kLeft;
}

StatusCode WriteLabelCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                          int16_t kind, int16_t width) {
  const auto length = static_cast<int16_t>(strnlen(text, kMaxLabelText));
  RecordBytes record(kLabel, static_cast<uint16_t>(kCellPlace + 1 + 1 + length + 1));
  AddPlace(record, kLabelFormat, column, row);
  record.AddByte(static_cast<uint8_t>(LabelPrefix(text, length, kind, width)));
  // Every label shows one blank between its prefix and its text.
  record.AddByte(' ');
  record.AddBytes(text, length);
  record.AddByte(0);
  return record.Put(state);
}

StatusCode WriteIntegerCell(ConversionState& state, int16_t value, int16_t column, int16_t row,
                            uint8_t format) {
  RecordBytes record(kInteger, kCellPlace + 2);
  AddPlace(record, format, column, row);
  record.AddWord(static_cast<uint16_t>(value));
  return record.Put(state);
}

StatusCode WriteNumberCell(ConversionState& state, double value, int16_t column, int16_t row,
                           uint8_t format) {
  RecordBytes record(kNumber, kCellPlace + 8);
  AddPlace(record, format, column, row);
  record.AddDouble(value);
  return record.Put(state);
}

StatusCode WriteCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width) {
  if (text == nullptr || text[0] == '\0') return ST_OK;
  const size_t length = std::strlen(text);
  if (length + kRecognitionRoom <= kLocalCopySize) {
    std::array<char, kLocalCopySize> copy;
    return ClassifyAndWrite(state, text, length, copy.data(), column, row, kind, width);
  }
  // Only a direct caller can hand in a text this long; it still gets a whole copy, since cutting
  // it could turn a label into a number.
  if (length > kMaxBlockSize - kRecognitionRoom) return ST_OUT_OF_MEMORY;
  BlockPtr<char> copy(static_cast<char*>(
      MemAlloc(state.platform, static_cast<uint32_t>(length + kRecognitionRoom))));
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  return ClassifyAndWrite(state, text, length, copy.get(), column, row, kind, width);
}

}  // namespace vorelkaw
