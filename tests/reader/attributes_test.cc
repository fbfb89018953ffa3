/*
 * Pins down how bold, italic, underline and size codes end up as a line's attribute word.
 * ApplyAttributeCode changes the flags and current size in ReaderState, AccountRun adds a run's
 * length to RunCounters and to the state's size histogram under those settings, and
 * AttributesByMajority turns the counters into the word. The order matters: a run is accounted
 * with the settings in force at the call, so a code changes the count of later runs only.
 */
#include "reader/attributes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reader/code_table.h"
#include "reader/reader_fixture.h"
#include "sheet/sheet_cell.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::ParsedEscape;

TEST(AttributesByMajority, EachAttributeNeedsMoreThanHalfTheLength) {
  struct Case {
    const char* name;
    int16_t length;
    RunCounters counters;
    uint16_t word;
  };
  // The counters stand in the order bold, italic, underline, small, large. Bold, italic and
  // underline need a strict majority of the length: 10 of 19 passes as 20 > 19, 9 of 19 fails as
  // 18 < 19, and an exact half such as 2 of 4 fails. Large is measured against small instead, so 2
  // large against 1 small suffices in a length of 10, while a tie gives nothing.
  const Case cases[] = {
      {"10 of 19 bold", 19, {10, 0, 0, 0, 0}, kAttributeBold},
      {"9 of 19 bold", 19, {9, 0, 0, 0, 0}, 0},
      {"5 bold after 8 blanks of indent", 13, {5, 0, 0, 0, 0}, 0},
      {"3 of 4 bold", 4, {3, 0, 0, 0, 0}, kAttributeBold},
      {"2 of 4 bold", 4, {2, 0, 0, 0, 0}, 0},
      {"all three", 3, {3, 2, 2, 0, 0}, kAttributeBold | kAttributeItalic | kAttributeUnderline},
      {"italic only", 5, {0, 3, 2, 0, 0}, kAttributeItalic},
      {"as many small as large", 4, {0, 0, 0, 2, 2}, 0},
      {"one large character", 1, {0, 0, 0, 0, 1}, kAttributeLarge},
      {"large needs no half", 10, {0, 0, 0, 1, 2}, kAttributeLarge},
      {"empty", 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AttributesByMajority(c.length, c.counters), c.word);
  }
}

