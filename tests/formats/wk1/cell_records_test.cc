#include "formats/wk1/cell_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <optional>
#include <string>

#include "formats/wk1/worksheet_fixture.h"
#include "testing/files.h"
#include "testing/wk1_records.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::CellsOf;
using testing::HexBytes;

using CellRecords = WorksheetTest;

TEST_F(CellRecords, IntegerBytes) {
  ASSERT_EQ(PutText("42", 1, 3, 5, 10), ST_OK);
  //                   INTEGER len 7 fmt  col   row   value
  EXPECT_BYTES(Written(), "0d 00 07 00 80 01 00 03 00 2a 00");
}

TEST_F(CellRecords, NumberBytes) {
  ASSERT_EQ(PutText("2.5", 2, 7, 5, 10), ST_OK);
  ASSERT_EQ(PutText("$2,048.50", 0x0102, 0x1FFF, 0, 9), ST_OK);
  ASSERT_EQ(PutText("(2,048)", 0, 1, 0, 9), ST_OK);
  EXPECT_BYTES(Written(),
               // NUMBER len 13  fmt  col   row   binary64
               "0e 00 0d 00      81   02 00 07 00 00 00 00 00 00 00 04 40\n"
               "0e 00 0d 00      a2   02 01 ff 1f 00 00 00 00 00 01 a0 40\n"
               "0d 00 07 00      c0   00 00 01 00 00 f8");  // INTEGER -2048
}

TEST_F(CellRecords, LabelBytes) {
  ASSERT_EQ(PutText("abc", 0, 0, 0, 10), ST_OK);
  // The caller's text, not the trimmed copy recognition worked on.
  ASSERT_EQ(PutText(" 12a ", 3, 4, 0, 10), ST_OK);
  ASSERT_EQ(PutText("   ", 0, 5, 0, 10), ST_OK);
  EXPECT_BYTES(Written(),
               // LABEL len  fmt col   row   prefix blank text      NUL
               "0f 00 0b 00  ff  00 00 00 00 27     20    61 62 63  00\n"
               "0f 00 0d 00  ff  03 00 04 00 27     20    20 31 32 61 20 00\n"
               "0f 00 0b 00  ff  00 00 05 00 27     20    20 20 20  00");
}

TEST_F(CellRecords, LongLabelIsCutAfter238Characters) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_EQ(PutText(text.c_str(), 0, 0, 0, 10), ST_OK);
  EXPECT_EQ(Written(), HexBytes("0f 00 f6 00 ff 00 00 00 00 27 20") + text.substr(0, 238) +
                           std::string(1, '\0'));
}

TEST_F(CellRecords, NamedCharsetTranslatesTheLabelIntoCp437) {
  struct Case {
    std::optional<Charset> charset;
    const char* text;
    const char* expectedHex;
  };
  const Case cases[] = {
      // "Café" written verbatim, then in cp437 from each set; a length field of 0x0D or 0x0C.
      {std::nullopt, "Caf\xC3\xA9", "0f 00 0d 00 ff 0000 0000 27 20 436166 c3a9 00"},
      {Charset::kRaw, "Caf\xC3\xA9", "0f 00 0d 00 ff 0000 0000 27 20 436166 c3a9 00"},
      {Charset::kUtf8, "Caf\xC3\xA9", "0f 00 0c 00 ff 0000 0000 27 20 436166 82 00"},
      {Charset::kCp1252, "Caf\xE9", "0f 00 0c 00 ff 0000 0000 27 20 436166 82 00"},
      {Charset::kLatin1, "Caf\xE9", "0f 00 0c 00 ff 0000 0000 27 20 436166 82 00"},
      {Charset::kCp850, "Caf\x82", "0f 00 0c 00 ff 0000 0000 27 20 436166 82 00"},
      // Letters 437 lacks: unaccented, or '?'.
      {Charset::kCp1252, "\xC0\xF8\x80", "0f 00 0b 00 ff 0000 0000 27 20 416f3f 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reopen();
    ASSERT_EQ(PutText(c.text, 0, 0, 0, 10, c.charset), ST_OK);
    EXPECT_BYTES(Written(), c.expectedHex);
  }
}

// The cut and the prefix come from the document's bytes, so the worksheet's layout is the same
// with and without a charset: "12345\xC3\xA9" is 7 bytes (body 9, not under half of 19) though
// it translates to 6.
TEST_F(CellRecords, CutAndPrefixAreDecidedBeforeTranslation) {
  const Charset utf8 = Charset::kUtf8;
  ASSERT_EQ(PutText("12345\xC3\xA9", 0, 0, 0, 19, utf8), ST_OK);
  std::string accented;
  for (int i = 0; i < 150; ++i) accented += "\xC3\xA9";  // 300 bytes of UTF-8
  ASSERT_EQ(PutText(accented.c_str(), 0, 1, 0, 10, utf8), ST_OK);
  EXPECT_EQ(Written(), HexBytes("0f 00 0e 00 ff 0000 0000 27 20 3132333435 82 00") +
                           // The first 238 bytes: 119 letters.
                           HexBytes("0f 00 7f 00 ff 0000 0100 27 20") + std::string(119, '\x82') +
                           std::string(1, '\0'));
}

// Recognition reads the document's bytes: a cp1252 pound sign as currency symbol still makes a
// number, whatever the set named.
TEST_F(CellRecords, NumbersAreRecognisedOnTheDocumentsBytes) {
  MemFree(separators.currencySymbol);
  separators.currencySymbol = Copy("\xA3");
  ASSERT_EQ(PutText("\xA3"
                    "12",
                    0, 0, 0, 10, Charset::kCp1252),
            ST_OK);
  EXPECT_EQ(CellsOf(Written()).at(0).opcode, 13);
}

TEST_F(CellRecords, PrefixFollowsKindWidthAndDigits) {
  std::string beyondCut;  // no blank and mostly digits in the first 238 bytes, a blank later
  while (beyondCut.size() < 250) beyondCut += "12-";
  beyondCut += " x";
  struct Case {
    std::string text;
    int16_t kind;
    int16_t width;
    char prefix;
  };
  const Case cases[] = {
      {"abc", 1, 10, '^'},
      {"abc", 2, 10, '"'},
      {"abc", 0, 100, '\''},
      {"12-34-56", 1, 30, '^'},
      {"12 34 56", 2, 30, '"'},
      // n = 10: half the width must exceed it, and 6 digits exceed n / 2.
      {"12-34-56", 0, 30, '"'},
      {"12-34-56", 0, 22, '"'},
      {"12-34-56", 0, 21, '\''},
      {"12-34-56", 0, 20, '\''},
      {"12-34-56", 5, 30, '"'},
      {"12-34-56", 255, 30, '"'},
      {"12-34-56", 0, -30, '\''},
      {"12 34 56", 0, 100, '\''},
      // n = 9: 5 digits exceed 4; n = 10: 5 digits do not exceed 5.
      {"12-34-5", 0, 20, '"'},
      {"12-34-5a", 0, 30, '\''},
      {beyondCut, 0, 500, '"'},
      {beyondCut, 0, 480, '\''},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " kind " << c.kind << " width " << c.width);
    Reopen();
    ASSERT_EQ(PutText(c.text.c_str(), 0, 0, c.kind, c.width), ST_OK);
    const std::string out = Written();
    ASSERT_GT(out.size(), 10u);
    EXPECT_EQ(out[9], c.prefix);
    EXPECT_EQ(out[10], ' ');
  }
}

