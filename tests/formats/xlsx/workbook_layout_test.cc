// The workbook's sheet name, page orientation and time, from what the host asked for.
#include <gtest/gtest.h>

#include <array>

#include "formats/xlsx/page_setup.h"
#include "formats/xlsx/sheet_name.h"
#include "formats/xlsx/workbook_properties.h"

namespace vorelkaw {
namespace {

TEST(SheetName, KeepsWhatASheetNameMayHold) {
  struct Case {
    std::string wanted;
    std::string name;
  };
  const Case cases[] = {
      {"report", "report"},
      {"Q3: costs [draft]?", "Q3_ costs _draft__"},
      {"a/b\\c*d", "a_b_c_d"},
      {"tab\there", "tab_here"},
      {"'quoted'", "quoted"},
      {"''", "Sheet1"},
      {"", "Sheet1"},
      {"it's", "it's"},
      {"History", "History_"},
      {"HISTORY", "HISTORY_"},
      {"Histories", "Histories"},
      // 31 UTF-16 units: cut there, never inside a character.
      {std::string(40, 'x'), std::string(31, 'x')},
      {std::string(30, 'x') + "\xC3\xBC\xC3\xBC", std::string(30, 'x') + "\xC3\xBC"},
      {std::string(30, 'x') + "\xF0\x9F\x98\x80", std::string(30, 'x')},
      {std::string(29, 'x') + "\xF0\x9F\x98\x80", std::string(29, 'x') + "\xF0\x9F\x98\x80"},
      // Cut first, then the apostrophe that the cut leaves at the end is dropped.
      {std::string(30, 'x') + "'y", std::string(30, 'x')},
      // UTF-8 stays; other bytes are cp1252.
      {"M\xC3\xBCnchen", "M\xC3\xBCnchen"},
      {"M\xFCnchen \x80", "M\xC3\xBCnchen \xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    std::array<char, kSheetNameSize> buffer;
    const std::string_view name = SheetName(c.wanted, buffer);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(name.data()[name.size()], '\0');
  }
}

TEST(PageSetup, LandscapeOnlyWhenTheColumnsPassAPortraitPage) {
  struct Case {
    const char* name;
    std::vector<int16_t> widths;
    int16_t columns;
    bool landscape;
  };
  const Case cases[] = {
      {"one column", {10}, 1, false},
      {"four of the report", {18, 16, 16, 15}, 4, false},
      // 659 pixels fit: 7 columns of 12 characters (89 pixels each) are 623, 8 are 712.
      {"seven of 12", {12, 12, 12, 12, 12, 12, 12}, 7, false},
      {"eight of 12", {12, 12, 12, 12, 12, 12, 12, 12}, 8, true},
      // Columns without a width have the default of 64 pixels: 10 fit, 11 do not.
      {"ten unset", std::vector<int16_t>(10, 0), 10, false},
      {"eleven unset", std::vector<int16_t>(11, 0), 11, true},
      // Beyond the 40 measured columns, each has the table default of 9 characters.
      {"one measured, seventy more", std::vector<int16_t>(40, 1), 71, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> widths = c.widths;
    widths.resize(40, 0);
    EXPECT_EQ(WiderThanPortrait(c.columns, widths.data()), c.landscape);
  }
}

TEST(WorkbookProperties, TheTimeIsTheSettingsNeverZero) {
  WorkbookSettings settings;
  settings.time = 1700000000;
  EXPECT_EQ(WorkbookTime(settings), 1700000000);
  settings.time = -86400;  // an input dated before 1970
  EXPECT_EQ(WorkbookTime(settings), 1);
  settings.time.reset();
  EXPECT_EQ(WorkbookTime(settings), 1);
}

}  // namespace
}  // namespace vorelkaw
