#include "worksheet_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "wk1_reading/records.h"

namespace vorelkaw::cli {
namespace {

// The opcodes of worksheet records lie below this.
constexpr uint16_t kFirstForeignOpcode = 0x100;
constexpr uint16_t kBofLength = 2;

// Appends exactly `count` bytes, or what is left before the end of the input. Returns 0 or the
// system's error number; `complete` tells whether all `count` came.
int ReadExactly(int descriptor, size_t count, std::string& bytes, bool& complete) {
  complete = false;
  const size_t wanted = bytes.size() + count;
  char buffer[64 * 1024];
  while (bytes.size() < wanted) {
    const size_t piece = std::min(sizeof buffer, wanted - bytes.size());
    // Windows's read takes an unsigned count; a piece fits either.
    const ssize_t got = read(descriptor, buffer, static_cast<unsigned>(piece));
    if (got == 0) return 0;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  complete = true;
  return 0;
}

std::string Hex(uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  return text;
}

}  // namespace

int ReadWorksheetRecords(int descriptor, std::string& bytes, std::string& problem) {
  problem.clear();
  for (size_t records = 0;; ++records) {
    const size_t offset = bytes.size();
    bool complete = false;
    if (int error = ReadExactly(descriptor, wk1_reading::kRecordHeaderSize, bytes, complete);
        error != 0 || !complete) {
      return error;
    }
    const uint16_t opcode = wk1_reading::WordAt(bytes, offset);
    const uint16_t length = wk1_reading::WordAt(bytes, offset + 2);
    const std::string where = " at byte " + std::to_string(offset);
    // The worksheet reader says what is wrong with a file that begins with no BOF record.
    if (records == 0 && (opcode != wk1_reading::kBof || length != kBofLength)) return 0;
    if (records > 0 && opcode == wk1_reading::kBof) {
      problem = "Damaged worksheet: a second BOF record" + where;
      return 0;
    }
    if (opcode >= kFirstForeignOpcode) {
      problem = "Not a worksheet: the record" + where + " has the opcode " + Hex(opcode) +
                ", which no worksheet record has";
      return 0;
    }
    if (records == kMaxWorksheetRecords) {
      problem = "Not a worksheet: more records than the largest worksheet holds" + where;
      return 0;
    }
    if (int error = ReadExactly(descriptor, length, bytes, complete); error != 0 || !complete) {
      return error;
    }
    if (opcode == wk1_reading::kEof) return 0;
  }
}

}  // namespace vorelkaw::cli
