// The comments (CMT, XMT) that open and close a table region: "table" with its numbers, the
// fourth of which is the column count, and "endtable".
#pragma once

#include <array>
#include <cstdint>

#include "reader/scanner.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

enum class CommentClass : uint8_t { kOther, kTableStart, kTableEnd };

// A table region may declare at most this many columns: measuring a table writes the kind of
// the column after its last one, and the column arrays hold kTableColumns.
inline constexpr int16_t kMaxTableColumns = 38;

inline constexpr int kTableStartNumbers = 4;

struct TableStartNumbers {
  int16_t count = 0;  // numbers found, at most kTableStartNumbers
  std::array<int16_t, kTableStartNumbers> values{};
};

// Classifies a comment by the first word of its first parameter (leading blanks skipped):
// "table..." is a table start, "endtable..." a table end, anything else (or no parameter) other.
// For a table start `numbers` receives the values of parameters 2, 3, ... when there are at
// least two, else the blank-separated tokens after the word in the first parameter.
CommentClass ClassifyComment(const Escape& escape, TableStartNumbers& numbers);

// For a table start sets table.columnCount (the fourth number, 0 when there are fewer) and sets
// `isStart`. ST_TOO_COMPLEX for a column count above kMaxTableColumns.
StatusCode StartTableIfOpened(Table& table, const Escape& escape, bool& isStart);

// True for a comment that closes a table region.
bool IsTableEnd(const Escape& escape);

// True for a comment that opens or closes a table region: any other comment means nothing to
// either reader.
bool MarksTable(const Escape& escape);

}  // namespace vorelkaw
