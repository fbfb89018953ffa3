/*
 * Feeds selector strings to ParseFormatSelector and compares both the status it returns and the
 * FormatSelection it fills. Each test is a table of rows with one loop over them, and each row
 * gets a fresh selection, so nothing carries over from one row to the next. Some fields are preset
 * to a value that no accepted row expects, while others rely on their defaults, so a refused row
 * also shows that the selection was not partly filled. The tests cover the format character and
 * charset, the workbook options, the lower-case formats, and the page texts.
 */
#include "entry/format_selector.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorelkaw {
namespace {

TEST(FormatSelector, ReadsTheFormatCharacterThenTheOptions) {
  struct Case {
    const char* selector;
    StatusCode status;
    // Empty both for a refusal and for an accepted selector that names no charset; the status
    // tells the two apart.
    std::optional<Charset> charset;
  };
  const Case cases[] = {
      // The first character alone chooses the format; up to the first ';' the rest is ignored.
      {"1", ST_OK, std::nullopt},
      {"1abc", ST_OK, std::nullopt},
      {"1abc=def", ST_OK, std::nullopt},
      {"1;", ST_OK, std::nullopt},
      {"2", ST_BAD_FORMAT, std::nullopt},
      {"", ST_BAD_FORMAT, std::nullopt},
      {";charset=utf8", ST_BAD_FORMAT, std::nullopt},
      {nullptr, ST_BAD_FORMAT, std::nullopt},
      // The charset option and its names, in any case.
      {"1;charset=cp1252", ST_OK, Charset::kCp1252},
      {"1;charset=Windows-1252", ST_OK, Charset::kCp1252},
      {"1;charset=latin1", ST_OK, Charset::kLatin1},
      {"1;charset=ISO-8859-1", ST_OK, Charset::kLatin1},
      {"1;charset=UTF-8", ST_OK, Charset::kUtf8},
      {"1;charset=utf8", ST_OK, Charset::kUtf8},
      {"1;charset=cp437", ST_OK, Charset::kCp437},
      {"1;charset=cp850", ST_OK, Charset::kCp850},
      {"1;charset=raw", ST_OK, Charset::kRaw},
      {"1abc;charset=utf8", ST_OK, Charset::kUtf8},
      {"1;;charset=utf8;", ST_OK, Charset::kUtf8},
      // Refused: unknown value, missing '=', unknown option, the option twice.
      {"1;charset=ebcdic", ST_BAD_FORMAT, std::nullopt},
      {"1;charset=", ST_BAD_FORMAT, std::nullopt},
      {"1;charset=utf8 ", ST_BAD_FORMAT, std::nullopt},
      {"1;charset", ST_BAD_FORMAT, std::nullopt},
      {"1;utf8", ST_BAD_FORMAT, std::nullopt},
      {"1;colour=red", ST_BAD_FORMAT, std::nullopt},
      {"1;charset=utf8;colour=red", ST_BAD_FORMAT, std::nullopt},
      {"1; charset=utf8", ST_BAD_FORMAT, std::nullopt},
      {"1;CHARSET=utf8", ST_BAD_FORMAT, std::nullopt},
      {"1;charset=utf8;charset=utf8", ST_BAD_FORMAT, std::nullopt},
      {"2;charset=utf8", ST_BAD_FORMAT, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector == nullptr ? "null" : c.selector);
    FormatSelection selection;
    selection.outputFormat = -1;  // a refusal must leave the selection as it was
    EXPECT_EQ(ParseFormatSelector(c.selector, selection), c.status);
    // Every accepted row here starts with '1', so 1 is the only format a success can give.
    EXPECT_EQ(selection.outputFormat, c.status == ST_OK ? 1 : -1);
    // "1;charset=utf8;colour=red" expects no charset: its first option is valid, but the refusal
    // of the second must keep it from reaching the selection.
    EXPECT_EQ(selection.charset, c.charset);
  }
}

// The workbook's options fill one WorkbookSettings; each is refused with a value it does not take
// or when given twice, and a refusal leaves the settings as they were.
TEST(FormatSelector, ReadsTheWorkbookOptions) {
  struct Case {
    const char* selector;
    StatusCode status;
    // These defaults are what a row expects when it leaves a field out. Refused rows leave them
    // all out, so they must match the defaults of a fresh FormatSelection.
    bool tables = true;
    bool autofilter = false;
    std::string_view sheetName = "";
    std::optional<int64_t> time = std::nullopt;
  };
  // The longest name accepted is 255 characters; one more is refused. The prefix "1;sheet=" is 8
  // characters, hence substr(8) for the expected name. The rows point into both strings, which
  // must therefore outlive the table.
  const std::string longest = "1;sheet=" + std::string(255, 'n');
  const std::string tooLong = "1;sheet=" + std::string(256, 'n');
  // Limits are tested from both sides: time takes 1 and 253402300799 but refuses 0 and
  // 253402300800. A value runs to the next ';', so "sheet=a=b" gives the name "a=b".
  const Case cases[] = {
      {"1", ST_OK},
      {"1;tables=0", ST_OK, false},
      {"1;tables=1;autofilter=1", ST_OK, true, true},
      {"1;sheet=Q3: costs [draft]", ST_OK, true, false, "Q3: costs [draft]"},
      {"1;sheet=a=b", ST_OK, true, false, "a=b"},
      {longest.c_str(), ST_OK, true, false, std::string_view(longest).substr(8)},
      {"1;time=1700000000", ST_OK, true, false, "", 1700000000},
      {"1;time=1", ST_OK, true, false, "", 1},
      {"1;time=253402300799;charset=auto", ST_OK, true, false, "", 253402300799},
      {"1;tables=2", ST_BAD_FORMAT},
      {"1;tables=", ST_BAD_FORMAT},
      {"1;autofilter=yes", ST_BAD_FORMAT},
      {"1;sheet=", ST_BAD_FORMAT},
      {tooLong.c_str(), ST_BAD_FORMAT},
      {"1;time=0", ST_BAD_FORMAT},
      {"1;time=-5", ST_BAD_FORMAT},
      {"1;time=253402300800", ST_BAD_FORMAT},
      {"1;time=12x", ST_BAD_FORMAT},
      {"1;time=", ST_BAD_FORMAT},
      {"1;tables=0;tables=0", ST_BAD_FORMAT},
      {"1;sheet=a;time=5;sheet=b", ST_BAD_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    FormatSelection selection;
    // An accepted selector without a sheet option must clear this name to empty, while a refused
    // one must leave it. With the default name the two would look the same.
    selection.workbook.sheetName = "kept";
    EXPECT_EQ(ParseFormatSelector(c.selector, selection), c.status);
    const bool accepted = c.status == ST_OK;
    EXPECT_EQ(selection.workbook.tables, c.tables);
    EXPECT_EQ(selection.workbook.autofilter, c.autofilter);
    EXPECT_EQ(selection.workbook.sheetName, accepted ? c.sheetName : "kept");
    EXPECT_EQ(selection.workbook.time, c.time);
  }
}

TEST(FormatSelector, LowerCaseLettersChooseTheWorkbookAndCsvFormats) {
  struct Case {
    const char* selector;
    StatusCode status;
    int16_t format;
  };
  // Letters count only in lower case, and the format numbers are not selectors: "c" gives 4, yet
  // "4" is refused. The formulas option is accepted for '1' as well.
  const Case cases[] = {
      {"c", ST_OK, 4},
      {"csv", ST_OK, 4},
      {"c;charset=utf8", ST_OK, 4},
      {"c;formulas=keep;charset=utf8", ST_OK, 4},
      {"1;formulas=keep", ST_OK, 1},
      {"c;formulas=run", ST_BAD_FORMAT, -1},
      {"c;formulas=keep;formulas=keep", ST_BAD_FORMAT, -1},
      {"C", ST_BAD_FORMAT, -1},
      {"X", ST_BAD_FORMAT, -1},
      {"3", ST_BAD_FORMAT, -1},
      {"4", ST_BAD_FORMAT, -1},
      // Only a build with the workbook driver takes the XLSX selector.
      {"x", VORELKAW_WITH_XLSX ? ST_OK : ST_BAD_FORMAT, VORELKAW_WITH_XLSX ? 3 : -1},
      {"xlsx;charset=cp850", VORELKAW_WITH_XLSX ? ST_OK : ST_BAD_FORMAT,
       VORELKAW_WITH_XLSX ? 3 : -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    FormatSelection selection;
    // Matches the format of the refused rows, so a refusal that wrote any format would fail.
    selection.outputFormat = -1;
    EXPECT_EQ(ParseFormatSelector(c.selector, selection), c.status);
    EXPECT_EQ(selection.outputFormat, c.format);
  }
}

TEST(FormatSelector, PageTextsChooseTheWorksheetsHeaderAndFooterRecords) {
  struct Case {
    const char* selector;
    StatusCode status;
    // False stands for "fitted", for no option and for a refusal alike. A repeated "fixed" expects
    // false too, so the first one must not stick.
    bool fixed;
  };
  // The "x" row needs no build condition: with the workbook driver the option is refused, and
  // without it the format character is.
  const Case cases[] = {
      {"1", ST_OK, false},
      {"1;pagetexts=fitted", ST_OK, false},
      {"1;pagetexts=fixed", ST_OK, true},
      {"1;charset=utf8;pagetexts=fixed", ST_OK, true},
      // Refused: another value, the option twice, and formats without such records.
      {"1;pagetexts=Fixed", ST_BAD_FORMAT, false},
      {"1;pagetexts=", ST_BAD_FORMAT, false},
      {"1;pagetexts=fixed;pagetexts=fixed", ST_BAD_FORMAT, false},
      {"1;pagetexts=fitted;pagetexts=fixed", ST_BAD_FORMAT, false},
      {"c;pagetexts=fixed", ST_BAD_FORMAT, false},
      {"x;pagetexts=fitted", ST_BAD_FORMAT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    FormatSelection selection;
    EXPECT_EQ(ParseFormatSelector(c.selector, selection), c.status);
    EXPECT_EQ(selection.fixedPageTexts, c.fixed);
  }
}

}  // namespace
}  // namespace vorelkaw
