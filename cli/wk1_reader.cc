#include "wk1_reader.h"

#include <bit>
#include <cstdint>

namespace vorelkaw::cli {
namespace {

constexpr uint16_t kBof = 0x00;
constexpr uint16_t kEof = 0x01;
constexpr uint16_t kColumnWidth = 0x08;
constexpr uint16_t kInteger = 0x0D;
constexpr uint16_t kNumber = 0x0E;
constexpr uint16_t kLabel = 0x0F;
constexpr uint16_t kFormula = 0x10;
constexpr uint16_t kFooter = 0x25;
constexpr uint16_t kHeader = 0x26;

constexpr size_t kRecordHeaderSize = 4;
// Format byte, column and row open every cell body.
constexpr size_t kCellPlaceSize = 5;

uint16_t Word(std::string_view bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

double Double(std::string_view bytes, size_t offset) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) {
    bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  }
  return std::bit_cast<double>(bits);
}

// The text up to its terminating zero, or up to the end of the body when the zero is missing.
std::string ZeroTerminated(std::string_view body) {
  return std::string(body.substr(0, body.find('\0')));
}

struct Record {
  uint16_t opcode;
  size_t offset;  // of the record header in the file, for messages
  std::string_view body;
};

std::string At(const Record& record) { return " at byte " + std::to_string(record.offset); }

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

bool ReadCell(const Record& record, Worksheet& out, std::string& error) {
  const size_t minimumSize = kCellPlaceSize + ValueSize(record.opcode);
  if (record.body.size() < minimumSize) {
    error = "Damaged worksheet: cell record" + At(record) + " is too short";
    return false;
  }
  const uint16_t column = Word(record.body, 1);
  const uint16_t row = Word(record.body, 3);
  if (column >= kMaxColumns || row >= kMaxRows) {
    error = "Damaged worksheet: cell record" + At(record) + " lies outside the worksheet";
    return false;
  }
  Cell cell;
  cell.format = static_cast<uint8_t>(record.body[0]);
  switch (record.opcode) {
    case kInteger:
      cell.kind = CellKind::kInteger;
      cell.value = static_cast<int16_t>(Word(record.body, kCellPlaceSize));
      break;
    case kNumber:
    case kFormula:  // a formula shows the value last computed
      cell.kind = CellKind::kNumber;
      cell.value = Double(record.body, kCellPlaceSize);
      break;
    default:
      cell.kind = CellKind::kLabel;
      cell.prefix = record.body[kCellPlaceSize];
      cell.text = ZeroTerminated(record.body.substr(kCellPlaceSize + 1));
      break;
  }
  out.cells[{row, column}] = std::move(cell);
  return true;
}

bool ReadRecord(const Record& record, Worksheet& out, std::string& error) {
  switch (record.opcode) {
    case kInteger:
    case kNumber:
    case kLabel:
    case kFormula:
      return ReadCell(record, out, error);
    case kColumnWidth:
      if (record.body.size() < 3) {
        error = "Damaged worksheet: column width record" + At(record) + " is too short";
        return false;
      }
      if (Word(record.body, 0) < kMaxColumns) {
        out.columnWidths[Word(record.body, 0)] = static_cast<uint8_t>(record.body[2]);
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
  if (bytes.size() < kRecordHeaderSize + 2 || Word(bytes, 0) != kBof || Word(bytes, 2) != 2) {
    error = "Not a worksheet: the file does not begin with a BOF record";
    return false;
  }
  const uint16_t version = Word(bytes, kRecordHeaderSize);
  if (version < 0x0404 || version > 0x0406) {
    error = "Not a worksheet of the WKS or WK1 layout: BOF version " + std::to_string(version);
    return false;
  }
  size_t offset = kRecordHeaderSize + 2;
  while (offset < bytes.size()) {
    if (bytes.size() - offset < kRecordHeaderSize) {
      error = "Truncated worksheet: a record header at byte " + std::to_string(offset) +
              " runs past the end of the file";
      return false;
    }
    Record record{Word(bytes, offset), offset, {}};
    const size_t length = Word(bytes, offset + 2);
    if (bytes.size() - offset - kRecordHeaderSize < length) {
      error = "Truncated worksheet: the record" + At(record) + " runs past the end of the file";
      return false;
    }
    // Whatever follows the EOF record is not part of the worksheet.
    if (record.opcode == kEof) return true;
    record.body = bytes.substr(offset + kRecordHeaderSize, length);
    if (!ReadRecord(record, out, error)) return false;
    offset += kRecordHeaderSize + length;
  }
  error = "Truncated worksheet: the file ends without an EOF record";
  return false;
}

}  // namespace vorelkaw::cli
