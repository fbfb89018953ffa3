// What a host's options make of a workbook: its tables, seen in the package's parts (their names
// stand in plain text in the ZIP directory), and its time.
#include <gtest/gtest.h>

#include <string>

#include "testing/doc_builder.h"
#include "testing/host_document.h"
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
#include "testing/workbook_xml.h"
#endif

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
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
    EXPECT_EQ(testing::WorkbookBytesXmlFault(workbook), "");
#endif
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

#if VORELKAW_WITH_XLSX && !defined(_WIN32)  // the parts are read with zlib and expat
// W4WT names the sheet after its output file unless told a name, which is kept well-formed; the
// tables carry their names, ranges and filter buttons only when asked; the core properties the
// time.
TEST_F(WorkbookOutput, TheSheetTablesAndTimeStandInTheirParts) {
  const std::string document = HeadedTable(3, 4);
  struct Case {
    const char* selector;
    const char* sheet;  // in xl/workbook.xml
    const char* table;  // in xl/tables/table1.xml
    bool autofilter;
    const char* created;  // in docProps/core.xml
  };
  const Case cases[] = {
      {"x;time=1700000000", "<sheet name=\"Quarterly report\"", "ref=\"A2:C6\"", false,
       "2023-11-14T22:13:20Z"},
      {"x;sheet=Q3 & <costs>: [draft];time=1;autofilter=1",
       "<sheet name=\"Q3 &amp; &lt;costs&gt;_ _draft_\"", "ref=\"A2:C6\"", true,
       "1970-01-01T00:00:01Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    (void)Convert(document, c.selector);
    EXPECT_EQ(testing::WorkbookXmlFault(output), "");
    EXPECT_NE(testing::WorkbookPart(output, "xl/workbook.xml").find(c.sheet), std::string::npos);
    const std::string table = testing::WorkbookPart(output, "xl/tables/table1.xml");
    EXPECT_NE(table.find("name=\"Table1\""), std::string::npos) << table;
    EXPECT_NE(table.find(c.table), std::string::npos) << table;
    EXPECT_NE(table.find("<tableColumn id=\"1\" name=\"Name 0\"/>"), std::string::npos) << table;
    EXPECT_EQ(table.find("<autoFilter") != std::string::npos, c.autofilter) << table;
    EXPECT_NE(testing::WorkbookPart(output, "docProps/core.xml").find(c.created),
              std::string::npos);
  }
}
#endif

}  // namespace
}  // namespace vorelkaw
