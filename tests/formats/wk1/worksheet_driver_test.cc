/*
 * Drives the worksheet writer through its calls in order, Open, Begin, PutCell, End and Close, and
 * checks the finished file, the statuses and the handles left open. The fixture's output file
 * stays unopened, because the writer opens the same path through the shared file layer. Faults are
 * armed on the platform below that layer, so a buffered write fails only once the buffer has to be
 * passed on.
 */
#include "formats/wk1/worksheet_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/wk1/worksheet_fixture.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::HexBytes;
using testing::WriteFault;

// Sets only the width of column 0; the other widths keep the layout's defaults.
SheetLayout OneColumnTwoRows() {
  SheetLayout layout;
  layout.widths[0] = 10;
  layout.rows = 2;
  return layout;
}

// The cell keeps the pointer `text`, so the caller's string must outlive the PutCell call.
SheetCell Label(const char* text, int32_t row) {
  SheetCell cell;
  cell.row = row;
  cell.kind = 5;
  cell.width = 10;
  cell.text = text;
  return cell;
}

class WorksheetDriverTest : public WorksheetTest {
 protected:
  // The writer opens the file itself.
  void SetUp() override {}

  // Fills all but `left` bytes of the writer's buffer with label records of 250 bytes and one
  // of `rest` bytes. Requires: the writer has written nothing yet.
  void FillAllBut(int left) {
    // A label record takes 12 bytes besides its text, so 238 characters make 250. For `left` = 2,
    // `rest` is 2046: eight records of 250 bytes, then one of 46 with 34 characters. The remainder
    // of `rest` by 250 must be at least 12, or the last text's length would be negative.
    const int rest = kBufferedBytes - left;
    const std::string longest(238, 'x');
    for (int i = 0; i < rest / 250; ++i)
      ASSERT_EQ(writer.PutCell(Label(longest.c_str(), i)), ST_OK);
    const std::string last(static_cast<size_t>(rest % 250 - 12), 'x');
    ASSERT_EQ(writer.PutCell(Label(last.c_str(), rest / 250)), ST_OK);
  }

  // Declared before `writer`, whose initialiser uses it: members are initialised in the order of
  // declaration.
  WriterSlot slot;
  SheetWriter& writer = MakeWorksheetWriter(slot, WriterOptions(platform, files));
};

// 8192 x 8 is 65536 cells and passes, while 300 x 219 is 65700 and does not. 256 x 256 is also
// 65536 cells, so only its columns can be refused, and 9000 x 300 breaks all three limits but
// reports the rows.
TEST(WorksheetLimits, AreCheckedRowsFirstThenColumnsThenCells) {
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
    EXPECT_EQ(CheckFormatLimits(kWorksheetLimits, c.rows, c.columns), c.expected);
  }
}

TEST_F(WorksheetDriverTest, WholeWorksheetIsPrologueCellsAndEndRecord) {
  ASSERT_EQ(writer.Open(path.c_str()), ST_OK);
  ASSERT_EQ(writer.Begin(OneColumnTwoRows()), ST_OK);
  ASSERT_EQ(writer.PutCell(Label("abc", 0)), ST_OK);
  ASSERT_EQ(writer.End(), ST_OK);
  ASSERT_EQ(writer.Close(), ST_OK);
  EXPECT_EQ(platform.OpenHandles(), 0);

  const std::string out = testing::ReadFile(path);
  // The prologue takes 901 bytes. The label takes 15, a 4-byte header and the 11 bytes (0b 00) it
  // announces, and the end record is a bare 4-byte header.
  ASSERT_EQ(out.size(), 901u + 15 + 4);
  EXPECT_BYTES(out.substr(901), "0f 00 0b 00 ff 00 00 00 00 27 20 61 62 63 00  01 00 00 00");
  EXPECT_GE(platform.CallCount(Call::kSync), 1);
}

TEST_F(WorksheetDriverTest, OpenTruncatesTheReservedFile) {
  testing::WriteFile(path, "old contents that must go");
  ASSERT_EQ(writer.Open(path.c_str()), ST_OK);
  // Without Begin there is no prologue, so the new file is shorter than the old contents and any
  // leftover would show.
  ASSERT_EQ(writer.End(), ST_OK);
  ASSERT_EQ(writer.Close(), ST_OK);
  EXPECT_BYTES(testing::ReadFile(path), "01 00 00 00");
}

