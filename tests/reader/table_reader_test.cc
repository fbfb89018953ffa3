#include "reader/table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;
using Strings = std::vector<std::string>;

class TableReaderTest : public testing::ReaderTest {
 protected:
  // Reads `doc` as the inside of a table region into a fresh table.
  StatusCode Read(const DocBuilder& doc) {
    // The order matters: NewTable on a table that still has rows would lose track of their memory.
    FreeTable(table());
    NewTable(table());
    return ReadRegion(doc);
  }
};

TEST_F(TableReaderTest, CellsEndAtTabsAndRowsAtLineEnds) {
  struct Case {
    const char* name;
    DocBuilder doc;
    Strings rows;
  };
  // Only a closed cell counts: at the end of the region an open one is dropped, though the closed
  // cells before it still form a row. NTB ends the current row in the same way. In the last case
  // the character with hex code 41, an A, replaces the one character that follows the code, so
  // "-b" becomes "Ab".
  const std::vector<Case> cases = {
      {"two by two",
       DocBuilder().Text("a").Tab().Text("b").Hnl().Text("c").Tab().Text("d").Hnl(),
       {"a|b", "c|d"}},
      {"empty last cell", DocBuilder().Text("a").Tab().Hnl(), {"a|~"}},
      {"line end right away", DocBuilder().Hnl(), {"~"}},
      {"DTB and AFR end cells",
       DocBuilder().Text("a").Dtb().Text("b").Afr().Text("c").Hnl(),
       {"a|b|c"}},
      {"SNL and SHL do not end a cell",
       DocBuilder().Text("a").Snl().Text("b").Shl().Text("c").Hnl(),
       {"abc"}},
      {"running-text codes do nothing",
       DocBuilder().Stm(5).Hf1().Text("x").Hfx(5).Cmt("table 1 1 3 9").Cmt("ENDTABLE").Hnl(),
       {"x"}},
      {"unfinished last row is kept without its open cell",
       DocBuilder().Text("a").Tab().Text("b").Hnl().Text("c").Tab().Text("d"),
       {"a|b", "c"}},
      {"NTB starts a new row",
       DocBuilder().Text("a").Tab().Ntb({0, 4}).Text("b").Hnl(),
       {"a", "b"}},
      {"NTB drops the open cell",
       DocBuilder().Text("a").Hnl().Text("x").Ntb({}).Text("b").Hnl(),
       {"a", "b"}},
      {"special characters", DocBuilder().Acs("41", 1).Text("-b").Tab().Hnl(), {"Ab|~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TableEnd appends to the document it is called on, and the case is const, so a copy takes the
    // ending.
    DocBuilder doc = c.doc;
    ASSERT_EQ(Read(doc.TableEnd()), ST_OK);
    EXPECT_EQ(Rows(), c.rows);
    // Every row the table holds is written, so every one must be counted.
    EXPECT_EQ(table().rowCount, static_cast<int16_t>(c.rows.size()));
  }
}

// Rows of one, two and three cells, then one whose text after its last cell end is dropped.
DocBuilder FourRowsTheLastUnfinished() {
  return DocBuilder()
      .Text("name")
      .Tab()
      .Text("n")
      .Hnl()
      .Text("a")
      .Tab()
      .Text("longest")
      .Tab()
      .Text("x")
      .Hnl()
      .Text("b")
      .Hnl()
      .Text("c")
      .Tab()
      .Text("dropped")
      .TableEnd();
}

TEST_F(TableReaderTest, EachRowIsHandedOnAsItCompletesAndOnlyTheFirstStaysHeld) {
  sink.Clear();
  ASSERT_EQ(Read(FourRowsTheLastUnfinished()), ST_OK);
  EXPECT_EQ(sink.HandedRows(), (Strings{"name|n", "a|longest|x", "b", "c"}));
  EXPECT_EQ(Rows(), (Strings{"name|n", "c"}));
  EXPECT_EQ(table().rowCount, 4);
  // What the rows let go of measured stays with the table.
  EXPECT_EQ(table().longestTexts[1], 7u);
  EXPECT_EQ(table().widestLaterRow, 3);

  // A row the sink refuses ends the reading with its status, and no line is noted: the input
  // is not at fault.
  sink.Clear();
  sink.FailAt(testing::SinkOp::kPutRow, 2, ST_WRITE_ERROR);
  state.reading.failedLine = 0;
  EXPECT_EQ(Read(DocBuilder().Text("a").Hnl().Text("b").Hnl().Text("c").Hnl().TableEnd()),
            ST_WRITE_ERROR);
  EXPECT_EQ(state.reading.failedLine, 0);
  EXPECT_EQ(sink.HandedRows(), (Strings{"a", "b"}));
}

// A sink that takes the later rows cell by cell gets the first row whole and every cell after
// it as it ends, the unfinished last row's ended cells among them; the table stores the first
// row only, and counts the others. A refused cell ends the reading as a refused row does.
TEST_F(TableReaderTest, LaterRowsCanBeHandedOnCellByCell) {
  sink.Clear();
  sink.TakeLaterRows(LaterRows::kCellByCell);
  const DocBuilder doc = FourRowsTheLastUnfinished();
  ASSERT_EQ(Read(doc), ST_OK);
  EXPECT_EQ(sink.HandedRows(), (Strings{"name|n"}));
  EXPECT_EQ(sink.Log(), (Strings{"openRow 1", "cell 1 0 \"a\"", "openRow 2", "cell 1 1 \"longest\"",
                                 "cell 1 2 \"x\"", "cell 2 0 \"b\"", "openRow 3", "cell 3 0 \"c\"",
                                 "openRow 4"}));
  EXPECT_EQ(Rows(), (Strings{"name|n"}));
  EXPECT_EQ(table().rowCount, 4);
  EXPECT_EQ(table().longestTexts[1], 7u);
  EXPECT_EQ(table().widestLaterRow, 3);

  sink.Clear();
  sink.FailAt(testing::SinkOp::kPutCell, 2, ST_WRITE_ERROR);
  state.reading.failedLine = 0;
  EXPECT_EQ(Read(doc), ST_WRITE_ERROR);
  EXPECT_EQ(state.reading.failedLine, 0);
  EXPECT_EQ(sink.Count(testing::SinkOp::kPutCell), 2);
}

TEST_F(TableReaderTest, NtbInsideTheRegionSetsTheTabs) {
  // The stops 2 and 9 give a width of 7. The NTB comes right after a line end, when no cell is
  // stored, and adds no empty row.
  ASSERT_EQ(Read(DocBuilder().Text("a").Hnl().Ntb({2, 9}, {0, 2}).Text("b").Hnl().TableEnd()),
            ST_OK);
  EXPECT_EQ(table().widths[0], 7);
  EXPECT_EQ(table().kinds[1], 2);
  EXPECT_EQ(table().rowCount, 2);
}

TEST_F(TableReaderTest, AttributesArePerCellAndFlagsCarryOver) {
  state.largeSizeThreshold = 11;
  // EBT comes after "still" has been read, so that cell stays bold. In "plain" three of five
  // letters are italic, which gives 2. Italic then runs on into the next row, where "big" adds 8
  // for its size and makes 10, while the empty cell has 0.
  ASSERT_EQ(Read(DocBuilder()
                     .Bbt()
                     .Text("bold")
                     .Tab()
                     .Text("still")
                     .Ebt()
                     .Tab()
                     .Text("pl")
                     .Ito()
                     .Text("ain")
                     .Hnl()
                     .Cps(14)
                     .Text("big")
                     .Itf()
                     .Tab()
                     .Hnl()
                     .TableEnd()),
            ST_OK);
  EXPECT_EQ(RowAttributes(), (Strings{"1|1|2", "10|0"}));
}

// Without a single closed cell there is no row at all, unlike an unfinished row that already has
// one.
TEST_F(TableReaderTest, RowCountIsZeroForAnEmptyRegion) {
  ASSERT_EQ(Read(DocBuilder().Text("dropped").TableEnd()), ST_OK);
  EXPECT_EQ(table().rowCount, 0);
  EXPECT_EQ(table().firstRow, nullptr);
}

TEST_F(TableReaderTest, EndsOfInputAndLimits) {
  // Capitals do not close the region; the end of the input does.
  EXPECT_EQ(Read(DocBuilder().Text("a").Hnl().Cmt("ENDTABLE")), ST_OK);
  EXPECT_EQ(table().rowCount, 1);

  DocBuilder forty;
  for (int i = 0; i < 39; ++i) forty.Text("c").Tab();
  // Copied before the calls below add to the first document. Both start with 39 closed cells;
  // "last" makes forty in one, and one cell more makes 41 in the other.
  DocBuilder fortyOne = forty;
  EXPECT_EQ(Read(forty.Text("last").Hnl().TableEnd()), ST_OK);
  EXPECT_EQ(Read(fortyOne.Text("c").Tab().Text("last").Hnl().TableEnd()), ST_TOO_COMPLEX);
  EXPECT_EQ(Rows().size(), 1u);  // the forty stored cells stay for the caller to free

  EXPECT_EQ(Read(DocBuilder().Text(std::string(236, 'a')).Hnl().TableEnd()), ST_OK);
  // SNL does not end the cell, so both runs count together: 200 + 37 = 237, one more than fits.
  EXPECT_EQ(Read(DocBuilder().Text(std::string(200, 'a')).Snl().Text(std::string(37, 'b')).Hnl()),
            ST_TOO_COMPLEX);
}

TEST_F(TableReaderTest, ATableTakesOneChunkAndItsFailureLeavesATableThatFreesCleanly) {
  const DocBuilder doc = DocBuilder().Text("a").Tab().Text("b").Hnl().Text("c").Hnl().TableEnd();
  Open(doc);
  // Counted after opening, so that the difference comes from the table alone.
  const int blocks = platform.LiveBlocks();
  platform.FailAt(Call::kGlobalAlloc, 1);
  EXPECT_EQ(ReadTable(state, input, table(), sink), ST_NOMEM_ROW);
  platform.ClearFaults();
  // Freeing must also work on a table whose first allocation failed, and bring the count back to
  // where it was.
  FreeTable(table());
  EXPECT_EQ(platform.LiveBlocks(), blocks);

  NewTable(table());
  Open(doc);
  ASSERT_EQ(ReadTable(state, input, table(), sink), ST_OK);
  // Three cells in two rows have cost a single block, which FreeTable gives back below.
  EXPECT_EQ(platform.LiveBlocks(), blocks + 1);
  EXPECT_EQ(Rows().size(), 2u);
  FreeTable(table());
  EXPECT_EQ(platform.LiveBlocks(), blocks);
}

}  // namespace
}  // namespace vorelkaw
