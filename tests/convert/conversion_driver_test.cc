#include "convert/conversion_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/recording_writer.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::FaultPlatform;
using testing::RecordingWriter;
using testing::TempDir;
using testing::WriterOp;

class ConversionDriverTest : public ::testing::Test {
 protected:
  StatusCode Convert(const DocBuilder& document) {
    const std::string input = document.WriteTo(dir.File("in.rdo"));
    return ConvertWithWriter(state, writer, limits, input.c_str(), "out.wk1");
  }
  // The calls other than putCell, in order.
  std::vector<std::string> Frame() const {
    std::vector<std::string> frame;
    for (const std::string& line : writer.Log()) {
      if (line.rfind("putCell", 0) != 0) frame.push_back(line);
    }
    return frame;
  }
  const testing::WriterCall& Begin() const {
    for (const testing::WriterCall& call : writer.Calls()) {
      if (call.op == WriterOp::kBegin) return call;
    }
    ADD_FAILURE() << "no begin";
    return writer.Calls().front();
  }

  TempDir dir;
  FaultPlatform platform;
  ConversionState state{platform};
  RecordingWriter writer;
  FormatLimits limits;
};

TEST_F(ConversionDriverTest, EmptyDocumentIsOneColumnOfWidthTenAndTwoRows) {
  ASSERT_EQ(Convert(DocBuilder()), ST_OK);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"open \"out.wk1\"", "begin 1x2", "end", "close"}));
  EXPECT_EQ(Begin().widths[0], 10);
  EXPECT_TRUE(writer.Cells().empty());
}

TEST_F(ConversionDriverTest, RunningTextGoesToColumnZeroLineByLine) {
  DocBuilder document;
  for (const char* line : {"one", "two", "three", "four", "five"}) document.Text(line).Hnl();
  ASSERT_EQ(Convert(document), ST_OK);
  EXPECT_EQ(Frame()[1], "begin 1x6");
  EXPECT_EQ(writer.CellLog(), (std::vector<std::string>{
                                  "putCell 0,0 k5 w9 a0 \"one\"", "putCell 0,1 k5 w9 a0 \"two\"",
                                  "putCell 0,2 k5 w9 a0 \"three\"", "putCell 0,3 k5 w9 a0 \"four\"",
                                  "putCell 0,4 k5 w9 a0 \"five\""}));
}

TEST_F(ConversionDriverTest, TableRowsFollowTheLinesBeforeThemAndPrecedeTheLinesAfter) {
  DocBuilder document;
  document.Text("first").Hnl().Text("second").Hnl().TableStart(2);
  document.Text("a").Tab().Text("1234567").Hnl();
  document.Text("b").Tab().Hnl();
  document.Text("c").Tab().Text("3").Hnl().TableEnd();
  document.Text("after").Hnl();
  ASSERT_EQ(Convert(document), ST_OK);
  EXPECT_EQ(Frame()[1], "begin 2x7");
  const testing::WriterCall& begin = Begin();
  EXPECT_EQ(begin.widths[0], 3);  // the longest text of the column, + 2
  EXPECT_EQ(begin.widths[1], 9);  // "1234567" + 2
  EXPECT_EQ(writer.CellLog(), (std::vector<std::string>{
                                  "putCell 0,0 k5 w9 a0 \"first\"",
                                  "putCell 0,1 k5 w9 a0 \"second\"",
                                  "putCell 0,2 k5 w3 a0 \"a\"",
                                  "putCell 1,2 k0 w9 a0 \"1234567\"",
                                  "putCell 0,3 k5 w3 a0 \"b\"",
                                  "putCell 0,4 k5 w3 a0 \"c\"",
                                  "putCell 1,4 k0 w9 a0 \"3\"",
                                  "putCell 0,5 k5 w9 a0 \"after\"",
                              }));
  // Each cell says where it came from and what recognition made of it.
  const std::vector<testing::WriterCall> cells = writer.Cells();
  EXPECT_EQ(cells[0].region, kRunningText);
  EXPECT_EQ(cells[2].region, 1);
  EXPECT_EQ(cells[7].region, kRunningText);
  EXPECT_EQ(cells[2].value.kind, CellKind::kLabel);
  EXPECT_EQ(cells[3].value.kind, CellKind::kNumber);
  EXPECT_EQ(cells[3].value.number, 1234567.0);
  EXPECT_EQ(cells[6].value.kind, CellKind::kInteger);
  EXPECT_EQ(cells[6].value.integer, 3);
}

