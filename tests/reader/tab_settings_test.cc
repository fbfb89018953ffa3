/*
 * Checks how SetTabs turns an NTB escape into a table's column widths and kinds. The first 32
 * parameters are the hex bytes of a map of 256 stop positions, the next 20 are numbers that each
 * give two kinds. Set parses a built document and applies it; the parser and SetTabs share one
 * RememberedTabs, through which a body already applied is recognised when it comes again. The last
 * test holds that shortcut against a table for which each body is read in full.
 */
#include "reader/tab_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::ParsedEscape;

class TabSettingsTest : public ::testing::Test {
 protected:
  TabSettingsTest() { NewTable(table); }
  StatusCode Set(const DocBuilder& ntb) {
    ParsedEscape parsed(ntb, remembered);
    EXPECT_EQ(parsed.status, ST_OK);
    return SetTabs(remembered, table, parsed.escape);
  }
  std::vector<int16_t> Widths(size_t count) const {
    return std::vector<int16_t>(table.widths.begin(), table.widths.begin() + count);
  }

  // Declared before the table, which is constructed with it.
  testing::FaultPlatform platform;
  Table table{platform};
  RememberedTabs remembered;
};

TEST_F(TabSettingsTest, WidthsAreTheDistancesBetweenStops) {
  struct Case {
    const char* name;
    DocBuilder ntb;
    std::vector<int16_t> widths;  // the first four
  };
  // Widths lie between neighbouring stops: 3, 8, 20 gives 8 - 3 = 5 and 20 - 8 = 12. The 3 before
  // the first stop is not measured, and widths without a stop to end them keep the 9 of a new
  // table.
  const std::vector<Case> cases = {
      {"3, 8, 20", DocBuilder().Ntb({3, 8, 20}), {5, 12, 9, 9}},
      {"0 and 5", DocBuilder().Ntb({0, 5}), {5, 9, 9, 9}},
      {"first and last position", DocBuilder().Ntb({0, 255}), {255, 9, 9, 9}},
      {"one stop measures nothing", DocBuilder().Ntb({17}), {9, 9, 9, 9}},
      {"no stops", DocBuilder().Ntb({}), {9, 9, 9, 9}},
      {"across bytes", DocBuilder().Ntb({7, 8, 9, 31, 32}), {1, 1, 22, 1}},
      {"across eight-byte groups", DocBuilder().Ntb({63, 64, 127, 128, 200}), {1, 63, 1, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewTable(table);
    ASSERT_EQ(Set(c.ntb), ST_OK);
    EXPECT_EQ(Widths(4), c.widths);
  }
}

TEST_F(TabSettingsTest, IntervalsPastTheFortiethAreDropped) {
  // The 41 stops from 0 to 40 give forty widths of 1; the two intervals of 10 that follow, up to
  // 50 and 60, have no place left.
  ASSERT_EQ(Set(DocBuilder().Ntb({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                  30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 50, 60})),
            ST_OK);
  EXPECT_EQ(Widths(40), std::vector<int16_t>(40, 1));
}

TEST_F(TabSettingsTest, KindsAreTheDigitPairsOfTheTypeNumbers) {
  ASSERT_EQ(Set(DocBuilder().Ntb({0, 5}, {1, 2, 3, 0, 9})), ST_OK);
  EXPECT_EQ(std::vector<int16_t>(table.kinds.begin(), table.kinds.begin() + 6),
            (std::vector<int16_t>{1, 2, 3, 0, 9, 0}));
  EXPECT_EQ(table.kinds[39], 0);  // every kind is written

  std::vector<std::string> params = DocBuilder::NtbParameters({});
  params[32] = "-47";  // truncated toward zero
  params[51] = "123";  // a hundreds digit spills into the tens
  // Whatever follows the digits, and blanks before them, read as any parameter value.
  params[33] = "7x";
  params[34] = " 42";
  params[35] = "5";
  params[36] = "38 ";
  ASSERT_EQ(Set(DocBuilder().Code("NTB", params)), ST_OK);
  // Parameter 32 + i fills kinds 2i and 2i + 1 with its value / 10 and value % 10: "7x" gives 0
  // and 7, " 42" gives 4 and 2.
  EXPECT_EQ(std::vector<int16_t>(table.kinds.begin() + 2, table.kinds.begin() + 10),
            (std::vector<int16_t>{0, 7, 4, 2, 0, 5, 3, 8}));
  EXPECT_EQ(table.kinds[0], -4);
  EXPECT_EQ(table.kinds[1], -7);
  EXPECT_EQ(table.kinds[38], 12);
  EXPECT_EQ(table.kinds[39], 3);
}

TEST_F(TabSettingsTest, OneDigitKindsReadAtOnceOrOneByOne) {
  std::vector<std::string> oneDigit = DocBuilder::NtbParameters({});
  std::vector<int16_t> units;
  for (size_t i = 0; i < 20; ++i) {
    oneDigit[32 + i] = std::to_string(i % 10);
    units.push_back(static_cast<int16_t>(i % 10));
  }
  // A US put last adds no parameter, so the count stays at 52 either way.
  auto body = [](const std::vector<std::string>& params, bool lastUs) {
    std::string text = "NTB";
    for (size_t i = 0; i < params.size(); ++i)
      text += (i == 0 ? "" : std::string(1, testing::kUs)) + params[i];
    return lastUs ? text + testing::kUs : text;
  };
  struct Case {
    const char* name;
    size_t changed;  // the kind number given another text, 20 for none
    const char* text;
    int16_t tens;
    int16_t unitsThen;
  };
  // Number 20 matches no index, so nothing is changed. An empty text at number 19 would leave only
  // 51 parameters, as the US before it would then stand last.
  const Case cases[] = {
      {"all of one digit", 20, "", 0, 0},
      {"a letter among them", 6, "x", 0, 0},
      {"two digits among them", 8, "42", 4, 2},
      {"an empty one", 18, "", 0, 0},
  };
  for (bool lastUs : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lastUs ? ", and a US last" : ""));
      std::vector<std::string> params = oneDigit;
      std::vector<int16_t> expected;
      for (size_t i = 0; i < 20; ++i) {
        const bool changed = i == c.changed;
        if (changed) params[32 + i] = c.text;
        // Two kinds per number: "42" at number 8 puts 4 and 2 into kinds 16 and 17.
        expected.push_back(changed ? c.tens : 0);
        expected.push_back(changed ? c.unitsThen : units[i]);
      }
      NewTable(table);
      ASSERT_EQ(Set(DocBuilder().Escape(body(params, lastUs))), ST_OK);
      EXPECT_EQ(std::vector<int16_t>(table.kinds.begin(), table.kinds.end()), expected);
    }
  }
}

