/*
 * Turns the bytes of a file into a Worksheet in one pass. ReadWorksheet checks the leading BOF and
 * its version, splits the bytes into records, requires an EOF as the last one and feeds those
 * between to ReadRecord. That stores widths, header and footer itself and leaves cells to
 * ReadCell. The first false return ends the pass, with the reason in the error string they share.
 */
#include "wk1_reading/worksheet_reader.h"

#include <cstdint>
#include <vector>

#include "wk1_reading/records.h"

namespace vorelkaw::wk1_reading {
namespace {

bool ReadCell(const Record& record, Worksheet& out, std::string& error) {
  CellRecord cell;
  if (!DecodeCell(record, cell, error)) return false;
  // Both indexes count from 0, so column 255 and row 8191 are the last ones accepted.
  if (cell.column >= kMaxColumns || cell.row >= kMaxRows) {
    error = "Damaged worksheet: cell record" + At(record) + " lies outside the worksheet";
    return false;
  }
  out.cells[{cell.row, cell.column}] = std::move(cell.cell);
  return true;
}

bool ReadRecord(const Record& record, Worksheet& out, std::string& error) {
  if (IsCellRecord(record.opcode)) return ReadCell(record, out, error);
  switch (record.opcode) {
    case kColumnWidth:
      if (record.body.size() < 3) {
        error = "Damaged worksheet: column width record" + At(record) + " is too short";
        return false;
      }
      // A width for a column beyond the last is dropped without an error, whereas a cell out there
      // fails the whole read: column 255 is kept, 256 ignored.
      if (WordAt(record.body, 0) < kMaxColumns) {
        out.columnWidths[WordAt(record.body, 0)] = static_cast<uint8_t>(record.body[2]);
      }
      return true;
    case kHeader:
      out.header = ZeroTerminated(record.body);
      return true;
    case kFooter:
      out.footer = ZeroTerminated(record.body);
      return true;
    case kBof:
      error = "Damaged worksheet: a second BOF record" + At(record);
      return false;
    default:
      return true;  // settings and ranges that a grid does not show
  }
}

}  // namespace

bool ReadWorksheet(std::string_view bytes, Worksheet& out, std::string& error) {
  out = Worksheet{};
  // The size test comes first so that the header's two words and the version word after it can be
  // read. The word at 2 is the body length.
  if (bytes.size() < kRecordHeaderSize + 2 || WordAt(bytes, 0) != kBof || WordAt(bytes, 2) != 2) {
    error = "Not a worksheet: the file does not begin with a BOF record";
    return false;
  }
  const uint16_t version = WordAt(bytes, kRecordHeaderSize);
  if (version < 0x0404 || version > 0x0406) {
    error = "Not a worksheet of the WKS or WK1 layout: BOF version " + std::to_string(version);
    return false;
  }
  std::vector<Record> records;
  if (!SplitRecords(bytes, records, error)) return false;
  if (records.back().opcode != kEof) {
    error = "Truncated worksheet: the file ends without an EOF record";
    return false;
  }
  // The first record is the BOF checked above, the last the EOF.
  for (size_t i = 1; i + 1 < records.size(); ++i) {
    if (!ReadRecord(records[i], out, error)) return false;
  }
  return true;
}

}  // namespace vorelkaw::wk1_reading
