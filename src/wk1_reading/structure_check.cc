/*
 * Checks worksheet bytes in file order and returns the text of the first defect met, or an empty
 * string. SplitRecords frames the bytes, then the loop in Wk1StructureError takes the cell bounds
 * from the record at index 1 and hands cell records to CellError. That helper has CellBodyFits
 * test the body before it reads a column and row from it. The BOF test runs ahead of the loop and
 * the EOF tests follow it.
 */
#include "wk1_reading/structure_check.h"

#include <cstdint>
#include <vector>

#include "wk1_reading/records.h"

namespace vorelkaw::wk1_reading {
namespace {

std::string At(size_t offset, const std::string& what) {
  return "offset " + std::to_string(offset) + ": " + what;
}

// Whether a cell record's body has the length and the shape of its kind.
bool CellBodyFits(uint16_t opcode, std::string_view body) {
  switch (opcode) {
    case kInteger:
      return body.size() == kCellPlaceSize + 2;
    case kNumber:
      return body.size() == kCellPlaceSize + 8;
    // Labels land here, as the caller passes on only the three cell opcodes. The shortest body
    // holds prefix, blank and NUL after the cell's place, hence 3, and the size test must come
    // first to keep the index inside the body.
    default:
      // Prefix, the blank in front of the text, the text and its NUL, which is the only one.
      return body.size() >= kCellPlaceSize + 3 && body[kCellPlaceSize + 1] == ' ' &&
             body.find('\0', kCellPlaceSize) == body.size() - 1;
  }
}

std::string CellError(const Record& record, uint16_t lastColumn, uint16_t lastRow) {
  if (!CellBodyFits(record.opcode, record.body)) {
    return At(record.offset, "cell record " + std::to_string(record.opcode) + " with a body of " +
                                 std::to_string(record.body.size()) + " bytes");
  }
  const uint16_t column = WordAt(record.body, 1);
  const uint16_t row = WordAt(record.body, 3);
  if (row > lastRow) {
    return At(record.offset, "cell in row " + std::to_string(row) + " below the RANGE's last row " +
                                 std::to_string(lastRow));
  }
  if (column > lastColumn) {
    return At(record.offset, "cell in column " + std::to_string(column) +
                                 " right of the RANGE's last column " + std::to_string(lastColumn));
  }
  return "";
}

}  // namespace

std::string Wk1StructureError(std::string_view bytes) {
  std::vector<Record> records;
  std::string error;
  if (!SplitRecords(bytes, records, error)) return error;
  if (records.empty() || records[0].opcode != kBof ||
      records[0].body != std::string_view("\x06\x04", 2)) {
    return At(0, "the file does not begin with BOF 0x0406");
  }
  uint16_t lastColumn = 0;
  uint16_t lastRow = 0;
  // Starts at 1 because the BOF is already checked. A file of a lone BOF skips the loop and fails
  // the EOF test below.
  for (size_t index = 1; index < records.size(); ++index) {
    const Record& record = records[index];
    if (index == 1) {
      if (record.opcode != kRange || record.body.size() != 8 || WordAt(record.body, 0) != 0 ||
          WordAt(record.body, 2) != 0) {
        return At(record.offset, "the second record is not a RANGE from A1");
      }
      // Both bounds are inclusive: with a last column of 3, a cell in column 3 passes and one in
      // column 4 is reported.
      lastColumn = WordAt(record.body, 4);
      lastRow = WordAt(record.body, 6);
    }
    if (record.opcode == kEof && !record.body.empty()) return At(record.offset, "EOF with a body");
    if (record.opcode == kInteger || record.opcode == kNumber || record.opcode == kLabel) {
      if (index < 2) return At(record.offset, "cell before the RANGE");
      if (std::string defect = CellError(record, lastColumn, lastRow); !defect.empty()) {
        return defect;
      }
    }
  }
  const Record& last = records.back();
  // The offset just past the last record, to be compared with the file's size.
  const size_t end = last.offset + kRecordHeaderSize + last.body.size();
  if (last.opcode != kEof) return At(end, "no EOF record at the end");
  if (end != bytes.size()) return At(end, "record after EOF");
  return "";
}

}  // namespace vorelkaw::wk1_reading
