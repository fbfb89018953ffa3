// The framing of a WK1 file as a reader sees it: the opcodes this project reads or checks, the
// records of a file, and the cell records decoded. The tool's viewer, the tests and the fuzz
// targets all read worksheets through this one decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wk1_reading/worksheet.h"

namespace vorelkaw::wk1_reading {

inline constexpr uint16_t kBof = 0x00;
inline constexpr uint16_t kEof = 0x01;
inline constexpr uint16_t kRange = 0x06;
inline constexpr uint16_t kColumnWidth = 0x08;
inline constexpr uint16_t kInteger = 0x0D;
inline constexpr uint16_t kNumber = 0x0E;
inline constexpr uint16_t kLabel = 0x0F;
inline constexpr uint16_t kFormula = 0x10;
inline constexpr uint16_t kFooter = 0x25;
inline constexpr uint16_t kHeader = 0x26;

inline constexpr size_t kRecordHeaderSize = 4;
// Format byte, column and row open every cell body.
inline constexpr size_t kCellPlaceSize = 5;

struct Record {
  uint16_t opcode = 0;
  size_t offset = 0;  // of the record header in the file, for messages
  std::string_view body;
};

// A cell record with its place.
struct CellRecord {
  uint16_t opcode = 0;
  uint16_t column = 0;
  uint16_t row = 0;
  Cell cell;
};

// Little-endian fields. Requires: the field lies inside `bytes`.
uint16_t WordAt(std::string_view bytes, size_t offset);
double DoubleAt(std::string_view bytes, size_t offset);

// The text up to its terminating zero, or up to the end of `body` when the zero is missing.
std::string ZeroTerminated(std::string_view body);

// " at byte N" for messages about `record`.
std::string At(const Record& record);

// Splits `bytes` into records up to and including the first EOF record; what follows it is left
// unread. Returns false with a one-line description in `error` when a record header or body runs
// past the end of the file; `records` then holds the records before it. Bodies point into
// `bytes`.
bool SplitRecords(std::string_view bytes, std::vector<Record>& records, std::string& error);

bool IsCellRecord(uint16_t opcode);

// Decodes an INTEGER, NUMBER, LABEL or FORMULA record (a formula as the value last computed).
// Returns false with a description in `error` when the body is too short for its kind.
// Requires: IsCellRecord(record.opcode).
bool DecodeCell(const Record& record, CellRecord& out, std::string& error);

}  // namespace vorelkaw::wk1_reading