TEST_F(TabSettingsTest, HexDigitsOfEitherCase) {
  for (const char* hex : {"0a", "0A"}) {
    SCOPED_TRACE(hex);
    NewTable(table);
    std::vector<std::string> params = DocBuilder::NtbParameters({});
    params[0] = hex;  // stops at positions 4 and 6
    ASSERT_EQ(Set(DocBuilder().Code("NTB", params)), ST_OK);
    // 0A is 00001010 in bits; counted from the highest bit, 4 and 6 are set, and 6 - 4 = 2.
    EXPECT_EQ(table.widths[0], 2);
  }
}

TEST_F(TabSettingsTest, BadHexKeepsTheWidthsBeforeItAndNoKinds) {
  std::vector<std::string> params = DocBuilder::NtbParameters({0, 4, 12}, {1, 2});
  params[1] = "G0";
  EXPECT_EQ(Set(DocBuilder().Code("NTB", params)), ST_BAD_NTB_HEX);
  // Byte 0 holds the stops 0 and 4 and gives the width 4 before byte 1 fails; the stop at 12 is
  // never reached, so the second width stays 9.
  EXPECT_EQ(Widths(2), (std::vector<int16_t>{4, 9}));
  EXPECT_EQ(table.kinds[0], kKindNotSet);

  params[1].assign(1, '8');  // one digit is not a byte
  EXPECT_EQ(Set(DocBuilder().Code("NTB", params)), ST_BAD_NTB_HEX);

  // In a later group of eight bytes, after stops in the same group and in the one before.
  NewTable(table);
  params = DocBuilder::NtbParameters({10, 60, 70}, {1, 2});
  params[9] = "0g";
  EXPECT_EQ(Set(DocBuilder().Code("NTB", params)), ST_BAD_NTB_HEX);
  // Stops 10 and 60 lie in the first eight bytes and 70 in byte 8, all before the bad byte 9, so
  // 60 - 10 = 50 and 70 - 60 = 10 are already set.
  EXPECT_EQ(Widths(3), (std::vector<int16_t>{50, 10, 9}));
}

// Settings applied from what is remembered leave the table as reading their body does: each
// step's statuses, widths and kinds against a table whose settings are always read.
TEST_F(TabSettingsTest, RememberedSettingsActAsTheirBody) {
  using Params = std::vector<std::string>;
  const Params few = DocBuilder::NtbParameters({0, 3}, {4});
  const Params many = DocBuilder::NtbParameters({0, 5, 10, 20, 40}, {1, 2, 3});
  Params manyBadHex = many;  // the widths 5, 5, 10 before it are set
  manyBadHex[3] = "x0";
  Params oneKindOther = many;
  oneKindOther[51] = "7";
  Params oneParameterMore = many;  // the same bytes and more
  oneParameterMore.push_back("0");
  struct Case {
    const char* name;
    std::vector<Params> steps;
    std::vector<bool> remembered;  // what ParseEscape finds at each step
  };
  // The last body applied without a fault is the one remembered: a refused or faulty one leaves it
  // in place, another good one replaces it, so many after oneKindOther is read again.
  const std::vector<Case> cases = {
      {"the same twice", {many, many}, {false, true}},
      {"fewer widths after more", {many, few, few}, {false, false, true}},
      {"fewer widths after a fault that set more", {few, manyBadHex, few}, {false, false, true}},
      {"one byte other", {many, oneKindOther, many}, {false, false, false}},
      {"the same bytes and more", {many, oneParameterMore, many}, {false, false, true}},
      {"a fault between the same", {many, manyBadHex, many}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remembered = RememberedTabs{};
    NewTable(table);
    Table read{platform};
    NewTable(read);
    for (size_t step = 0; step < c.steps.size(); ++step) {
      SCOPED_TRACE(step);
      const DocBuilder ntb = DocBuilder().Code("NTB", c.steps[step]);
      ParsedEscape again(ntb, remembered);
      ParsedEscape afresh(ntb);
      ASSERT_EQ(again.status, afresh.status);
      EXPECT_EQ(again.escape.tabsRemembered, c.remembered[step]);
      // A body of 53 parameters is refused by the parser, so SetTabs is not called and the
      // remembered settings stay for the next step.
      if (again.status != ST_OK) continue;
      // New at each step, so the comparison table is set from the body even when the same one
      // comes twice.
      RememberedTabs forgotten;
      EXPECT_EQ(SetTabs(remembered, table, again.escape), SetTabs(forgotten, read, afresh.escape));
      // Compared whole, so widths left over from a longer setting or a faulty map must match too.
      EXPECT_EQ(table.widths, read.widths);
      EXPECT_EQ(table.kinds, read.kinds);
    }
  }
}

}  // namespace
}  // namespace vorelkaw
