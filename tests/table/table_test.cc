/*
 * Checks the table store by building small tables, then walking their linked rows and entries and
 * comparing them with literal expectations. NewTable sets the defaults, AddEntry stores,
 * CountEntry only measures, and ReleaseLastRow and FreeTable give memory back. A FaultPlatform
 * supplies that memory: its count of live blocks shows whether the chunks came back, and an armed
 * fault makes a chosen allocation fail. The fixture uses one-byte chunks, while the chunk-sharing
 * test builds a table of the default chunk size.
 */
#include "table/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fault_platform.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::FaultPlatform;

// Chunks of one byte: every row, entry and text takes a chunk of its own, so each can be made
// the allocation that fails.
constexpr uint32_t kChunkPerPiece = 1;

class TableTest : public ::testing::Test {
 protected:
  TableTest() { NewTable(table); }

  // Each row's texts joined by '|' (null as '~'), after checking that the last row is the
  // table's.
  std::vector<std::string> Rows() const {
    // The separator goes only between entries, so a row without entries gives an empty string,
    // while a row with one null text gives "~".
    std::vector<std::string> rows;
    const TableRow* lastRow = nullptr;
    for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
      std::string line;
      for (const TableEntry* entry = row->firstEntry; entry != nullptr; entry = entry->next) {
        if (entry != row->firstEntry) line += '|';
        line += entry->text != nullptr ? entry->text : "~";
      }
      rows.push_back(line);
      lastRow = row;
    }
    // EXPECT, since ASSERT cannot be used in a function that returns a value; for an empty table
    // both sides are null.
    EXPECT_EQ(table.lastRow, lastRow);
    return rows;
  }

  // Declared ahead of the table, which takes it in its constructor; members are destroyed in
  // reverse order, so the platform outlives the table.
  FaultPlatform platform;
  Table table{platform, kChunkPerPiece};
};

TEST_F(TableTest, NewTableResetsTheSettings) {
  table.columnCount = 3;
  table.rowCount = 2;
  table.widths[39] = 4;
  table.kinds[0] = 1;
  NewTable(table);
  EXPECT_EQ(table.columnCount, 0);
  EXPECT_EQ(table.rowCount, 0);
  for (size_t i = 0; i < kTableColumns; ++i) {
    EXPECT_EQ(table.widths[i], 9);
    EXPECT_EQ(table.kinds[i], 255);
  }
  EXPECT_EQ(table.firstRow, nullptr);
  EXPECT_EQ(table.lastRow, nullptr);
}

TEST_F(TableTest, RowsLetGoOfGiveBackTheirChunksAndKeepWhatTheyMeasured) {
  ASSERT_EQ(AddEntry(table, 0, "head", 0), ST_OK);
  ReleaseLastRow(table);  // the first row stays
  // Baseline of what the kept first row holds; coming back to it after each round shows that a
  // released row leaves no block behind.
  const int firstRowBlocks = platform.LiveBlocks();
  for (int row = 0; row < 100; ++row) {
    ASSERT_EQ(AddEntry(table, 0, "a", 0), ST_OK);
    // Round 50 alone has the seven-letter text and round 70 alone a third column. Both rows are
    // released long before the checks below, which therefore read remembered maxima and not stored
    // rows.
    ASSERT_EQ(AddEntry(table, 1, row == 50 ? "longest" : "b", 0), ST_OK);
    if (row == 70) {
      ASSERT_EQ(AddEntry(table, 2, "c", 0), ST_OK);
    }
    EXPECT_EQ(Rows().size(), 2u);
    ReleaseLastRow(table);
    EXPECT_EQ(platform.LiveBlocks(), firstRowBlocks);
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"head"}));
  ASSERT_EQ(AddEntry(table, 0, "z", 0), ST_OK);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"head", "z"}));
  // One head row, 100 released rows and the final "z" make 102, though only two are still linked.
  EXPECT_EQ(CountRows(table), 102);
  EXPECT_EQ(table.longestTexts[0], 4u);
  EXPECT_EQ(table.longestTexts[1], 7u);
  EXPECT_EQ(table.longestTexts[2], 1u);
  EXPECT_EQ(table.widestLaterRow, 3);
  FreeTable(table);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(CountRows(table), 0);
}

TEST_F(TableTest, ColumnZeroOpensARowAndLaterColumnsAppend) {
  ASSERT_EQ(AddEntry(table, 0, "a", 1), ST_OK);
  ASSERT_EQ(AddEntry(table, 1, "", 0), ST_OK);
  ASSERT_EQ(AddEntry(table, 2, "c", 8), ST_OK);
  ASSERT_EQ(AddEntry(table, 0, {}, 0), ST_OK);
  ASSERT_EQ(AddEntry(table, 0, "e", 0), ST_OK);
  ASSERT_EQ(AddEntry(table, 1, "f", 0), ST_OK);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a|~|c", "~", "e|f"}));
  EXPECT_EQ(CountRows(table), 3);
  EXPECT_EQ(table.firstRow->firstEntry->attributes, 1);
  EXPECT_EQ(table.firstRow->firstEntry->next->next->attributes, 8);
  FreeTable(table);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(table.firstRow, nullptr);
  EXPECT_EQ(table.lastRow, nullptr);
}

TEST_F(TableTest, TextsAreOwnCopiesAndEmptyOnesAllocateNothing) {
  std::string text = "abc";
  ASSERT_EQ(AddEntry(table, 0, text.c_str(), 0), ST_OK);
  text[0] = 'X';
  EXPECT_STREQ(table.firstRow->firstEntry->text, "abc");
  const int blocks = platform.LiveBlocks();
  ASSERT_EQ(AddEntry(table, 1, "", 0), ST_OK);
  EXPECT_EQ(platform.LiveBlocks(), blocks + 1);  // the entry only
}