TEST_F(CellRecords, AttributesNeverChangeTheRecord) {
  const uint16_t attributeWords[] = {0x0, 0x1, 0x2, 0x4, 0x8, 0xF, 0xFFFF};
  for (const char* text : {"42", "2.5", "abc"}) {
    for (uint16_t attributes : attributeWords) {
      ASSERT_EQ(PutText(text, 1, 2, 0, 30, std::nullopt, attributes), ST_OK);
    }
  }
  const std::string out = Written();
  const std::string records[] = {HexBytes("0d 00 07 00 80 01 00 02 00 2a 00"),
                                 HexBytes("0e 00 0d 00 81 01 00 02 00 00 00 00 00 00 00 04 40"),
                                 HexBytes("0f 00 0b 00 ff 01 00 02 00 27 20 61 62 63 00")};
  std::string expected;
  for (const std::string& record : records) {
    for (int i = 0; i < 7; ++i) expected += record;
  }
  EXPECT_TRUE(testing::BytesEqual(out, expected));
}

TEST_F(CellRecords, TextsTheReadersDeliverNeedNoAllocation) {
  const int before = platform.CallCount(Call::kGlobalAlloc);
  EXPECT_EQ(PutText(std::string(239, '7').c_str(), 0, 0, 5, 10), ST_OK);
  EXPECT_EQ(PutText(std::string(253, 'x').c_str(), 0, 1, 5, 10), ST_OK);
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), before);
  EXPECT_EQ(PutText(std::string(254, 'x').c_str(), 0, 2, 5, 10), ST_OK);
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), before + 1);
}

TEST_F(CellRecords, LongerTextIsClassifiedWhole) {
  const int liveBefore = platform.LiveBlocks();
  const std::string digits(260, '1');  // cut to 238 bytes it would read as a far smaller number
  ASSERT_EQ(PutText(digits.c_str(), 0, 0, 5, 10), ST_OK);
  EXPECT_EQ(platform.LiveBlocks(), liveBefore);
  const auto bits = std::bit_cast<uint64_t>(std::strtod(digits.c_str(), nullptr));
  std::string value;
  for (int i = 0; i < 8; ++i) value += static_cast<char>(bits >> (8 * i));
  EXPECT_EQ(Written(), HexBytes("0e 00 0d 00 80 00 00 00 00") + value);
}

TEST_F(CellRecords, LongTextWithoutMemoryIsRefusedBeforeWriting) {
  platform.FailAt(Call::kGlobalAlloc, 1);
  EXPECT_EQ(PutText(std::string(300, '1').c_str(), 0, 0, 5, 10), ST_OUT_OF_MEMORY);
  platform.ClearFaults();
  // Beyond the largest block: refused without asking the platform.
  const int before = platform.CallCount(Call::kGlobalAlloc);
  EXPECT_EQ(PutText(std::string(kMaxBlockSize, '1').c_str(), 0, 0, 5, 10), ST_OUT_OF_MEMORY);
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), before);
  EXPECT_EQ(Written(), "");
}

}  // namespace
}  // namespace vorelkaw
