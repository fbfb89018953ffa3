/*
 * Pins the bytes that WritePrologue puts out at the start of a WK1 worksheet. Expected records are
 * spelled as spaced hex text, which small helpers join and HexBytes turns into bytes. The fixture
 * holds the inputs the tests vary, and its Write passes them on and returns what was written. One
 * test compares the whole prologue of an empty document; others search for the records they
 * affect, often with a size worked out from that 901-byte base. ColumnsOnScreen is also called
 * directly.
 */
#include "formats/wk1/prologue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formats/wk1/worksheet_fixture.h"
#include "sheet/sheet_layout.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::HexBytes;

// The blank after each copy keeps neighbouring byte pairs apart when the pieces are joined.
std::string Repeat(const std::string& hex, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += hex + " ";
  return out;
}

// Two corners, each a column word and a row word. Column 0xFFFF, or -1, marks the range as unset.
const std::string kNoRange = "ff ff 00 00 ff ff 00 00";
std::string NoRanges(int count) { return Repeat(kNoRange, count); }
std::string Zeros(int count) { return Repeat("00", count); }

// WINDOW1 with `columnsOnScreen` as two hex bytes.
std::string WindowRecord(const std::string& columnsOnScreen) {
  // The length 20 00 is 32: 8 bytes, the word for the columns, and 22 bytes after it.
  return "07 00 20 00  00 00 00 00 71 00 09 00 " + columnsOnScreen +
         " 14 00  00 00 00 00 00 00 00 00 00 00 00 00  04 00 04 00 48 00 00 00 ";
}

// The prologue of the empty document, one column of width 10 and two rows, record by record.
std::string EmptyPrologueHex() {
  // Each record is an opcode word, a length word and the body, with the low byte first. For GRAPH,
  // b7 01 is 0x01B7 or 439: 13 ranges of 8 bytes, 16 bytes of settings, 313 zeros and 6 last
  // bytes. Order matters, since the test compares the joined bytes.
  const std::string records[] = {
      "00 00 02 00 06 04",                          // BOF, version 0x0406
      "06 00 08 00 00 00 00 00 00 00 01 00",        // RANGE A1..A2
      "96 00 06 00 00 00 00 00 01 00",              // column 0 spans rows 0..1
      "2f 00 01 00 01",                             // CALCCOUNT
      "02 00 01 00 ff",                             // CALCMODE automatic
      "03 00 01 00 00",                             // CALCORDER natural
      "04 00 01 00 00",                             // SPLIT none
      "05 00 01 00 ff",                             // SYNC
      WindowRecord("07 00"),                        // WINDOW1, 7 columns on screen
      "08 00 03 00 00 00 0a",                       // COLW1 column 0, width 10
      "64 00 20 00 " + Zeros(32),                   // HIDCOL
      "18 00 19 00 00 " + NoRanges(3),              // TABLE
      "19 00 19 00 " + NoRanges(3) + "00",          // query ranges
      "1a 00 08 00 " + NoRanges(1),                 // PRANGE
      "30 00 01 00 00",                             // UNFORMATTED
      "1c 00 08 00 " + NoRanges(1),                 // FRANGE
      "1b 00 08 00 " + NoRanges(1),                 // SRANGE
      "1d 00 09 00 " + NoRanges(1) + "00",          // KRANGE
      "23 00 09 00 " + NoRanges(1) + "00",          // KRANGE2
      "67 00 19 00 " + NoRanges(3) + "00",          // regression ranges
      "69 00 28 00 " + NoRanges(5),                 // matrix ranges
      "20 00 10 00 " + NoRanges(2),                 // HRANGE
      "66 00 10 00 " + NoRanges(2),                 // parse ranges
      "24 00 01 00 00",                             // PROTEC off
      "27 00 28 00 " + Zeros(40),                   // SETUP, empty
      "28 00 0a 00 04 00 84 00 42 00 02 00 02 00",  // MARGINS 4 132 66 2 2
      "29 00 01 00 27",                             // LABELFMT apostrophe
      "2a 00 10 00 " + NoRanges(2),                 // TITLES
      "2d 00 b7 01 " + NoRanges(13) +               // GRAPH, 439 bytes
          "04 00 00 03 03 03 03 03 03 00 00 00 00 00 00 00 " + Zeros(313) + "71 71 01 00 00 00",
  };
  std::string hex;
  for (const std::string& record : records) hex += record + " ";
  return hex;
}

