// What a host's options make of a workbook: its tables, seen in the package's parts (their names
// stand in plain text in the ZIP directory), and its time.
#include <gtest/gtest.h>

#include <string>

#include "testing/doc_builder.h"
#include "testing/host_document.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;

// A table region of `rows` rows below a header row of `columns` names.
std::string HeadedTable(int columns, int rows) {
  DocBuilder document;
  document.Text("Sales").Hnl().TableStart(columns);
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (column > 0) document.Tab();
      document.Text(row == 0 ? "Name " + std::to_string(column) : std::to_string(row + column));
    }
    document.Hnl();
  }
  return document.TableEnd().Build();
}

bool HoldsPart(const std::string& workbook, const std::string& part) {
  return workbook.find(part) != std::string::npos;
}

class WorkbookOutput : public ::testing::Test, protected testing::HostDocumentConversion {
 protected:
  WorkbookOutput() : HostDocumentConversion("Quarterly report.xlsx") {}
  void SetUp() override {
    if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "XLSX is not in this build";
  }
};

TEST_F(WorkbookOutput, TablesWithAHeaderRowBecomeWorksheetTablesWhenTheSheetFitsInMemory) {
  struct Case {
    const char* name;
    std::string document;
    const char* selector;
    bool table;
  };
  const Case cases[] = {
      {"a headed table", HeadedTable(3, 4), "x", true},
      {"asked for none", HeadedTable(3, 4), "x;tables=0", false},
      {"no header row",
       DocBuilder()
           .TableStart(2)
           .Text("1")
           .Tab()
           .Text("1")
           .Hnl()
           .Text("2")
           .Tab()
           .Text("3")
           .Hnl()
           .TableEnd()
           .Build(),
       "x", false},
      // 8,001 rows of 33 columns, one spare row: more than 2^18 cells, so streamed.
      {"too large to hold", HeadedTable(33, 8000), "x", false},
      {"just small enough", HeadedTable(32, 8000), "x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string workbook = Convert(c.document, c.selector);
    EXPECT_EQ(HoldsPart(workbook, "xl/tables/table1.xml"), c.table);
  }
}

// The input is written afresh for each conversion, so only the time given keeps the bytes.
TEST_F(WorkbookOutput, TheSameDocumentAndTimeGiveTheSameBytes) {
  const std::string document = HeadedTable(2, 2);
  const char* selector = "x;sheet=Costs: 2024;time=1700000000";
  const std::string first = Convert(document, selector);
  EXPECT_TRUE(testing::BytesEqual(Convert(document, selector), first));
  EXPECT_FALSE(Convert(document, "x;sheet=Costs: 2024;time=1700000001") == first);
}

}  // namespace
}  // namespace vorelkaw
