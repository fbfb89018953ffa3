#include "formats/wk1/prologue.h"

#include <array>
#include <cstring>
#include <string_view>

#include "formats/wk1/record_output.h"
#include "formats/wk1/worksheet_text.h"
#include "table/table.h"

namespace vorelkaw {
namespace {

// Opcodes of the prologue, in file order.
constexpr uint16_t kBof = 0x00;
constexpr uint16_t kSheetRange = 0x06;
constexpr uint16_t kColumnExtents = 0x96;
constexpr uint16_t kCalcCount = 0x2F;
constexpr uint16_t kCalcMode = 0x02;
constexpr uint16_t kCalcOrder = 0x03;
constexpr uint16_t kSplit = 0x04;
constexpr uint16_t kSync = 0x05;
constexpr uint16_t kWindow = 0x07;
constexpr uint16_t kColumnWidth = 0x08;
constexpr uint16_t kHiddenColumns = 0x64;
constexpr uint16_t kTableRanges = 0x18;
constexpr uint16_t kQueryRanges = 0x19;
constexpr uint16_t kPrintRange = 0x1A;
constexpr uint16_t kUnformatted = 0x30;
constexpr uint16_t kFillRange = 0x1C;
constexpr uint16_t kSortRange = 0x1B;
constexpr uint16_t kSortKey = 0x1D;
constexpr uint16_t kSecondSortKey = 0x23;
constexpr uint16_t kRegressionRanges = 0x67;
constexpr uint16_t kMatrixRanges = 0x69;
constexpr uint16_t kDistributionRanges = 0x20;
constexpr uint16_t kParseRanges = 0x66;
constexpr uint16_t kProtection = 0x24;
constexpr uint16_t kFooter = 0x25;
constexpr uint16_t kHeader = 0x26;
constexpr uint16_t kSetup = 0x27;
constexpr uint16_t kMargins = 0x28;
constexpr uint16_t kLabelFormat = 0x29;
constexpr uint16_t kTitles = 0x2A;
constexpr uint16_t kGraph = 0x2D;

constexpr uint16_t kWk1Version = 0x0406;
constexpr uint16_t kOn = 0xFF;             // CALCMODE automatic, SYNC on
constexpr uint16_t kLeftAligned = '\'';    // default label prefix
constexpr uint16_t kGeneralFormat = 0x71;  // global cell format of the window
constexpr uint16_t kDefaultWidth = 9;      // global column width of the window
constexpr uint16_t kScreenRows = 20;
constexpr int kScreenWidth = 72;  // characters the window has for columns
constexpr uint16_t kRangeBytes = 8;
constexpr size_t kLongestText = 239;  // a header or footer: the text buffer less its NUL
// Lotus 1-2-3 gives each page text a record of this many bytes: the text, its NUL and NULs up to
// the end. Readers built on libwps, LibreOffice's default import of worksheets among them, take
// no HEADER or FOOTER of another length.
constexpr uint16_t kFixedPageTextLength = 242;

// An unset range: start column 0xFFFF, start row 0, end column 0xFFFF, end row 0.
constexpr uint8_t kNoRange[kRangeBytes] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

// The fixed parts of GRAPH between its thirteen empty ranges and its trailing bytes.
constexpr uint8_t kGraphSettings[16] = {4, 0, 0, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0};
constexpr int16_t kGraphZeros = 313;
constexpr uint8_t kGraphTail[6] = {0x71, 0x71, 1, 0, 0, 0};
constexpr uint16_t kGraphRanges = 13;
constexpr uint16_t kGraphLength =
    kGraphRanges * kRangeBytes + sizeof kGraphSettings + kGraphZeros + sizeof kGraphTail;

// The conversion measures only the first kTableColumns columns; any beyond keep the default width
// rather than reading past the array.
int16_t WidthOf(const int16_t* widths, int column) {
  return column < kTableColumns ? widths[column] : kDefaultTableWidth;
}

StatusCode PutNoRanges(const RecordSink& sink, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    if (StatusCode st = PutBytes(sink, kNoRange, kRangeBytes); st != ST_OK) return st;
  }
  return ST_OK;
}

// A record of `ranges` empty ranges followed by `padding` zero bytes.
StatusCode PutEmptyRanges(const RecordSink& sink, uint16_t opcode, uint16_t ranges,
                          int16_t padding) {
  const auto length = static_cast<uint16_t>(ranges * kRangeBytes + padding);
  if (StatusCode st = PutRecordHeader(sink, opcode, length); st != ST_OK) return st;
  if (StatusCode st = PutNoRanges(sink, ranges); st != ST_OK) return st;
  return PutZeros(sink, padding);
}

StatusCode PutByteRecord(const RecordSink& sink, uint16_t opcode, uint16_t value) {
  RecordBytes record(opcode, 1);
  record.AddByte(value);
  return record.Put(sink);
}

StatusCode PutZeroRecord(const RecordSink& sink, uint16_t opcode, int16_t length) {
  if (StatusCode st = PutRecordHeader(sink, opcode, static_cast<uint16_t>(length)); st != ST_OK) {
    return st;
  }
  return PutZeros(sink, length);
}

StatusCode PutBof(const RecordSink& sink) {
  RecordBytes record(kBof, 2);
  record.AddWord(kWk1Version);
  return record.Put(sink);
}

StatusCode PutSheetRange(const RecordSink& sink, int16_t columns, int16_t rows) {
  RecordBytes record(kSheetRange, 8);
  record.AddWord(0);
  record.AddWord(0);
  record.AddWord(static_cast<uint16_t>(columns - 1));
  record.AddWord(static_cast<uint16_t>(rows - 1));
  return record.Put(sink);
}

// For each column: the column, then the first and last row it spans.
StatusCode PutColumnExtents(const RecordSink& sink, int16_t columns, int16_t rows) {
  const auto length = static_cast<uint16_t>(6 * columns);
  if (StatusCode st = PutRecordHeader(sink, kColumnExtents, length); st != ST_OK) return st;
  for (int16_t column = 0; column < columns; ++column) {
    RecordBytes extent;
    extent.AddWord(static_cast<uint16_t>(column));
    extent.AddWord(0);
    extent.AddWord(static_cast<uint16_t>(rows - 1));
    if (StatusCode st = extent.Put(sink); st != ST_OK) return st;
  }
  return ST_OK;
}

StatusCode PutWindow(const RecordSink& sink, int16_t columns, const int16_t* widths) {
  RecordBytes record(kWindow, 32);
  record.AddWord(0);  // cursor column
  record.AddWord(0);  // cursor row
  record.AddByte(kGeneralFormat);
  record.AddByte(0);
  record.AddWord(kDefaultWidth);
  record.AddWord(static_cast<uint16_t>(ColumnsOnScreen(widths, columns)));
  record.AddWord(kScreenRows);
  for (int i = 0; i < 6; ++i) record.AddWord(0);  // left column, top row, title columns and rows
  record.AddWord(4);
  record.AddWord(4);
  record.AddWord(kScreenWidth);
  record.AddWord(0);
  return record.Put(sink);
}

// One COLW1 per column; the record has room for only the low byte of the width.
StatusCode PutColumnWidths(const RecordSink& sink, int16_t columns, const int16_t* widths) {
  for (int16_t column = 0; column < columns; ++column) {
    RecordBytes record(kColumnWidth, 3);
    record.AddWord(static_cast<uint16_t>(column));
    record.AddByte(static_cast<uint16_t>(WidthOf(widths, column)));
    if (StatusCode st = record.Put(sink); st != ST_OK) return st;
  }
  return ST_OK;
}

// The what-if table settings: a zero byte before the three empty ranges.
StatusCode PutTableRanges(const RecordSink& sink) {
  RecordBytes record(kTableRanges, 1 + 3 * kRangeBytes);
  record.AddByte(0);
  for (int i = 0; i < 3; ++i) record.AddBytes(kNoRange, kRangeBytes);
  return record.Put(sink);
}

// The text and its NUL, padded with NULs to the fixed length when `fixedLength` is set; no
// record at all for an empty text.
StatusCode PutTextRecord(const RecordSink& sink, uint16_t opcode, std::string_view text,
                         std::optional<Charset> textCharset, bool fixedLength) {
  if (text.empty()) return ST_OK;
  std::array<uint8_t, kLongestText> translated;
  const std::span<const uint8_t> body =
      WorksheetText(textCharset, text.data(), text.size(), translated);
  const auto length = static_cast<int16_t>(body.size());
  const auto recordLength = fixedLength ? kFixedPageTextLength : static_cast<uint16_t>(length + 1);
  RecordBytes record(opcode, recordLength);
  record.AddBytes(body.data(), length);
  static constexpr std::array<uint8_t, kFixedPageTextLength> kNuls{};
  record.AddBytes(kNuls.data(), static_cast<int16_t>(recordLength - length));
  return record.Put(sink);
}

StatusCode PutMargins(const RecordSink& sink) {
  RecordBytes record(kMargins, 10);
  record.AddWord(4);    // left
  record.AddWord(132);  // right
  record.AddWord(66);   // page length
  record.AddWord(2);    // top
  record.AddWord(2);    // bottom
  return record.Put(sink);
}

StatusCode PutGraph(const RecordSink& sink) {
  if (StatusCode st = PutRecordHeader(sink, kGraph, kGraphLength); st != ST_OK) return st;
  if (StatusCode st = PutNoRanges(sink, kGraphRanges); st != ST_OK) return st;
  if (StatusCode st = PutBytes(sink, kGraphSettings, sizeof kGraphSettings); st != ST_OK) {
    return st;
  }
  if (StatusCode st = PutZeros(sink, kGraphZeros); st != ST_OK) return st;
  return PutBytes(sink, kGraphTail, sizeof kGraphTail);
}

}  // namespace