class Prologue : public WorksheetTest {
 protected:
  std::string Write(int16_t columns, int16_t rows) {
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_EQ(WritePrologue(Sink(), columns, rows, widths.data(), header, footer, textCharset,
                            fixedPageTexts),
              ST_OK);
    return Written();
  }

  std::string header;
  std::string footer;
  std::optional<Charset> textCharset;
  bool fixedPageTexts = false;
  // Sets column 0 to 10 and the remaining widths to 0, so a test that writes more columns fills in
  // widths first.
  std::array<int16_t, kMeasuredColumns> widths{10};
};

TEST_F(Prologue, EmptyDocumentHasTheWholeFixedPrologue) {
  const std::string out = Write(1, 2);
  EXPECT_EQ(out.size(), 901u);
  EXPECT_BYTES(out, EmptyPrologueHex());
}

TEST_F(Prologue, SizeGrowsByThirteenBytesPerColumn) {
  widths.fill(9);
  const std::string out = Write(3, 5);
  // A column adds 6 bytes to the 0x96 record, for its number and its first and last row, and a
  // COLW1 record of 7 bytes. The rest is 888, so one column gives 901. With three columns the 0x96
  // body is 18 bytes, or 12 in hex.
  EXPECT_EQ(out.size(), 888u + 13 * 3);
  EXPECT_NE(out.find(HexBytes("06 00 08 00 00 00 00 00 02 00 04 00")), std::string::npos);
  EXPECT_NE(out.find(HexBytes("96 00 12 00  00 00 00 00 04 00  01 00 00 00 04 00  "
                              "02 00 00 00 04 00")),
            std::string::npos);
  EXPECT_NE(out.find(HexBytes("08 00 03 00 00 00 09  08 00 03 00 01 00 09  "
                              "08 00 03 00 02 00 09")),
            std::string::npos);
}

TEST_F(Prologue, WindowColumnsFollowTheWidths) {
  struct Case {
    std::vector<int16_t> widths;
    int16_t expected;
  };
  // These results fit one rule. While the widths sum to 71 or less, it is the column count plus
  // (80 - sum) / 9, rounded down, minus 1: {30, 30} leaves 20, so 2 + 2 - 1 = 3. From a sum of 72
  // on, it is the count minus 3: {40, 32} gives -1 and eight columns of 9 give 5.
  const Case cases[] = {
      {{10}, 7},
      {{71}, 1},
      {{72}, -2},
      {{300}, -2},
      {{30, 30}, 3},
      {{40, 31}, 2},
      {{40, 32}, -1},
      {{20, 30, 25}, 0},
      {std::vector<int16_t>(7, 9), 7},
      {std::vector<int16_t>(8, 9), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.widths));
    std::array<int16_t, kMeasuredColumns> given{};
    std::copy(c.widths.begin(), c.widths.end(), given.begin());
    EXPECT_EQ(ColumnsOnScreen(given.data(), static_cast<int16_t>(c.widths.size())), c.expected);
  }
}

// -2 is 0xFFFE in 16 bits, stored as fe ff.
TEST_F(Prologue, NegativeWindowColumnsAreWrittenAsSignedWord) {
  widths = {72};
  EXPECT_NE(Write(1, 2).find(HexBytes(WindowRecord("fe ff"))), std::string::npos);
}

TEST_F(Prologue, ColumnWidthRecordKeepsTheLowByte) {
  widths = {300};
  // 300 is 0x012C, and the record has one byte for the width, so 2c remains.
  EXPECT_NE(Write(1, 2).find(HexBytes("08 00 03 00 00 00 2c")), std::string::npos);
}

TEST_F(Prologue, ColumnsBeyondTheMeasuredOnesGetTheDefaultWidth) {
  widths.fill(1);
  const std::string out = Write(42, 2);
  EXPECT_EQ(out.size(), 888u + 13 * 42);
  // Column 0x27, or 39, is the last with a measured width; 0x28 and 0x29 lie past the array and
  // get 9.
  EXPECT_NE(out.find(HexBytes("08 00 03 00 27 00 01  08 00 03 00 28 00 09  "
                              "08 00 03 00 29 00 09")),
            std::string::npos);
  // 40 of width 1 and 2 of width 9 sum to 58: 42 + 22 / 9 - 1.
  EXPECT_EQ(ColumnsOnScreen(widths.data(), 42), 43);
}