// A region that is only measured stores its first row; the others, counted, measure the same.
TEST_F(TableTest, CountedRowsMeasureAsStoredOnes) {
  const std::vector<std::vector<std::string>> rows = {
      {"head", "x"}, {"a", "longest", "c"}, {"", "b"}, {"abcdefghijkl"}};
  Table counted{platform};
  NewTable(counted);
  for (const std::vector<std::string>& row : rows) {
    int16_t column = 0;
    for (const std::string& text : row) {
      ASSERT_EQ(AddEntry(table, column, text, 0), ST_OK);
      // Compares addresses, not contents: the loop variable refers into rows, so this holds for
      // the first row only, even if a later one had equal texts.
      if (&row == &rows.front()) {
        ASSERT_EQ(AddEntry(counted, column, text, 0), ST_OK);
      } else {
        CountEntry(counted, column, text.size());
      }
      ++column;
    }
  }
  EXPECT_EQ(CountRows(counted), CountRows(table));
  EXPECT_EQ(counted.longestTexts, table.longestTexts);
  EXPECT_EQ(counted.widestLaterRow, 3);
  EXPECT_EQ(counted.widestLaterRow, table.widestLaterRow);
  EXPECT_EQ(counted.lastRow, counted.firstRow);
  EXPECT_EQ(CountEntries(*counted.firstRow), 2);
  FreeTable(counted);
  FreeTable(table);
}

TEST_F(TableTest, AnEntryWithoutARowOpensOne) {
  ASSERT_EQ(AddEntry(table, 3, "x", 0), ST_OK);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"x"}));
}

TEST_F(TableTest, EachAllocationFailureHasItsStatusAndLeavesATableThatFrees) {
  struct Case {
    int16_t column;
    int failingAllocation;
    StatusCode status;
    std::vector<std::string> rows;
  };
  // For column 0 AddEntry allocates row, entry and text in that order; column 1 needs no row. A
  // piece linked before the failure stays: {0, 2} leaves a row without entries (""), {0, 3} an
  // entry with a null text ("~").
  const Case cases[] = {
      {0, 1, ST_NOMEM_ROW, {"a"}},         {0, 2, ST_NOMEM_ENTRY, {"a", ""}},
      {0, 3, ST_NOMEM_STRING, {"a", "~"}}, {1, 1, ST_NOMEM_ENTRY, {"a"}},
      {1, 2, ST_NOMEM_STRING, {"a|~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "/" + std::to_string(c.failingAllocation));
    ASSERT_EQ(AddEntry(table, 0, "a", 0), ST_OK);
    // Armed after "a" is stored, because FailAt counts from this point: allocation 1 is the first
    // one that "b" asks for.
    platform.FailAt(Call::kGlobalAlloc, c.failingAllocation);
    EXPECT_EQ(AddEntry(table, c.column, "b", 0), c.status);
    platform.ClearFaults();
    EXPECT_EQ(Rows(), c.rows);
    FreeTable(table);
    EXPECT_EQ(platform.LiveBlocks(), 0);
  }
}

TEST(TableChunks, CellsShareAChunkAndTheCellThatNeedsANewOneFailsWithIt) {
  FaultPlatform platform;
  Table table(platform);
  NewTable(table);
  const std::string text(200, 'x');
  // Grants the first chunk and refuses the second, so the loop below ends at the first cell that
  // does not fit.
  platform.FailAt(Call::kGlobalAlloc, 2);
  int cells = 0;
  StatusCode status = ST_OK;
  while ((status = AddEntry(table, static_cast<int16_t>(cells % 2), text.c_str(), 0)) == ST_OK) {
    ++cells;
  }
  platform.ClearFaults();
  EXPECT_GT(cells, 200);  // a chunk of 64 KiB holds them all
  EXPECT_TRUE(status == ST_NOMEM_ROW || status == ST_NOMEM_ENTRY || status == ST_NOMEM_STRING);
  EXPECT_EQ(platform.LiveBlocks(), 1);
  int stored = 0;
  for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
    for (const TableEntry* entry = row->firstEntry; entry != nullptr; entry = entry->next) {
      // The failing cell may have left an entry whose text was refused; the loop above did not
      // count that cell either.
      if (entry->text == nullptr) continue;
      ASSERT_EQ(entry->text, text);
      ++stored;
    }
  }
  EXPECT_EQ(stored, cells);
  FreeTable(table);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  ASSERT_EQ(AddEntry(table, 0, "again", 0), ST_OK);  // a released arena serves again
  EXPECT_STREQ(table.firstRow->firstEntry->text, "again");
  FreeTable(table);
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

// Freeing gives up rows but leaves columnCount, rowCount and widths as set; going back to the
// defaults takes NewTable.
TEST_F(TableTest, FreeTableOfNoRowsKeepsTheSettings) {
  table.columnCount = 4;
  table.rowCount = 2;
  table.widths[1] = 12;
  FreeTable(table);
  EXPECT_EQ(table.firstRow, nullptr);
  EXPECT_EQ(table.columnCount, 4);
  EXPECT_EQ(table.rowCount, 2);
  EXPECT_EQ(table.widths[1], 12);
  EXPECT_EQ(CountRows(table), 0);
}

}  // namespace
}  // namespace vorelkaw
