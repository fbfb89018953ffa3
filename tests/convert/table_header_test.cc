// Which table regions open with a header row that can name a worksheet table's columns.
#include "convert/table_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "convert/conversion_driver.h"
#include "testing/fault_platform.h"

namespace vorelkaw {
namespace {

using Rows = std::vector<std::vector<const char*>>;

TEST(TableHeader, AHeaderRowIsDistinctTextsOrPlainNumbersAsWideAsTheTable) {
  struct Case {
    const char* name;
    // Rows may differ in length, so a case can have a row narrower or wider than the one that
    // would name the columns.
    Rows rows;
    bool headed;
  };
  // Most refused cases differ from an accepted one in a single cell. "2022" and "-5" can name a
  // column, while "1,990", "$5", "12%", "3.5" and "(5)" cannot, since grouping, currency, percent,
  // decimals or brackets make them more than plain whole numbers.
  const Case cases[] = {
      {"labels", {{"Region", "2022", "2023"}, {"North", "$1.00", "2"}}, true},
      {"a narrower row below", {{"Item", "Cost"}, {"Rent"}}, true},
      {"plain numbers", {{"1990", "-5", "100000"}, {"a", "b", "c"}}, true},
      {"one row only", {{"Region", "2022"}}, false},
      {"a wider row below", {{"Item", "Cost"}, {"Rent", "5", "extra"}}, false},
      {"an empty cell", {{"Item", nullptr, "Cost"}, {"a", "b", "c"}}, false},
      {"blanks only", {{"Item", "  "}, {"a", "b"}}, false},
      {"the same name twice", {{"Cost", "Item", "Cost"}, {"a", "b", "c"}}, false},
      {"the same name in another case", {{"cost", "COST"}, {"a", "b"}}, false},
      {"a grouped number", {{"Item", "1,990"}, {"a", "b"}}, false},
      {"a currency amount", {{"Item", "$5"}, {"a", "b"}}, false},
      {"a percentage", {{"Item", "12%"}, {"a", "b"}}, false},
      {"a decimal", {{"Item", "3.5"}, {"a", "b"}}, false},
      {"a loss", {{"Item", "(5)"}, {"a", "b"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FaultPlatform platform;
    ConversionState state(platform);
    ASSERT_EQ(InitConversion(state), ST_OK);
    Table table(platform);
    NewTable(table);
    for (const std::vector<const char*>& row : c.rows) {
      // AddEntry is told a column but no row, so starting again at 0 is what marks a new row.
      int16_t column = 0;
      for (const char* text : row) {
        // A null text stands for an empty cell.
        ASSERT_EQ(AddEntry(table, column++, text != nullptr ? text : "", 0), ST_OK);
      }
    }
    // Starts as the opposite of the expected answer, so a call that returns ST_OK without setting
    // it fails the test.
    bool headed = !c.headed;
    EXPECT_EQ(HasHeaderRow(state.platform, state.reader.separators, table, headed), ST_OK);
    EXPECT_EQ(headed, c.headed);
    FreeTable(table);
  }
}

}  // namespace
}  // namespace vorelkaw