TEST_F(Prologue, FooterThenHeaderBetweenProtectionAndSetup) {
  footer = "Page";
  header = "Title";
  const std::string out = Write(1, 2);
  // Each text costs its own bytes plus 5: the 4-byte record head and the closing NUL. The length
  // field counts the NUL, so "Page" has 5.
  EXPECT_EQ(out.size(), 901u + (4 + 5) + (5 + 5));
  EXPECT_NE(out.find(HexBytes("24 00 01 00 00  "
                              "25 00 05 00 50 61 67 65 00  "     // FOOTER "Page"
                              "26 00 06 00 54 69 74 6c 65 00  "  // HEADER "Title"
                              "27 00 28 00")),
            std::string::npos);
}

TEST_F(Prologue, NamedCharsetTranslatesHeaderAndFooterIntoCp437) {
  footer = "Seite \xC3\xBC";
  header = "\xC3\x98re";
  textCharset = Charset::kUtf8;
  const std::string out = Write(1, 2);
  // Sizes follow the translated text: "ü" is two bytes in UTF-8 but the single byte 81 in cp437,
  // so the footer has 7 bytes and a length field of 8.
  EXPECT_EQ(out.size(), 901u + (7 + 5) + (3 + 5));
  EXPECT_NE(out.find(HexBytes("25 00 08 00 5365697465 20 81 00  "  // FOOTER "Seite ü"
                              "26 00 04 00 4f 7265 00")),          // HEADER "Øre" as "Ore"
            std::string::npos);
}

TEST_F(Prologue, EachTextRecordIsLeftOutWhenItsTextIsEmpty) {
  header = "H";
  const std::string onlyHeader = Write(1, 2);
  EXPECT_EQ(onlyHeader.size(), 901u + 6);
  // The records for protection, header and setup are searched as one run, so an empty FOOTER
  // record between them would fail the test.
  EXPECT_NE(onlyHeader.find(HexBytes("24 00 01 00 00  26 00 02 00 48 00  27 00")),
            std::string::npos);
}

TEST_F(Prologue, LongestHeaderFitsItsRecord) {
  std::string text(239, 'h');
  header = text;
  const std::string out = Write(1, 2);
  EXPECT_EQ(out.size(), 901u + text.size() + 5);
  // 239 characters and the NUL make 240, which is f0.
  EXPECT_NE(out.find(HexBytes("26 00 f0 00") + text + std::string(1, '\0')), std::string::npos);
}

// Lotus 1-2-3's own length for page texts: each record 242 bytes, NULs after the text, and
// every other record as in the fitted prologue.
TEST_F(Prologue, FixedPageTextsFillTheirRecordsWithNuls) {
  footer = "Page";
  header = "Title";
  const std::string fitted = Write(1, 2);
  fixedPageTexts = true;
  // Starts a new worksheet, so that the second Write does not return the first prologue as well.
  Reopen();
  const std::string fixed = Write(1, 2);
  EXPECT_EQ(fixed.size(), 901u + 2 * (4 + 242));
  const std::string fixedFooter = HexBytes("25 00 f2 00 50 61 67 65") + std::string(238, '\0');
  const std::string fixedHeader = HexBytes("26 00 f2 00 54 69 74 6c 65") + std::string(237, '\0');
  const size_t texts = fitted.find(HexBytes("25 00 05 00"));
  ASSERT_NE(texts, std::string::npos);
  // Skips both fitted records: 4 + 5 bytes for "Page" with its NUL, and 4 + 6 for "Title". What
  // follows must be the same in both prologues.
  const size_t fittedEnd = texts + (4 + 5) + (4 + 6);
  EXPECT_TRUE(testing::BytesEqual(
      fixed, fitted.substr(0, texts) + fixedFooter + fixedHeader + fitted.substr(fittedEnd)));

  // The longest text still ends with its NUL; an empty one still has no record.
  header = std::string(240 - 1, 'h');
  footer.clear();
  Reopen();
  // 239 characters leave three NULs in the 242-byte body, and the cleared footer adds nothing to
  // the size.
  const std::string longest = Write(1, 2);
  EXPECT_EQ(longest.size(), 901u + 4 + 242);
  EXPECT_NE(longest.find(HexBytes("24 00 01 00 00  26 00 f2 00") + header + std::string(3, '\0') +
                         HexBytes("27 00 28 00")),
            std::string::npos);
}

}  // namespace
}  // namespace vorelkaw
