/*
 * Checks the worksheet reader on records built in memory, without files on disk. Each test joins
 * records into a byte string, hands it to ReadWorksheet with a fresh Worksheet and error string,
 * and then looks at the cells or at the error text. One small sheet serves twice: whole, it must
 * be read in full, and cut at any length, it must be refused.
 */
#include "wk1_reader.h"

#include <gtest/gtest.h>

#include "testing/files.h"
#include "wk1_records.h"

namespace vorelkaw::cli {
namespace {

using namespace vorelkaw::testing;

// The builders take the column before the row, while the cells are looked up by row and then
// column: the integer built at (1, 0) is found at {0, 1}.
const std::string kSmallSheet = Wk1Bof() + Wk1Record(0x06, std::string(8, '\0')) +
                                Wk1ColumnWidth(1, 14) + Wk1Footer("page footer") +
                                Wk1Header("page header") + Wk1Label(0, 0, '"', " Region") +
                                Wk1Integer(1, 0, -7, 0xC0) + Wk1Number(2, 8191, 0.125, 0xB1) +
                                Wk1Eof();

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
  // Both records address column 0, row 0, so the later integer has to replace the label.
  const std::string bytes = Wk1Bof() + Wk1Label(0, 0, '\'', "first") + Wk1Integer(0, 0, 5) +
                            Wk1Eof() + "trailing garbage";
  Worksheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorksheet(bytes, sheet, error)) << error;
  ASSERT_EQ(sheet.cells.size(), 1u);
  EXPECT_EQ(sheet.cells.at({0, 0}).kind, CellKind::kInteger);
}

TEST(Wk1Reader, TakesALabelWithoutItsZeroUpToTheEndOfItsRecord) {
  // The body is a format byte, two bytes each for column and row, the prefix 0x27 (an apostrophe),
  // and then "ab" with no closing zero.
  const std::string unterminated = Wk1Record(0x0F, HexBytes("ff 00 00 00 00 27 61 62"));
  Worksheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorksheet(Wk1Bof() + unterminated + Wk1Eof(), sheet, error)) << error;
  EXPECT_EQ(sheet.cells.at({0, 0}).text, "ab");
}

TEST(Wk1Reader, RefusesDamagedFilesWithTheirDefect) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // A BOF takes 6 bytes, 4 of frame and 2 of version, so the record after it starts at byte 6. The
  // version bytes 00 10, low byte first, are 0x1000, or 4096. A number needs 13 bytes of body, 5
  // for format and place and 8 for the value, so 12 are one too few. Rows and columns count from
  // 0, which makes 8192 and 256 the first ones outside.
  const Case cases[] = {
      {"empty file", "", "does not begin with a BOF record"},
      {"text file", "Region,2022,2023\n", "does not begin with a BOF record"},
      {"BOF of another version", Wk1Record(0x00, HexBytes("00 10")) + Wk1Eof(), "BOF version 4096"},
      {"no EOF", Wk1Bof() + Wk1Integer(0, 0, 1), "ends without an EOF record"},
      {"cut inside a record header", Wk1Bof() + "\x0d", "record header at byte 6 runs past"},
      {"body longer than the file", Wk1Bof() + HexBytes("0f 00 ff 00 ff"), "record at byte 6 runs past"},
      {"short integer", Wk1Bof() + Wk1Record(0x0D, HexBytes("80 00 00 00 00 07")) + Wk1Eof(),
       "cell record at byte 6 is too short"},
      {"short number", Wk1Bof() + Wk1Record(0x0E, std::string(12, '\0')) + Wk1Eof(), "too short"},
      {"label without prefix", Wk1Bof() + Wk1Record(0x0F, std::string(5, '\0')) + Wk1Eof(),
       "too short"},
      {"short column width", Wk1Bof() + Wk1Record(0x08, HexBytes("00 00")) + Wk1Eof(), "too short"},
      {"row beyond 8192", Wk1Bof() + Wk1Integer(0, 8192, 1) + Wk1Eof(), "outside the worksheet"},
      {"column beyond IV", Wk1Bof() + Wk1Integer(256, 0, 1) + Wk1Eof(), "outside the worksheet"},
      {"second BOF", Wk1Bof() + Wk1Bof() + Wk1Eof(), "a second BOF record at byte 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Worksheet sheet;
    std::string error;
    EXPECT_FALSE(ReadWorksheet(c.bytes, sheet, error));
    // The expected texts are fragments, so they are searched for within the message.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Wk1Reader, RefusesEveryTruncationOfAWorksheet) {
  // Stops one byte short of the full sheet, which is valid. Even the longest piece lacks the last
  // byte of its EOF record.
  for (size_t length = 0; length < kSmallSheet.size(); ++length) {
    SCOPED_TRACE(length);
    Worksheet sheet;
    std::string error;
    EXPECT_FALSE(ReadWorksheet(kSmallSheet.substr(0, length), sheet, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vorelkaw::cli