TEST_F(ConversionDriverTest, TablesMergeWidthsAndTheFirstAlignmentOfEachColumn) {
  DocBuilder document;
  // Tab stops 10 apart, the first tab's kind 1 (centred); a later table gives kind 2 there.
  // An empty column keeps its tab interval as its width.
  document.Ntb({0, 10, 20}, {1, 0}).TableStart(2).Text("x").Tab().Hnl().TableEnd();
  document.Ntb({0, 30}, {2, 0}).TableStart(2).Text("a long first cell").Tab().Text("z").Hnl();
  document.TableEnd();
  ASSERT_EQ(Convert(document), ST_OK);
  const testing::WriterCall& begin = Begin();
  EXPECT_EQ(begin.widths[0], 19);  // the longest text of column 0 in any table, + 2
  EXPECT_EQ(begin.widths[1], 10);  // the first table's tab interval beats the second's "z"
  const std::vector<testing::WriterCall> cells = writer.Cells();
  ASSERT_EQ(cells.size(), 3u);  // the first table's empty cell is not written
  EXPECT_EQ(cells[0].kind, 5);
  EXPECT_EQ(cells[2].column, 1);
  EXPECT_EQ(cells[2].kind, 1);  // the first table's kind stays for the whole document
  EXPECT_EQ(cells[2].width, 10);
}

TEST_F(ConversionDriverTest, ARowLongerThanItsTableDeclaresWidensTheWorksheet) {
  DocBuilder document;
  document.TableStart(2).Text("a").Tab().Text("b").Tab().Text("c").Hnl().TableEnd();
  ASSERT_EQ(Convert(document), ST_OK);
  // The third cell lies inside the worksheet's extent, with a width of its own.
  EXPECT_EQ(Frame()[1], "begin 3x2");
  EXPECT_EQ(Begin().widths[2], 9);
  EXPECT_EQ(writer.CellLog().back(), "putCell 2,0 k0 w9 a0 \"c\"");
}