TEST(ApplyAttributeCode, SetsFlagsAndSizes) {
  struct Case {
    const char* name;
    DocBuilder code;
    int16_t bold, italic, underline, size;
  };
  // SPF takes its size from the fifth parameter, in twentieths: 259 / 20 gives 12 and -30 / 20
  // gives -1, both cut toward zero. CPS gives the size directly. Both stop at 31, so SPF 700,
  // which would be 35, becomes 31, but negative sizes pass through. With only four parameters SPF
  // leaves the starting size of 10.
  const std::vector<Case> cases = {
      {"BBT", DocBuilder().Bbt(), 1, 0, 0, 10},
      {"ITO", DocBuilder().Ito(), 0, 1, 0, 10},
      {"BUL", DocBuilder().Bul(), 0, 0, 1, 10},
      {"SPF 240", DocBuilder().Spf(240), 0, 0, 0, 12},
      {"SPF 259 truncates", DocBuilder().Spf(259), 0, 0, 0, 12},
      {"SPF 700 is capped", DocBuilder().Spf(700), 0, 0, 0, 31},
      {"SPF -30 truncates toward 0", DocBuilder().Spf(-30), 0, 0, 0, -1},
      {"SPF without its fifth parameter", DocBuilder().Code("SPF", {"0", "0", "0", "240"}), 0, 0, 0,
       10},
      {"SPF with more parameters", DocBuilder().Code("SPF", {"0", "0", "0", "0", "160", "9"}), 0, 0,
       0, 8},
      {"CPS 12", DocBuilder().Cps(12), 0, 0, 0, 12},
      {"CPS 40 is capped", DocBuilder().Cps(40), 0, 0, 0, 31},
      {"CPS -3", DocBuilder().Cps(-3), 0, 0, 0, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FaultPlatform platform;
    FileLayer files(platform);
    ReaderState state(platform, files);
    ParsedEscape parsed(c.code);
    ASSERT_EQ(parsed.status, ST_OK);
    EXPECT_TRUE(ApplyAttributeCode(state, parsed.escape));
    EXPECT_EQ(state.bold, c.bold);
    EXPECT_EQ(state.italic, c.italic);
    EXPECT_EQ(state.underline, c.underline);
    EXPECT_EQ(state.currentSize, c.size);
  }
}

TEST(ApplyAttributeCode, OffCodesClearTheirFlagAndOthersAreLeft) {
  testing::FaultPlatform platform;
  FileLayer files(platform);
  ReaderState state(platform, files);
  // All three flags start set, so an off code that cleared a neighbour as well would show in the
  // arrays below.
  state.bold = state.italic = state.underline = 1;
  EXPECT_TRUE(ApplyAttributeCode(state, ParsedEscape(DocBuilder().Ebt()).escape));
  EXPECT_EQ((std::array<int16_t, 3>{state.bold, state.italic, state.underline}),
            (std::array<int16_t, 3>{0, 1, 1}));
  EXPECT_TRUE(ApplyAttributeCode(state, ParsedEscape(DocBuilder().Itf()).escape));
  EXPECT_EQ((std::array<int16_t, 3>{state.bold, state.italic, state.underline}),
            (std::array<int16_t, 3>{0, 0, 1}));
  EXPECT_TRUE(ApplyAttributeCode(state, ParsedEscape(DocBuilder().Eul()).escape));
  EXPECT_EQ(state.bold + state.italic + state.underline, 0);
  // False tells the caller that the code is not an attribute code; the on and off codes above
  // return true.
  EXPECT_FALSE(ApplyAttributeCode(state, ParsedEscape(DocBuilder().Hnl()).escape));
}

TEST(AccountRun, FillsTheSizeHistogram) {
  struct Case {
    int16_t size;
    size_t slot;
  };
  // The slot is half the size, rounded down: 12 and 13 share slot 6, and 31 lands in 15. Negative
  // sizes, which SPF and CPS can produce, must go to slot 0, since -31 / 2 would index before the
  // array.
  const Case cases[] = {{10, 5}, {12, 6}, {13, 6}, {31, 15}, {0, 0}, {-1, 0}, {-2, 0}, {-31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    testing::FaultPlatform platform;
    FileLayer files(platform);
    ReaderState state(platform, files);
    state.currentSize = c.size;
    RunCounters counters;
    AccountRun(state, counters, 7);
    for (size_t slot = 0; slot < state.sizeHistogram.size(); ++slot) {
      EXPECT_EQ(state.sizeHistogram[slot], slot == c.slot ? 7 : 0) << slot;
    }
  }
}

TEST(AccountRun, CountsFlagsAndSizesAgainstTheThreshold) {
  testing::FaultPlatform platform;
  FileLayer files(platform);
  ReaderState state(platform, files);
  RunCounters counters;
  // Three runs with changing settings: 3 bold at size 11, 4 underlined at 12, then 5 underlined
  // and italic at 13. Underline is never switched off, so it collects 4 + 5 = 9, as does large,
  // both sizes being above 11.
  state.bold = 1;
  state.largeSizeThreshold = 11;
  state.currentSize = 11;
  AccountRun(state, counters, 3);
  state.bold = 0;
  state.underline = 1;
  state.currentSize = 12;
  AccountRun(state, counters, 4);
  state.italic = 1;
  state.currentSize = 13;
  AccountRun(state, counters, 5);
  EXPECT_EQ(counters.boldCount, 3);
  EXPECT_EQ(counters.italicCount, 5);
  EXPECT_EQ(counters.underlineCount, 9);
  EXPECT_EQ(counters.smallCount, 3);  // a size equal to the threshold is not large
  EXPECT_EQ(counters.largeCount, 9);
  EXPECT_EQ(state.sizeHistogram[5], 3);
  EXPECT_EQ(state.sizeHistogram[6], 9);
}

TEST(AccountRun, HistogramSaturatesInsteadOfTurningNegative) {
  testing::FaultPlatform platform;
  FileLayer files(platform);
  ReaderState state(platform, files);
  // 32760 + 236 = 32996 is beyond the 16-bit maximum, so the slot must stop at 32767.
  state.sizeHistogram[5] = 32760;
  RunCounters counters;
  AccountRun(state, counters, 236);
  EXPECT_EQ(state.sizeHistogram[5], 32767);
}

}  // namespace
}  // namespace vorelkaw
