#include "entry/format_selector.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorelkaw {
namespace {

TEST(FormatSelector, ReadsTheFormatCharacterThenTheOptions) {
  struct Case {
    const char* selector;
    StatusCode status;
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
    EXPECT_EQ(selection.outputFormat, c.status == ST_OK ? 1 : -1);
    EXPECT_EQ(selection.charset, c.charset);
  }
}

TEST(FormatSelector, LowerCaseLettersChooseTheWorkbookAndCsvFormats) {
  struct Case {
    const char* selector;
    StatusCode status;
    int16_t format;
  };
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
    selection.outputFormat = -1;
    EXPECT_EQ(ParseFormatSelector(c.selector, selection), c.status);
    EXPECT_EQ(selection.outputFormat, c.format);
  }
}

}  // namespace
}  // namespace vorelkaw