// What the end of the input leaves unfinished is kept as if it had been finished; an input that
// changes between the passes is refused instead of giving cells outside the measured extent.
TEST_F(ConversionDriverTest, UnfinishedEndsAndInputsChangedBetweenThePasses) {
  struct Case {
    const char* name;
    DocBuilder document;
    std::optional<DocBuilder> secondPass;  // what pass 2 reads, when the input changed
    StatusCode status;
    const char* begin;  // the extent pass 1 measured, as Begin receives it
    std::vector<std::string> cells;
  };
  const std::string longest(236, 'x');
  DocBuilder table = DocBuilder().Text("kept").Hnl().TableStart(2);
  table.Text("a").Tab().Text("b").Hnl().Text("c").Tab().Text("d");
  const std::vector<Case> cases = {
      {"text after the last line end",
       DocBuilder().Text("first").Hnl().Text("second"),
       {},
       ST_OK,
       "begin 1x3",
       {"putCell 0,0 k5 w9 a0 \"first\"", "putCell 0,1 k5 w9 a0 \"second\""}},
      {"a plain text file",
       DocBuilder().Raw("just text"),
       {},
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"just text\""}},
      {"236 characters after the last line end",
       DocBuilder().Text(longest),
       {},
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"" + longest + "\""}},
      {"237 characters after the last line end",
       DocBuilder().Text(longest + "x"),
       {},
       ST_TOO_COMPLEX,
       "",
       {}},
      {"an indent alone at the end",
       DocBuilder().Stm(3).Text("a").Snl(),
       {},
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"a\""}},
      {"an escape sequence cut off at the end",
       DocBuilder().Text("kept").Raw("\x1b\x1dHN"),
       {},
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"kept\""}},
      {"ending right after a line end",
       DocBuilder().Text("a").Hnl(),
       {},
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"a\""}},
      {"a table left open, its last cell unfinished",
       table,
       {},
       ST_OK,
       "begin 2x4",
       {"putCell 0,0 k5 w9 a0 \"kept\"", "putCell 0,1 k5 w3 a0 \"a\"", "putCell 1,1 k0 w3 a0 \"b\"",
        "putCell 0,2 k5 w3 a0 \"c\"", "putCell 1,2 k0 w3 a0 \"d\""}},
      {"a table left open right after its start",
       DocBuilder().TableStart(3),
       {},
       ST_OK,
       "begin 3x2",
       {}},
      {"ending right after endtable",
       DocBuilder().TableStart(2).Text("a").Tab().Text("b").Hnl().TableEnd(),
       {},
       ST_OK,
       "begin 2x2",
       {"putCell 0,0 k5 w3 a0 \"a\"", "putCell 1,0 k0 w3 a0 \"b\""}},
      {"grown by a line",
       DocBuilder().Text("a").Hnl(),
       DocBuilder().Text("a").Hnl().Text("b").Hnl(),
       ST_READ_ERROR,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"a\""}},
      {"grown by empty lines",
       DocBuilder().Text("a").Hnl(),
       DocBuilder().Text("a").Hnl().Hnl().Hnl(),
       ST_READ_ERROR,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"a\""}},
      {"cut short",
       DocBuilder().Text("a").Hnl().Text("b").Hnl(),
       DocBuilder().Text("a").Hnl(),
       ST_READ_ERROR,
       "begin 1x3",
       {"putCell 0,0 k5 w9 a0 \"a\""}},
      {"a table row grown wider",
       DocBuilder().TableStart(1).Text("a").Hnl().TableEnd(),
       DocBuilder().TableStart(1).Text("a").Tab().Text("b").Hnl().TableEnd(),
       ST_READ_ERROR,
       "begin 1x2",
       {"putCell 0,0 k5 w3 a0 \"a\""}},
      {"a table grown by a row",
       DocBuilder().TableStart(1).Text("a").Hnl().TableEnd(),
       DocBuilder().TableStart(1).Text("a").Hnl().Text("b").Hnl().TableEnd(),
       ST_READ_ERROR,
       "begin 1x2",
       {"putCell 0,0 k5 w3 a0 \"a\""}},
      {"the same extent with other texts",
       DocBuilder().Text("a").Hnl(),
       DocBuilder().Text("z").Hnl(),
       ST_OK,
       "begin 1x2",
       {"putCell 0,0 k5 w9 a0 \"z\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writer.Clear();
    const std::string input = dir.File("in.rdo");
    if (c.secondPass) {
      // The input is rewritten in place, as an editor saving over it would.
      writer.BeforeOpen([&c, &input] { (void)c.secondPass->WriteTo(input); });
    }
    ConversionState fresh(platform);
    c.document.WriteTo(input);
#ifdef _WIN32
    // Windows opens the input shared with readers only: nobody can save over it meanwhile, and
    // pass 2 reads what pass 1 read.
    if (c.secondPass) {
      EXPECT_EQ(ConvertWithWriter(fresh, writer, limits, input.c_str(), "out.wk1"), ST_OK);
      EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(input), c.document.Build()));
      continue;
    }
#endif
    ASSERT_EQ(ConvertWithWriter(fresh, writer, limits, input.c_str(), "out.wk1"), c.status);
    if (c.begin[0] != '\0') {
      EXPECT_EQ(Frame().at(1), c.begin);
    }
    EXPECT_EQ(writer.CellLog(), c.cells);
    EXPECT_EQ(fresh.files.OpenFiles(), 0);
    EXPECT_EQ(fresh.reader.currentTable.firstRow, nullptr);
  }
}

