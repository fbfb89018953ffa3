#include "formats/wk1/worksheet_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/files.h"
#include "formats/wk1/record_output.h"
#include "formats/wk1/worksheet_fixture.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::HexBytes;
using testing::WriteFault;

constexpr int16_t kWidths[kDocumentColumns] = {10};

class WorksheetDriverTest : public WorksheetTest {
 protected:
  // The driver opens the file itself.
  void SetUp() override {}

  OutputDriver& driver = TheWorksheetDriver();
};

TEST_F(WorksheetDriverTest, LimitsAreCheckedRowsFirstThenColumnsThenCells) {
  struct Case {
    int16_t rows;
    int16_t columns;
    StatusCode expected;
  };
  const Case cases[] = {
      {8192, 8, ST_OK},
      {2, 1, ST_OK},
      {8193, 1, ST_TOO_MANY_ROWS},
      {2, 256, ST_TOO_MANY_COLUMNS},
      {256, 256, ST_TOO_MANY_COLUMNS},
      {256, 255, ST_OK},
      {300, 219, ST_TOO_MANY_CELLS},
      {8192, 9, ST_TOO_MANY_CELLS},
      {9000, 300, ST_TOO_MANY_ROWS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.columns);
    EXPECT_EQ(driver.checkLimits(state, c.rows, c.columns), c.expected);
  }
}

TEST_F(WorksheetDriverTest, WholeWorksheetIsPrologueCellsAndEndRecord) {
  ASSERT_EQ(driver.open(state, path.c_str()), ST_OK);
  ASSERT_EQ(driver.begin(state, 1, 2, kWidths), ST_OK);
  ASSERT_EQ(driver.putCell(state, "abc", 0, 0, 5, 10, 0), ST_OK);
  ASSERT_EQ(driver.putCell(state, "", 0, 1, 5, 10, 0), ST_OK);
  ASSERT_EQ(driver.end(state), ST_OK);
  ASSERT_EQ(driver.close(state), ST_OK);
  EXPECT_EQ(state.output, -1);
  EXPECT_EQ(platform.OpenHandles(), 0);

  const std::string out = testing::ReadFile(path);
  ASSERT_EQ(out.size(), 901u + 15 + 4);
  EXPECT_BYTES(out.substr(901), "0f 00 0b 00 ff 00 00 00 00 27 20 61 62 63 00  01 00 00 00");
  EXPECT_GE(platform.CallCount(Call::kSync), 1);
}

TEST_F(WorksheetDriverTest, OpenTruncatesTheReservedFile) {
  testing::WriteFile(path, "old contents that must go");
  ASSERT_EQ(driver.open(state, path.c_str()), ST_OK);
  ASSERT_EQ(driver.end(state), ST_OK);
  ASSERT_EQ(driver.close(state), ST_OK);
  EXPECT_BYTES(testing::ReadFile(path), "01 00 00 00");
}

TEST_F(WorksheetDriverTest, OpenWithoutANameCreatesNothing) {
  EXPECT_EQ(driver.open(state, nullptr), ST_NO_OUTPUT_NAME);
  EXPECT_EQ(platform.CallCount(Call::kOpen), 0);
  EXPECT_EQ(state.output, -1);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(WorksheetDriverTest, OpenThatFailsKeepsTheFailedHandle) {
  state.output = 7;  // whatever was there before
  EXPECT_EQ(driver.open(state, dir.File("missing/out.wk1").c_str()), ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(state.output, -1);
  platform.FailAt(Call::kOpen, 1);
  EXPECT_EQ(driver.open(state, path.c_str()), ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST_F(WorksheetDriverTest, CloseReportsEveryFailureAndStillCloses) {
  struct Case {
    const char* name;
    Call call;
  };
  const Case cases[] = {{"flush", Call::kWrite}, {"sync", Call::kSync}, {"close", Call::kClose}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(driver.open(state, path.c_str()), ST_OK);
    ASSERT_EQ(driver.end(state), ST_OK);
    platform.FailAt(c.call, 1);
    EXPECT_EQ(driver.close(state), ST_WRITE_ERROR);
    platform.ClearFaults();
    EXPECT_EQ(state.output, -1);
    EXPECT_EQ(platform.OpenHandles(), 0);
    EXPECT_EQ(state.files.OpenFiles(), 0);
  }
  // Nothing open: nothing to lose.
  EXPECT_EQ(driver.close(state), ST_OK);
}

TEST_F(WorksheetDriverTest, FailedWriteStopsEveryEmitterAtOnce) {
  struct Case {
    const char* name;
    StatusCode (*emit)(OutputDriver&, ConversionState&);
  };
  using D = OutputDriver;
  using S = ConversionState;
  const Case cases[] = {
      {"begin", [](D& d, S& s) { return d.begin(s, 1, 2, kWidths); }},
      {"integer", [](D& d, S& s) { return d.putCell(s, "42", 0, 0, 5, 10, 0); }},
      {"number", [](D& d, S& s) { return d.putCell(s, "2.5", 0, 0, 5, 10, 0); }},
      {"label", [](D& d, S& s) { return d.putCell(s, "abc", 0, 0, 5, 10, 0); }},
      {"end", [](D& d, S& s) { return d.end(s); }},
  };
  for (WriteFault how : {WriteFault::kShort, WriteFault::kError}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " fault " << static_cast<int>(how));
      ASSERT_EQ(driver.open(state, path.c_str()), ST_OK);
      // All but two bytes of the buffer: the emitter's first write reaches the platform.
      ASSERT_EQ(PutZeros(Sink(), kBufferedBytes - 2), ST_OK);
      const int writesBefore = platform.CallCount(Call::kWrite);
      platform.FailAt(Call::kWrite, 1, true, how);
      EXPECT_EQ(c.emit(driver, state), ST_WRITE_ERROR);
      // After a failed buffer write, any further write would go straight to the platform again.
      EXPECT_EQ(platform.CallCount(Call::kWrite), writesBefore + 1);
      EXPECT_EQ(driver.close(state), ST_WRITE_ERROR);
      platform.ClearFaults();
    }
  }
}

}  // namespace
}  // namespace vorelkaw