int16_t ColumnsOnScreen(const int16_t* widths, int16_t columns) {
  int sum = 0;
  for (int column = 0; column < columns; ++column) {
    sum += WidthOf(widths, column);
    if (sum >= kScreenWidth) return static_cast<int16_t>(column - 2);
  }
  return static_cast<int16_t>(columns + (80 - sum) / 9 - 1);
}

StatusCode WritePrologue(const RecordSink& sink, int16_t columns, int16_t rows,
                         const int16_t* widths, std::string_view headerText,
                         std::string_view footerText, std::optional<Charset> textCharset,
                         bool fixedPageTexts) {
  StatusCode st = PutBof(sink);
  if (st == ST_OK) st = PutSheetRange(sink, columns, rows);
  if (st == ST_OK) st = PutColumnExtents(sink, columns, rows);
  if (st == ST_OK) st = PutByteRecord(sink, kCalcCount, 1);
  if (st == ST_OK) st = PutByteRecord(sink, kCalcMode, kOn);
  if (st == ST_OK) st = PutByteRecord(sink, kCalcOrder, 0);
  if (st == ST_OK) st = PutByteRecord(sink, kSplit, 0);
  if (st == ST_OK) st = PutByteRecord(sink, kSync, kOn);
  if (st == ST_OK) st = PutWindow(sink, columns, widths);
  if (st == ST_OK) st = PutColumnWidths(sink, columns, widths);
  if (st == ST_OK) st = PutZeroRecord(sink, kHiddenColumns, 32);
  if (st == ST_OK) st = PutTableRanges(sink);
  if (st == ST_OK) st = PutEmptyRanges(sink, kQueryRanges, 3, 1);
  if (st == ST_OK) st = PutEmptyRanges(sink, kPrintRange, 1, 0);
  if (st == ST_OK) st = PutByteRecord(sink, kUnformatted, 0);
  if (st == ST_OK) st = PutEmptyRanges(sink, kFillRange, 1, 0);
  if (st == ST_OK) st = PutEmptyRanges(sink, kSortRange, 1, 0);
  if (st == ST_OK) st = PutEmptyRanges(sink, kSortKey, 1, 1);
  if (st == ST_OK) st = PutEmptyRanges(sink, kSecondSortKey, 1, 1);
  if (st == ST_OK) st = PutEmptyRanges(sink, kRegressionRanges, 3, 1);
  if (st == ST_OK) st = PutEmptyRanges(sink, kMatrixRanges, 5, 0);
  if (st == ST_OK) st = PutEmptyRanges(sink, kDistributionRanges, 2, 0);
  if (st == ST_OK) st = PutEmptyRanges(sink, kParseRanges, 2, 0);
  if (st == ST_OK) st = PutByteRecord(sink, kProtection, 0);
  if (st == ST_OK) st = PutTextRecord(sink, kFooter, footerText, textCharset, fixedPageTexts);
  if (st == ST_OK) st = PutTextRecord(sink, kHeader, headerText, textCharset, fixedPageTexts);
  if (st == ST_OK) st = PutZeroRecord(sink, kSetup, 40);
  if (st == ST_OK) st = PutMargins(sink);
  if (st == ST_OK) st = PutByteRecord(sink, kLabelFormat, kLeftAligned);
  if (st == ST_OK) st = PutEmptyRanges(sink, kTitles, 2, 0);
  if (st == ST_OK) st = PutGraph(sink);
  return st;
}

}  // namespace vorelkaw
