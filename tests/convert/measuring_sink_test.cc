#include "convert/measuring_sink.h"

#include <gtest/gtest.h>

#include "testing/fault_platform.h"

namespace vorelkaw {
namespace {

// Each count is asked with the spare row after the document's: lines as they end, and the rows
// a region opens on top of the rows before it.
TEST(MeasuringSink, CountsLinesAndRefusesTheFirstRowTooMany) {
  testing::FaultPlatform platform;
  const SeparatorSettings conventions;
  MeasuredLayout measured;
  // Four rows, the spare one among them, as the worksheet counts it.
  const FormatLimits limits{4, INT32_MAX, INT64_MAX, true};
  MeasuringSink sink(platform, conventions, measured, limits, false);
  EXPECT_EQ(sink.PutLine("a", 9, 0), ST_OK);
  EXPECT_EQ(sink.PutLine("", 9, 0), ST_OK);
  EXPECT_EQ(sink.OpenRow(1), ST_OK);
  EXPECT_EQ(sink.OpenRow(2), ST_TOO_MANY_ROWS);
  EXPECT_EQ(sink.RowsTaken(), 2);
  EXPECT_EQ(sink.PutLine("b", 9, 0), ST_OK);
  EXPECT_EQ(sink.PutLine("c", 9, 0), ST_TOO_MANY_ROWS);
  EXPECT_EQ(measured.totalRows, 3);  // the refused line is not counted

  // A format without the spare row takes a document of all its rows.
  MeasuredLayout full;
  const FormatLimits noSpareRow{4};
  MeasuringSink fullSink(platform, conventions, full, noSpareRow, false);
  for (int line = 0; line < 4; ++line) EXPECT_EQ(fullSink.PutLine("a", 9, 0), ST_OK);
  EXPECT_EQ(fullSink.PutLine("a", 9, 0), ST_TOO_MANY_ROWS);
}

TEST(MeasuringSink, RowCountSaturatesInsteadOfTurningNegative) {
  MeasuredLayout measured;
  measured.totalRows = INT32_MAX - 1;
  const FormatLimits unlimited;
  testing::FaultPlatform platform;
  const SeparatorSettings conventions;
  MeasuringSink sink(platform, conventions, measured, unlimited, false);
  // The largest count is the most rows any format holds: the next row is refused, never wrapped.
  EXPECT_EQ(sink.PutLine("x", 9, 0), ST_OK);
  EXPECT_EQ(sink.PutLine("x", 9, 0), ST_TOO_MANY_ROWS);
  EXPECT_EQ(sink.OpenRow(1), ST_TOO_MANY_ROWS);
  EXPECT_EQ(measured.totalRows, INT32_MAX);
}

}  // namespace
}  // namespace vorelkaw