TEST_F(WorksheetDriverTest, OpenWithoutANameCreatesNothing) {
  EXPECT_EQ(writer.Open(nullptr), ST_NO_OUTPUT_NAME);
  EXPECT_EQ(platform.CallCount(Call::kOpen), 0);
  // Close after a refused Open has nothing to flush and reports success.
  EXPECT_EQ(writer.Close(), ST_OK);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(WorksheetDriverTest, OpenThatFailsLeavesNothingOpen) {
  EXPECT_EQ(writer.Open(dir.File("missing/out.wk1").c_str()), ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(writer.Close(), ST_OK);
  // The first failure comes from a missing directory, this one from the platform itself; both give
  // the same status.
  platform.FailAt(Call::kOpen, 1);
  EXPECT_EQ(writer.Open(path.c_str()), ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(platform.OpenHandles(), 0);
  EXPECT_EQ(files.OpenFiles(), 0);
}

TEST_F(WorksheetDriverTest, CloseReportsEveryFailureAndStillCloses) {
  struct Case {
    const char* name;
    Call call;
  };
  const Case cases[] = {{"flush", Call::kWrite}, {"sync", Call::kSync}, {"close", Call::kClose}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(writer.Open(path.c_str()), ST_OK);
    // End leaves its 4 bytes in the buffer, so Close has something to flush and the write fault
    // strikes there.
    ASSERT_EQ(writer.End(), ST_OK);
    platform.FailAt(c.call, 1);
    EXPECT_EQ(writer.Close(), ST_WRITE_ERROR);
    platform.ClearFaults();
    EXPECT_EQ(platform.OpenHandles(), 0);
    EXPECT_EQ(files.OpenFiles(), 0);
  }
  // Nothing open: nothing to lose.
  EXPECT_EQ(writer.Close(), ST_OK);
}

TEST_F(WorksheetDriverTest, FailedWriteStopsEveryEmitterAtOnce) {
  struct Case {
    const char* name;
    StatusCode (*emit)(SheetWriter&);
  };
  const auto number = [](CellKind kind) {
    SheetCell cell = Label("1", 0);
    cell.value.kind = kind;
    cell.value.format = 0x80;
    return cell;
  };
  // Static, so that the lambdas below can use the cells without capturing them; a lambda with a
  // capture would not convert to the plain function pointer in Case.
  static const SheetCell integer = number(CellKind::kInteger);
  static const SheetCell fraction = number(CellKind::kNumber);
  const Case cases[] = {
      {"begin", [](SheetWriter& w) { return w.Begin(OneColumnTwoRows()); }},
      {"integer", [](SheetWriter& w) { return w.PutCell(integer); }},
      {"number", [](SheetWriter& w) { return w.PutCell(fraction); }},
      {"label", [](SheetWriter& w) { return w.PutCell(Label("abc", 0)); }},
      {"end", [](SheetWriter& w) { return w.End(); }},
  };
  for (WriteFault how : {WriteFault::kShort, WriteFault::kError}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " fault " << static_cast<int>(how));
      ASSERT_EQ(writer.Open(path.c_str()), ST_OK);
      // All but two bytes of the buffer: the emitter's first write reaches the platform.
      FillAllBut(2);
      // Counted after the filling, so the difference belongs to the emitter alone.
      const int writesBefore = platform.CallCount(Call::kWrite);
      platform.FailAt(Call::kWrite, 1, true, how);
      EXPECT_EQ(c.emit(writer), ST_WRITE_ERROR);
      // After a failed buffer write, any further write would go straight to the platform again.
      EXPECT_EQ(platform.CallCount(Call::kWrite), writesBefore + 1);
      // The faults are cleared only after Close, which must report the lost data as well.
      EXPECT_EQ(writer.Close(), ST_WRITE_ERROR);
      platform.ClearFaults();
    }
  }
}

}  // namespace
}  // namespace vorelkaw
