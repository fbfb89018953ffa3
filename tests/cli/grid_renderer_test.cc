/*
 * Turns hand-built numbers and worksheets into text and compares the exact result. Label and
 * Number make the cells, the tests place them in a Worksheet under a row and a column counted from
 * 0, and RenderWorksheet lays them out between the header and footer lines, with numbers in the
 * forms FormatNumber is tested for.
 */
#include "grid_renderer.h"

#include <gtest/gtest.h>

#include "number_format.h"

namespace vorelkaw::cli {
namespace {

Cell Label(char prefix, const std::string& text) {
  Cell cell;
  cell.prefix = prefix;
  cell.text = text;
  return cell;
}

Cell Number(double value, uint8_t format) {
  Cell cell;
  cell.kind = CellKind::kNumber;
  cell.value = value;
  cell.format = format;
  return cell;
}

TEST(NumberFormat, ShowsEachDisplayKindWithItsDecimals) {
  struct Case {
    double value;
    uint8_t format;
    const char* shown;
  };
  // In the format byte the low hex digit gives the decimals and the high one the kind: 0xA2 is
  // currency with two, 0xB1 a percentage with one, so 0.125 becomes 12.5%. Kind F ignores the low
  // digit.
  const Case cases[] = {
      {42, 0x80, "42"},
      {-1234.5, 0x82, "-1234.50"},
      {3.14159, 0x85, "3.14159"},
      {1234.5, 0x92, "1.23E+03"},
      {1295750.5, 0xA2, "$1,295,750.50"},
      {-1200.5, 0xA2, "($1,200.50)"},
      {5, 0xA0, "$5"},
      {0.125, 0xB1, "12.5%"},
      {-0.2, 0xB1, "-20.0%"},
      {0.05, 0xB0, "5%"},
      {999, 0xC0, "999"},
      {1000, 0xC0, "1,000"},
      {-12400, 0xC0, "(12,400)"},
      {612000.25, 0xC2, "612,000.25"},
      {0.1, 0xFF, "0.1"},  // the special kinds show the value as it is
      {-32675, 0xF1, "-32675"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(FormatNumber(c.value, c.format), c.shown);
  }
}

TEST(GridRenderer, NamesColumnsFromAToIV) {
  EXPECT_EQ(ColumnLetters(0), "A");
  EXPECT_EQ(ColumnLetters(25), "Z");
  EXPECT_EQ(ColumnLetters(26), "AA");
  EXPECT_EQ(ColumnLetters(51), "AZ");
  EXPECT_EQ(ColumnLetters(255), "IV");
}

TEST(GridRenderer, AlignsCellsAndLetsLeftLabelsRunOnIntoEmptyCells) {
  Worksheet sheet;
  sheet.header = "Report";
  sheet.footer = "Page 1";
  sheet.columnWidths = {{0, 6}, {1, 4}};
  sheet.cells[{0, 0}] = Label('\'', "a title longer than the grid");
  // This label may run over the empty B3 but not into C3: width 10, one space and width 11 leave
  // it 22 characters.
  sheet.cells[{2, 0}] = Label('\'', "cut where the next cell begins");
  sheet.cells[{2, 2}] = Label('^', "mid");
  sheet.cells[{3, 0}] = Label('\\', "-=");
  sheet.cells[{3, 1}] = Number(-1200.5, 0xA2);  // widens column B to 11
  sheet.cells[{3, 2}] = Number(0.125, 0xB1);
  sheet.cells[{4, 0}] = Label('\'', "wide label");  // cannot run on, so widens column A to 10
  sheet.cells[{4, 1}] = Label('"', "Q1");
  EXPECT_EQ(RenderWorksheet(sheet),
            "Header: Report\n"
            "  A          B           C\n"
            "1 a title longer than the grid\n"
            "2\n"
            "3 cut where the next cel    mid\n"
            "4 -=-=-=-=-= ($1,200.50)     12.5%\n"
            "5 wide label          Q1\n"
            "Footer: Page 1\n");
}

TEST(GridRenderer, ShowsControlCharactersAsQuestionMarksAndLatin1AsUtf8) {
  Worksheet sheet;
  // An escape byte must not reach the terminal, where [2J after it would clear the screen.
  sheet.header = "\x1b[2J";
  sheet.cells[{0, 0}] = Label('\'', "caf\xe9\x07");
  EXPECT_EQ(RenderWorksheet(sheet, Charset::kLatin1),
            "Header: ?[2J\n"
            "  A\n"
            "1 caf\xc3\xa9?\n");
}

TEST(GridRenderer, SaysSoWhenThereAreNoCells) {
  EXPECT_EQ(RenderWorksheet(Worksheet{}), "(no cells)\n");
}

}  // namespace
}  // namespace vorelkaw::cli
