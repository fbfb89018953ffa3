/*
 * Checks how comment escapes mark the start and end of a table. ClassifyComment looks at the first
 * word and collects up to four numbers, IsTableEnd answers the end question alone, and
 * StartTableIfOpened applies a start to a Table that NewTable has prepared, taking the fourth
 * number as the column count. The cases pin down loose input as well, since the numbers are free
 * text.
 */
#include "reader/comments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::ParsedEscape;

TEST(Comments, ClassifyByTheFirstWordAndTakeTheFourthNumber) {
  struct Case {
    std::vector<std::string> params;
    CommentClass kind;
    int16_t columns;  // for a table start
  };
  // Numbers may follow the word inside the first parameter or come as parameters of their own;
  // when there are further parameters, those count and the rest of the first is ignored, so "table
  // 9 9 9 9" with 1, 1, 3, 6 gives 6. Fewer than four numbers give 0 columns. Values are kept in
  // 16 bits: 65538 - 65536 = 2.
  const Case cases[] = {
      {{"table 1 1 3 4"}, CommentClass::kTableStart, 4},
      {{"   table 1 1 3 4"}, CommentClass::kTableStart, 4},
      {{"table 1 1 3 4 9"}, CommentClass::kTableStart, 4},
      {{"table 1  1 3"}, CommentClass::kTableStart, 3},  // two blanks make an empty token
      {{"table 1 1 3"}, CommentClass::kTableStart, 0},
      {{"table"}, CommentClass::kTableStart, 0},
      {{"table "}, CommentClass::kTableStart, 0},
      {{"tables 1 1 3 4"}, CommentClass::kTableStart, 3},  // the word is longer than "table"
      {{"table 1 1 3 12abc"}, CommentClass::kTableStart, 12},
      {{"table 1 1 3 -2"}, CommentClass::kTableStart, -2},
      {{"table 1 1 3 65538"}, CommentClass::kTableStart, 2},
      {{"table", "1", "1", "3", "7"}, CommentClass::kTableStart, 7},
      {{"table 9 9 9 9", "1", "1", "3", "6"}, CommentClass::kTableStart, 6},
      {{"table", "5"}, CommentClass::kTableStart, 0},
      {{"table", "1", "1", "3", "5", "8"}, CommentClass::kTableStart, 5},
      {{"endtable"}, CommentClass::kTableEnd, 0},
      {{"  endtable now"}, CommentClass::kTableEnd, 0},
      {{"ENDTABLE"}, CommentClass::kOther, 0},
      {{"Table 1 1 3 4"}, CommentClass::kOther, 0},
      {{"tabl"}, CommentClass::kOther, 0},
      {{"a table 1 1 3 4"}, CommentClass::kOther, 0},
      {{}, CommentClass::kOther, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.empty() ? "(none)" : c.params[0]);
    // CMT and XMT must be treated alike.
    for (const char* code : {"CMT", "XMT"}) {
      ParsedEscape parsed(DocBuilder().Code(code, c.params));
      ASSERT_EQ(parsed.status, ST_OK);
      TableStartNumbers numbers;
      EXPECT_EQ(ClassifyComment(parsed.escape, numbers), c.kind);
      EXPECT_EQ(IsTableEnd(parsed.escape), c.kind == CommentClass::kTableEnd);

      testing::FaultPlatform platform;
      Table table(platform);
      NewTable(table);
      bool isStart = false;
      ASSERT_EQ(StartTableIfOpened(table, parsed.escape, isStart), ST_OK);
      EXPECT_EQ(isStart, c.kind == CommentClass::kTableStart);
      // For comments that start no table the expected 0 is the count NewTable left, so this also
      // shows the table was not touched.
      EXPECT_EQ(table.columnCount, c.columns);
    }
  }
}

TEST(Comments, TableStartReadsNoMoreThanFourNumbers) {
  ParsedEscape parsed(DocBuilder().Cmt("table 1 2 3 4 5 6"));
  TableStartNumbers numbers;
  ASSERT_EQ(ClassifyComment(parsed.escape, numbers), CommentClass::kTableStart);
  // The fifth and sixth numbers are dropped, which keeps the values within their array of four.
  EXPECT_EQ(numbers.count, 4);
  EXPECT_EQ(numbers.values, (std::array<int16_t, 4>{1, 2, 3, 4}));
}

TEST(Comments, MoreColumnsThanTheArraysHoldAreTooComplex) {
  for (int columns : {38, 39, 40, 1000}) {
    SCOPED_TRACE(columns);
    ParsedEscape parsed(DocBuilder().TableStart(columns));
    testing::FaultPlatform platform;
    Table table(platform);
    NewTable(table);
    bool isStart = false;
    // The limit itself is still accepted. The expectation follows kMaxTableColumns, while the
    // tried values stay fixed and need to keep lying on both sides of it.
    EXPECT_EQ(StartTableIfOpened(table, parsed.escape, isStart),
              columns <= kMaxTableColumns ? ST_OK : ST_TOO_COMPLEX);
  }
}

}  // namespace
}  // namespace vorelkaw
