/*
 * Checks the table of output formats and the writer of its null format. The first test looks up
 * each row by number and by selector, requires both ways to reach the same row, and then tries
 * keys that must find nothing. The second takes the null writer from Open to Close and uses the
 * fault platform's call counts to show that no file was opened or written.
 */
#include "formats/registry/format_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "support/buffered_file.h"
#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::Call;

TEST(FormatRegistry, EachFormatIsFoundByItsNumberAndItsSelector) {
  struct Case {
    int16_t number;
    char selector;
    const char* name;
    const char* extension;
    int32_t maxRows;
    bool built;
  };
  const Case cases[] = {{1, '1', "wk1", ".wk1", 8192, true},
                        {2, '\0', "null", "", INT32_MAX, true},
                        {3, 'x', "xlsx", ".xlsx", 1048576, VORELKAW_WITH_XLSX != 0},
                        {4, 'c', "csv", ".csv", INT32_MAX, true}};
  ASSERT_EQ(OutputFormats().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputFormatRow* row = FormatNumbered(c.number);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->selector, c.selector);
    EXPECT_EQ(row->name, c.name);
    EXPECT_EQ(row->extension, c.extension);
    EXPECT_EQ(row->limits.maxRows, c.maxRows);
    // A format left out of the build keeps its row and its limits; its findWriter is null.
    EXPECT_EQ(row->findWriter != nullptr, c.built);
    // The null format's selector is '\0', which must find no row, so that format is reached by
    // number alone.
    if (c.selector != '\0') {
      EXPECT_EQ(FormatSelectedBy(c.selector), row);
    }
  }
  for (const int16_t number : {int16_t{0}, int16_t{5}, int16_t{-1}, int16_t{255}})
    EXPECT_EQ(FormatNumbered(number), nullptr) << number;
  for (char selector : {'\0', '2', 'X', 'w'}) EXPECT_EQ(FormatSelectedBy(selector), nullptr);
}

TEST(FormatRegistry, NullWriterAcceptsEverythingAndTouchesNothing) {
  testing::TempDir dir;
  testing::FaultPlatform platform;
  FileLayer files(platform);
  WriterSlot slot;
  SheetWriter& writer = FormatNumbered(2)->findWriter()(slot, WriterOptions(platform, files));
  SheetCell cell;
  cell.text = "42";

  EXPECT_EQ(writer.Open(dir.File("out.wk1").c_str()), ST_OK);
  // A second Open with no Close between, and with a null path, must pass too.
  EXPECT_EQ(writer.Open(nullptr), ST_OK);
  EXPECT_EQ(writer.Begin(SheetLayout{}), ST_OK);
  EXPECT_EQ(writer.PutCell(cell), ST_OK);
  EXPECT_EQ(writer.End(), ST_OK);
  EXPECT_EQ(writer.Close(), ST_OK);

  EXPECT_EQ(platform.CallCount(Call::kOpen), 0);
  EXPECT_EQ(platform.CallCount(Call::kWrite), 0);
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace vorelkaw
