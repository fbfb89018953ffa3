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
  const FormatLimits limits{4};
  MeasuringSink sink(platform, conventions, measured, limits, false);
  EXPECT_EQ(sink.PutLine("a", 9, 0), ST_OK);
  EXPECT_EQ(sink.PutLine("", 9, 0), ST_OK);
  EXPECT_EQ(sink.OpenRow(1), ST_OK);
  EXPECT_EQ(sink.OpenRow(2), ST_TOO_MANY_ROWS);
  EXPECT_EQ(sink.RowsTaken(), 2);
  EXPECT_EQ(sink.PutLine("b", 9, 0), ST_OK);
  EXPECT_EQ(sink.PutLine("c", 9, 0), ST_TOO_MANY_ROWS);
  EXPECT_EQ(measured.totalRows, 3);  // the refused line is not counted
}

TEST(MeasuringSink, RowCountSaturatesInsteadOfTurningNegative) {
  MeasuredLayout measured;
  measured.totalRows = 32766;
  const FormatLimits unlimited;
  testing::FaultPlatform platform;
  const SeparatorSettings conventions;
  MeasuringSink sink(platform, conventions, measured, unlimited, false);
  for (int line = 0; line < 3; ++line) EXPECT_EQ(sink.PutLine("x", 9, 0), ST_OK);
  EXPECT_EQ(measured.totalRows, 32767);
}

}  // namespace
}  // namespace vorelkaw
