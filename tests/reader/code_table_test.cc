/*
 * Checks the table that maps three-character codes to ids and parameter counts, first directly
 * through kCodeTable and FindCode, then through the escape parser, which must refuse a wrong
 * count. The last test sends codes without effect through the running text reader and the region
 * reader and expects the surrounding text, the attributes and the size to come out untouched.
 */
#include "reader/code_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::ParsedEscape;

// Every code of the format with the parameters it must carry; * for any number.
constexpr const char* kFormatCodes =
    "BBT0 BRJ0 BUL0 CMT* DTB0 EBT0 ERJ0 EUL0 ITF0 ITO0 HNL0 SBP1 SNL0 SNP0 SPO1 TAB0 BCM0 CDS* "
    "ECM0 HCB0 IPS2 LPI2 NTB52 SCB0 SPF* SPI1 SHL0 NLN0 RSM4 CTX3 ECT0 AFR3 STM2 HNP0 HF16 HF26 "
    "HFX2 HFD0 CPS1 FM.1 HM.1 SFS1 STP2 UCS* MCS* HEX* ACS2 XMT* XLG1 XTS1 XDS1 XCS1 XCP1 EAT0 "
    "SFL4 RSP2 LMR1 BAD0";

std::vector<std::string> Hexes(int count) {
  return std::vector<std::string>(static_cast<size_t>(count), "00");
}

// A word's position in kFormatCodes is the id expected for it, so a code added to the table must
// be added at the same place in the list.
TEST(CodeTable, EveryCodeHasItsIdAndParameterCount) {
  std::istringstream words(kFormatCodes);
  std::string word;
  int16_t id = 0;
  for (; words >> word; ++id) {
    // The code is always three characters and the rest is the count: "HF16" is HF1 with 6
    // parameters, "NTB52" is NTB with 52, and "FM.1" is FM. with 1.
    const std::string code = word.substr(0, 3);
    const std::string count = word.substr(3);
    SCOPED_TRACE(code);
    // Stops the test before a list longer than the table would index past its end.
    ASSERT_LT(id, kCodeCount);
    EXPECT_EQ(kCodeTable[static_cast<size_t>(id)].id, id);
    EXPECT_STREQ(kCodeTable[static_cast<size_t>(id)].code, code.c_str());
    const CodeEntry* found = FindCode(code.c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, id);

    if (count == "*") {
      for (int n : {0, 1, 5}) {
        ParsedEscape parsed(DocBuilder().Code(code, Hexes(n)));
        ASSERT_EQ(parsed.status, ST_OK) << n;
        EXPECT_EQ(parsed.escape.id, id);
        EXPECT_EQ(parsed.escape.paramCount, n);
      }
      continue;
    }
    const int exact = std::stoi(count);
    ParsedEscape right(DocBuilder().Code(code, Hexes(exact)));
    ASSERT_EQ(right.status, ST_OK);
    EXPECT_EQ(right.escape.id, id);
    EXPECT_EQ(right.escape.paramCount, exact);
    // One parameter too many or too few fails the parse; a code with 0 has no smaller count to
    // try.
    EXPECT_EQ(ParsedEscape(DocBuilder().Code(code, Hexes(exact + 1))).status, ST_BAD_ESCAPE);
    if (exact > 0) {
      EXPECT_EQ(ParsedEscape(DocBuilder().Code(code, Hexes(exact - 1))).status, ST_BAD_ESCAPE);
    }
  }
  // Catches the opposite case, a table with more entries than the list.
  EXPECT_EQ(id, kCodeCount);
}

TEST(CodeTable, FindsOnlyExactCodes) {
  // Three NULs make the key 0, which an empty slot of the lookup must not match.
  for (const char* code : {"hnl", "HNl", "HN ", "AAA", "ZZZ", "FM,", "\x1e\x1e\x1e", "\0\0\0"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(FindCode(code), nullptr);
  }
  // The byte after the three is read with them and does not count.
  for (const char* code : {"HNL\x1e", "HNL\x1f", "HNLx", "HNL\xff"}) {
    ASSERT_NE(FindCode(code), nullptr);
    EXPECT_EQ(FindCode(code)->id, kCodeHnl);
  }
}

class CodesWithoutMeaning : public testing::ReaderTest {};

TEST_F(CodesWithoutMeaning, AreReadAndCheckedButChangeNothingInEitherReader) {
  // Codes with a fixed count must carry exactly that many or the parse fails; for CDS, UCS, MCS
  // and HEX the number is free. ZZZ is not in the table, and shows that an unknown code is skipped
  // with its parameters.
  const std::vector<std::pair<const char*, int>> codes = {
      {"BRJ", 0}, {"ERJ", 0}, {"SBP", 1}, {"SNP", 0}, {"SPO", 1}, {"BCM", 0}, {"CDS", 3},
      {"ECM", 0}, {"HCB", 0}, {"IPS", 2}, {"LPI", 2}, {"SCB", 0}, {"SPI", 1}, {"NLN", 0},
      {"RSM", 4}, {"CTX", 3}, {"ECT", 0}, {"HNP", 0}, {"HFD", 0}, {"FM.", 1}, {"HM.", 1},
      {"SFS", 1}, {"STP", 2}, {"UCS", 1}, {"MCS", 2}, {"HEX", 1}, {"EAT", 0}, {"SFL", 4},
      {"RSP", 2}, {"LMR", 1}, {"BAD", 0}, {"ZZZ", 7}};
  for (const auto& [code, count] : codes) {
    SCOPED_TRACE(code);
    const DocBuilder line = DocBuilder().Text("a").Code(code, Hexes(count)).Text("b").Hnl();
    sink.Clear();
    NewTable(table());
    // The document ends after its one line, hence end of input rather than ST_OK. "a" and "b" must
    // join into "ab": the code between them neither splits the text nor leaves a trace.
    ASSERT_EQ(ReadRunning(line), ST_END_OF_INPUT);
    EXPECT_EQ(sink.LineLog(), std::vector<std::string>{"line w9 a0 \"ab\""});
    EXPECT_EQ(table().widths[0], 9);

    // The region reader needs a closing table end, added to a copy because the line itself is
    // const.
    DocBuilder region = line;
    ASSERT_EQ(ReadRegion(region.TableEnd()), ST_OK);
    EXPECT_EQ(Rows(), std::vector<std::string>{"ab"});
    FreeTable(table());
    EXPECT_EQ(state.bold + state.italic + state.underline, 0);
    EXPECT_EQ(state.currentSize, 10);
  }
}

}  // namespace
}  // namespace vorelkaw
