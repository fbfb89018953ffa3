#include <gtest/gtest.h>

#include "convert/conversion_driver.h"
#include "testing/fault_platform.h"

namespace vorelkaw {
namespace {

using testing::FaultPlatform;

class TableLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { NewTable(table); }
  void Row(std::initializer_list<const char*> texts) {
    int16_t column = 0;
    for (const char* text : texts) {
      // A null text stands for an empty cell.
      ASSERT_EQ(AddEntry(table, column++, text != nullptr ? text : "", 0), ST_OK);
    }
  }

  FaultPlatform platform;
  ConversionState state{platform};
  Table table{platform};
};

TEST_F(TableLayoutTest, WidthsComeFromTheLongestTextAndKindsShiftRight) {
  table.columnCount = 4;
  table.widths[3] = 14;  // from the tab settings
  table.kinds[0] = 2;
  table.kinds[1] = 1;
  Row({"a", "bb", "1234567"});
  Row({"abc", nullptr});
  MeasureTable(table);
  EXPECT_EQ(table.widths[0], 5);  // "abc" + 2
  // Less than the 9 that an unmeasured column keeps, so a short text narrows its column.
  EXPECT_EQ(table.widths[1], 4);
  EXPECT_EQ(table.widths[2], 9);   // 7 characters + 2
  EXPECT_EQ(table.widths[3], 14);  // no text: the tab width stays
  EXPECT_EQ(table.widths[4], 9);
  // The 2 and 1 set in columns 0 and 1 move to columns 1 and 2, and the freed column 0 takes 5.
  EXPECT_EQ(table.kinds[0], 5);
  EXPECT_EQ(table.kinds[1], 2);
  EXPECT_EQ(table.kinds[2], 1);
  EXPECT_EQ(table.kinds[3], 255);
}

TEST_F(TableLayoutTest, ANegativeColumnCountMeasuresNoColumn) {
  table.columnCount = -5;
  Row({"a long text", "b"});
  MeasureTable(table);
  EXPECT_EQ(table.widths[0], 9);
  EXPECT_EQ(table.widths[1], 9);
  EXPECT_EQ(table.kinds[0], 5);
}

TEST_F(TableLayoutTest, MergeKeepsTheWidestAndTheFirstAlignment) {
  table.columnCount = 3;
  table.rowCount = 2;
  table.kinds[0] = 1;
  MeasureTable(table);
  MergeTable(state.measured, table);
  EXPECT_EQ(state.measured.totalRows, 2);
  EXPECT_EQ(state.measured.maxColumns, 3);
  EXPECT_EQ(state.measured.columnKinds[0], 5);
  EXPECT_EQ(state.measured.columnKinds[1], 1);

  // A later, narrower table of kind 2 in the same column: kind 1 stays; kind 5 overrides.
  NewTable(table);
  table.columnCount = 2;
  table.rowCount = 1;
  // Measuring moves this 2 to column 1, where it meets the stored 1, and the 5 to column 2.
  table.kinds[0] = 2;
  table.kinds[1] = 5;
  table.widths[2] = 30;
  MeasureTable(table);
  MergeTable(state.measured, table);
  EXPECT_EQ(state.measured.totalRows, 3);
  EXPECT_EQ(state.measured.maxColumns, 3);
  EXPECT_EQ(state.measured.columnKinds[1], 1);
  EXPECT_EQ(state.measured.columnKinds[2], 5);
  // Columns beyond this table's own count still merge its stored widths.
  EXPECT_EQ(state.measured.columnWidths[2], 30);
  EXPECT_EQ(state.measured.columnWidths[0], 9);
}

TEST_F(TableLayoutTest, RowTotalSaturates) {
  // A plain sum would pass the largest count by 50, so the merge has to clamp it.
  state.measured.totalRows = INT32_MAX - 50;
  table.rowCount = 100;
  MergeTable(state.measured, table);
  EXPECT_EQ(state.measured.totalRows, INT32_MAX);
}

TEST(SizeThreshold, TwelvePointTextAmongTheTwoLargestClassesRaisesIt) {
  struct Case {
    std::array<int16_t, kSizeClasses> histogram;
    int16_t threshold;
  };
  // Class 6 counts the 12-point text. With 500 in class 5 and 100 in class 6 it comes second,
  // giving 12; a further 300 in class 4 pushes it to third, giving 11.
  const Case cases[] = {
      {{}, 11},                                                  // empty: both searches give 0
      {{0, 0, 0, 0, 0, 500, 100}, 12},                           // 12-point second
      {{0, 0, 0, 0, 0, 0, 100}, 12},                             // 12-point only
      {{0, 0, 0, 0, 300, 500, 100}, 11},                         // 12-point third
      {{0, 0, 0, 0, 0, 100, 100, 100}, 12},                      // ties go to the lower class
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 900}, 11},  // 30 points takes no part
  };
  for (const Case& c : cases) {
    std::array<int16_t, kSizeClasses> histogram = c.histogram;
    EXPECT_EQ(ChooseSizeThreshold(histogram), c.threshold);
  }
  const int16_t counts[] = {0, 3, 7, 7, 1};
  // The 7 stands at 2 and 3, and the first one wins.
  EXPECT_EQ(IndexOfLargest(counts, 5), 2);
  const int16_t none[] = {0, 0, -4};
  // With no positive count the answer is 0, the same as for a largest count in class 0.
  EXPECT_EQ(IndexOfLargest(none, 3), 0);
}

}  // namespace
}  // namespace vorelkaw