TEST_F(ConversionDriverTest, RowLimitIsCheckedBeforeAnyOutputExists) {
  struct Case {
    int lines;
    StatusCode status;
  };
  const Case cases[] = {{8191, ST_OK}, {8192, ST_TOO_MANY_ROWS}, {40000, ST_TOO_MANY_ROWS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ConversionState fresh(platform);
    DocBuilder document;
    for (int line = 0; line < c.lines; ++line) document.Hnl();
    const std::string input = document.WriteTo(dir.File("in.rdo"));
    const std::string output = dir.File("out.wk1");
    EXPECT_EQ(ConvertDocument(fresh, input.c_str(), 1, output.c_str()), c.status);
    EXPECT_EQ(testing::FileExists(output), c.status == ST_OK);
    EXPECT_EQ(fresh.files.OpenFiles(), 0);
    std::remove(output.c_str());
  }
}

// The row limit is the format's, asked as the rows are counted: lines and the rows of the table
// being read alike. What follows the first row too many is not read, so a later fault of
// another kind is not the one reported.
TEST_F(ConversionDriverTest, PassOneStopsAtTheFirstRowTheFormatRefuses) {
  DocBuilder document;
  document.Text("a").Hnl().Text("b").Hnl().TableStart(2);
  for (int row = 0; row < 5; ++row) document.Text("x").Tab().Text("y").Hnl();
  document.TableEnd().Raw(
      "\x1b"
      "bad escape\x1e");
  // Two lines and two table rows, with the spare row after them, are one row too many.
  limits.maxRows = 4;
  EXPECT_EQ(Convert(document), ST_TOO_MANY_ROWS);
  EXPECT_TRUE(writer.Calls().empty());
  EXPECT_EQ(state.reader.currentTable.firstRow, nullptr);
  EXPECT_EQ(state.files.OpenFiles(), 0);

  limits = FormatLimits{};
  ConversionState fresh(platform);
  const std::string input = document.WriteTo(dir.File("in.rdo"));
  EXPECT_EQ(ConvertWithWriter(fresh, writer, limits, input.c_str(), "out.wk1"), ST_BAD_ESCAPE);
}

// A table far longer than a worksheet holds takes no more memory than one of as many rows as the
// worksheet holds: pass 1 drops it at the first row too many instead of storing it whole.
TEST_F(ConversionDriverTest, ATableTooLongForTheWorksheetIsDroppedAtTheFirstRowTooMany) {
  const auto peakBytes = [this](int rows, StatusCode expected) {
    DocBuilder document;
    document.TableStart(38);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 37; ++column) document.Text("x").Tab();
      document.Text("x").Hnl();
    }
    const std::string input = document.WriteTo(dir.File("in.rdo"));
    const std::string output = dir.File("out.wk1");
    platform.ResetPeakBytes();
    ConversionState fresh(platform);
    EXPECT_EQ(ConvertDocument(fresh, input.c_str(), 1, output.c_str()), expected);
    std::remove(output.c_str());
    return platform.PeakBytes();
  };
  // 8191 rows and the spare row are the most rows the worksheet holds; at 38 columns they are
  // too many cells, which only the whole document's measure shows.
  const uint64_t mostRows = peakBytes(8191, ST_TOO_MANY_CELLS);
  const uint64_t farTooLong = peakBytes(20000, ST_TOO_MANY_ROWS);
  EXPECT_LE(farTooLong, mostRows + 64 * 1024);  // one arena block of slack
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

// A million rows of 38 cells (266 MB, served without a disk) would take gigabytes if the table
// were stored whole before its size is checked; pass 1 refuses it at the first row too many,
// having read only what the worksheet could hold.
TEST_F(ConversionDriverTest, AMillionRowTableIsRefusedWithinTheMemoryOfTheLargestWorksheet) {
  const std::string start = DocBuilder().TableStart(38).Build();
  DocBuilder rowBuilder;
  for (int column = 0; column < 37; ++column) rowBuilder.Text("x").Tab();
  const std::string row = rowBuilder.Text("x").Hnl().Build();
  constexpr int64_t kRows = 1000000;
  const std::string input = dir.File("million.rdo");
  const auto rowSize = static_cast<int64_t>(row.size());
  const auto startSize = static_cast<int64_t>(start.size());
  platform.ServeVirtualDocument(
      input, startSize + kRows * rowSize, [&](int64_t offset, char* destination, int count) {
        for (int at = 0; at < count; ++at, ++offset) {
          destination[at] = offset < startSize
                                ? start[static_cast<size_t>(offset)]
                                : row[static_cast<size_t>((offset - startSize) % rowSize)];
        }
      });
  platform.ResetPeakBytes();
  {
    ConversionState fresh(platform);
    EXPECT_EQ(ConvertDocument(fresh, input.c_str(), 1, dir.File("out.wk1").c_str()),
              ST_TOO_MANY_ROWS);
  }
  // 8192 rows of 38 cells in the table's arena, and the conversion's few fixed blocks.
  EXPECT_LT(platform.PeakBytes(), 16u * 1024 * 1024);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST_F(ConversionDriverTest, FailuresCloseWhatIsOpenAndComeBackUnchanged) {
  struct Case {
    WriterOp op;
    int n;
    int closes;  // close is called after a failure once open has succeeded
  };
  const Case cases[] = {{WriterOp::kOpen, 1, 0},    {WriterOp::kBegin, 1, 1},
                        {WriterOp::kPutCell, 1, 1}, {WriterOp::kPutCell, 3, 1},
                        {WriterOp::kEnd, 1, 1},     {WriterOp::kClose, 1, 1}};
  DocBuilder document;
  document.Text("line").Hnl().TableStart(2).Text("a").Tab().Text("b").Hnl().TableEnd();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op) * 10 + c.n);
    writer.Clear();
    writer.FailAt(c.op, c.n, ST_WRITE_ERROR);
    ConversionState fresh(platform);
    const std::string input = document.WriteTo(dir.File("in.rdo"));
    EXPECT_EQ(ConvertWithWriter(fresh, writer, limits, input.c_str(), "out.wk1"), ST_WRITE_ERROR);
    EXPECT_EQ(writer.Count(WriterOp::kClose), c.closes);
    EXPECT_EQ(fresh.files.OpenFiles(), 0);
    EXPECT_EQ(fresh.reader.currentTable.firstRow, nullptr);
  }
}

