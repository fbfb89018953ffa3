/*
 * Turns the raw bytes of a worksheet into records, and cell records into typed cells. SplitRecords
 * walks from header to header and leaves the bodies as views, so the input must outlive the
 * records. DecodeCell checks that a body is long enough for its opcode before reading fields,
 * since WordAt and DoubleAt do no bounds checks of their own.
 */
#include "wk1_reading/records.h"

#include <bit>

namespace vorelkaw::wk1_reading {
namespace {

// What a cell record needs after its format, column and row: the value, or a label's prefix.
size_t ValueSize(uint16_t opcode) {
  switch (opcode) {
    case kInteger:
      return 2;
    case kLabel:
      return 1;  // the text may be empty
    default:
      return 8;  // NUMBER and FORMULA: a double
  }
}

}  // namespace

uint16_t WordAt(std::string_view bytes, size_t offset) {
  // Going through uint8_t keeps a signed char from spreading its sign into the high byte; the
  // bytes 2C 01 give 300.
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

double DoubleAt(std::string_view bytes, size_t offset) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) {
    bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  }
  return std::bit_cast<double>(bits);
}

std::string ZeroTerminated(std::string_view body) {
  return std::string(body.substr(0, body.find('\0')));
}

std::string At(const Record& record) { return " at byte " + std::to_string(record.offset); }

bool SplitRecords(std::string_view bytes, std::vector<Record>& records, std::string& error) {
  records.clear();
  size_t offset = 0;
  while (offset < bytes.size()) {
    if (bytes.size() - offset < kRecordHeaderSize) {
      error = "Truncated worksheet: a record header at byte " + std::to_string(offset) +
              " runs past the end of the file";
      return false;
    }
    Record record{WordAt(bytes, offset), offset, {}};
    const size_t length = WordAt(bytes, offset + 2);
    // The header check above keeps this subtraction from wrapping. With 10 bytes left and a length
    // of 7, only 6 follow the header, so the record is refused.
    if (bytes.size() - offset - kRecordHeaderSize < length) {
      error = "Truncated worksheet: the record" + At(record) + " runs past the end of the file";
      return false;
    }
    record.body = bytes.substr(offset + kRecordHeaderSize, length);
    records.push_back(record);
    if (record.opcode == kEof) return true;
    offset += kRecordHeaderSize + length;
  }
  // Input that ends exactly on a record boundary is accepted without an EOF record, and empty
  // input gives no records.
  return true;
}

bool IsCellRecord(uint16_t opcode) {
  return opcode == kInteger || opcode == kNumber || opcode == kLabel || opcode == kFormula;
}

bool DecodeCell(const Record& record, CellRecord& out, std::string& error) {
  // The smallest body is 7 bytes for INTEGER, 6 for LABEL and 13 for the double kinds; a failure
  // leaves out untouched.
  if (record.body.size() < kCellPlaceSize + ValueSize(record.opcode)) {
    error = "Damaged worksheet: cell record" + At(record) + " is too short";
    return false;
  }
  out.opcode = record.opcode;
  out.column = WordAt(record.body, 1);
  out.row = WordAt(record.body, 3);
  Cell& cell = out.cell;
  // Clears what an earlier decode left in a reused out, such as a label's text.
  cell = Cell{};
  cell.format = static_cast<uint8_t>(record.body[0]);
  switch (record.opcode) {
    case kInteger:
      cell.kind = CellKind::kInteger;
      cell.value = static_cast<int16_t>(WordAt(record.body, kCellPlaceSize));
      break;
    case kLabel:
      cell.kind = CellKind::kLabel;
      cell.prefix = record.body[kCellPlaceSize];
      cell.text = ZeroTerminated(record.body.substr(kCellPlaceSize + 1));
      break;
    default:  // NUMBER, and FORMULA with the value last computed
      cell.kind = CellKind::kNumber;
      cell.value = DoubleAt(record.body, kCellPlaceSize);
      break;
  }
  return true;
}

}  // namespace vorelkaw::wk1_reading
