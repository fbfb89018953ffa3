/*
 * Tests ReadWorksheet on worksheets put together in memory from record builders. One small valid
 * sheet serves twice: the first test reads its values back, and the last cuts it at every length
 * and expects refusal. The tests between them cover what the reader tolerates, such as text after
 * EOF, and the message for each kind of damage.
 */
#include "wk1_reading/worksheet_reader.h"

#include <gtest/gtest.h>

#include "testing/files.h"
#include "testing/sheet_bytes.h"

namespace vorelkaw::wk1_reading {
namespace {

using namespace testing::sheet_bytes;
using vorelkaw::testing::HexBytes;

// The RANGE body is all zeros, which declares A1 alone, yet two cells lie beyond it, so reading
// this sheet also shows that the reader does not hold cells to the RANGE.
const std::string kSmallSheet = Bof() + Record(0x06, std::string(8, '\0')) + ColumnWidth(1, 14) +
                                Footer("page footer") + Header("page header") +
                                Label(0, 0, '"', " Region") + Integer(1, 0, -7, 0xC0) +
                                Number(2, 8191, 0.125, 0xB1) + Eof();

TEST(Wk1Reader, ReadsCellsWidthsHeaderAndFooter) {
  Worksheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorksheet(kSmallSheet, sheet, error)) << error;
  EXPECT_EQ(sheet.header, "page header");
  EXPECT_EQ(sheet.footer, "page footer");
  EXPECT_EQ(sheet.columnWidths.at(1), 14);
  ASSERT_EQ(sheet.cells.size(), 3u);

  const Cell& label = sheet.cells.at({0, 0});
  EXPECT_EQ(label.kind, CellKind::kLabel);
  EXPECT_EQ(label.prefix, '"');
  EXPECT_EQ(label.text, " Region");

  // The builders take column before row, while the key of the map is row before column: Integer(1,
  // 0, ...) is found at {0, 1}.
  const Cell& integer = sheet.cells.at({0, 1});
  EXPECT_EQ(integer.kind, CellKind::kInteger);
  EXPECT_EQ(integer.value, -7);  // the 16-bit value is signed
  EXPECT_EQ(integer.format, 0xC0);

  const Cell& number = sheet.cells.at({8191, 2});  // the last row of a worksheet
  EXPECT_EQ(number.kind, CellKind::kNumber);
  EXPECT_EQ(number.value, 0.125);
  EXPECT_EQ(number.format, 0xB1);
}

TEST(Wk1Reader, KeepsTheLastCellAtAPlaceAndIgnoresBytesAfterTheEnd) {
  const std::string bytes =
      Bof() + Label(0, 0, '\'', "first") + Integer(0, 0, 5) + Eof() + "trailing garbage";
  Worksheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorksheet(bytes, sheet, error)) << error;
  ASSERT_EQ(sheet.cells.size(), 1u);
  EXPECT_EQ(sheet.cells.at({0, 0}).kind, CellKind::kInteger);
}

TEST(Wk1Reader, TakesALabelWithoutItsZeroUpToTheEndOfItsRecord) {
  // Format ff, column 0, row 0, the prefix 27, then 61 62 for "ab" and no NUL, so only the record
  // length ends the text.
  const std::string unterminated = Record(0x0F, HexBytes("ff 00 00 00 00 27 61 62"));
  Worksheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorksheet(Bof() + unterminated + Eof(), sheet, error)) << error;
  EXPECT_EQ(sheet.cells.at({0, 0}).text, "ab");
}

TEST(Wk1Reader, RefusesDamagedFilesWithTheirDefect) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // Bof() takes 6 bytes, so the record after it starts at byte 6. Several cases sit just past a
  // limit: an integer body of 6 bytes where 7 are needed, a number of 12 where 13 are, and row
  // 8192 and column 256, both counted from 0.
  const Case cases[] = {
      {"empty file", "", "does not begin with a BOF record"},
      {"text file", "Region,2022,2023\n", "does not begin with a BOF record"},
      {"BOF of another version", Record(0x00, HexBytes("00 10")) + Eof(), "BOF version 4096"},
      {"no EOF", Bof() + Integer(0, 0, 1), "ends without an EOF record"},
      {"cut inside a record header", Bof() + "\x0d", "record header at byte 6 runs past"},
      {"body longer than the file", Bof() + HexBytes("0f 00 ff 00 ff"),
       "record at byte 6 runs past"},
      {"short integer", Bof() + Record(0x0D, HexBytes("80 00 00 00 00 07")) + Eof(),
       "cell record at byte 6 is too short"},
      {"short number", Bof() + Record(0x0E, std::string(12, '\0')) + Eof(), "too short"},
      {"label without prefix", Bof() + Record(0x0F, std::string(5, '\0')) + Eof(), "too short"},
      {"short column width", Bof() + Record(0x08, HexBytes("00 00")) + Eof(), "too short"},
      {"row beyond 8192", Bof() + Integer(0, 8192, 1) + Eof(), "outside the worksheet"},
      {"column beyond IV", Bof() + Integer(256, 0, 1) + Eof(), "outside the worksheet"},
      {"second BOF", Bof() + Bof() + Eof(), "a second BOF record at byte 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Worksheet sheet;
    std::string error;
    EXPECT_FALSE(ReadWorksheet(c.bytes, sheet, error));
    // A fragment of the message is enough, so a case that gives only "too short" does not fix the
    // byte offset.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Wk1Reader, RefusesEveryTruncationOfAWorksheet) {
  // The full length is left out. EOF is the last record, so every shorter prefix lacks at least
  // part of it.
  for (size_t length = 0; length < kSmallSheet.size(); ++length) {
    SCOPED_TRACE(length);
    Worksheet sheet;
    std::string error;
    EXPECT_FALSE(ReadWorksheet(kSmallSheet.substr(0, length), sheet, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vorelkaw::wk1_reading