TEST_F(ConversionDriverTest, FailedReturnToTheStartAfterTakingTheSizeIsAReadError) {
  platform.FailAt(testing::Call::kSeek, 2);
  EXPECT_EQ(Convert(DocBuilder().Text("x").Hnl()), ST_READ_ERROR);
  EXPECT_EQ(writer.Count(WriterOp::kOpen), 0);
  EXPECT_EQ(state.files.OpenFiles(), 0);
}

TEST_F(ConversionDriverTest, MissingInputAndNullName) {
  EXPECT_EQ(ConvertWithWriter(state, writer, limits, dir.File("missing").c_str(), "out.wk1"),
            ST_CANT_FIND_INPUT);
  EXPECT_EQ(ConvertWithWriter(state, writer, limits, nullptr, "out.wk1"), ST_NO_INPUT_NAME);
  EXPECT_TRUE(writer.Calls().empty());
}

int16_t stopAt = -1;
std::vector<int16_t> reported;
int StopAtPercent(void* /*user*/, int percent) {
  reported.push_back(static_cast<int16_t>(percent));
  return percent == stopAt ? 1 : 0;
}

TEST_F(ConversionDriverTest, HostStopsAtAStepOrAtTheEnd) {
  DocBuilder document;
  for (int line = 0; line < 200; ++line) document.Text("some text").Hnl();
  state.reader.progress.progressCallback = StopAtPercent;
  stopAt = 30;
  reported.clear();
  EXPECT_EQ(Convert(document), ST_CANCELLED);
  EXPECT_EQ(reported.back(), 30);
  EXPECT_EQ(state.files.OpenFiles(), 0);

  ConversionState fresh(platform);
  fresh.reader.progress.progressCallback = StopAtPercent;
  stopAt = 100;
  reported.clear();
  writer.Clear();
  const std::string input = document.WriteTo(dir.File("in.rdo"));
  EXPECT_EQ(ConvertWithWriter(fresh, writer, limits, input.c_str(), "out.wk1"), ST_CANCELLED);
  EXPECT_EQ(writer.Count(WriterOp::kClose), 1);  // the worksheet was complete
  EXPECT_EQ(reported.front(), 0);
  for (size_t i = 1; i + 1 < reported.size(); ++i) EXPECT_LT(reported[i - 1], reported[i]);
  EXPECT_EQ(reported.back(), 100);
}

TEST_F(ConversionDriverTest, LargeTextThresholdComesFromPassOne) {
  // Mostly 12-point text: lines of 12-point text count as large only above 12 points.
  DocBuilder document;
  document.Cps(12).Text("twelve points").Hnl().Cps(14).Text("fourteen").Hnl();
  ASSERT_EQ(Convert(document), ST_OK);
  EXPECT_EQ(state.reader.largeSizeThreshold, 12);
  EXPECT_EQ(writer.Cells()[0].attributes, 0);
  EXPECT_EQ(writer.Cells()[1].attributes, 8);
}

}  // namespace
}  // namespace vorelkaw
