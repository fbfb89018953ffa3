// Where a failed conversion stood: the input offset of the escape sequence or text run being
// read, and the line of the worksheet row being built, in either pass; none for failures that
// have no place in the input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/keep_input.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;
using testing::FaultPlatform;
using testing::TempDir;

// Lines of equal length, so that the line follows from the offset.
constexpr size_t kLineBytes = 14;  // "line NNN" and an HNL of six bytes
std::string EqualLines(int count) {
  DocBuilder document;
  for (int i = 0; i < count; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "line %03d", i);
    document.Text(text).Hnl();
  }
  return document.Build();
}

class InputPositionTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetInputKeeping("1"); }
  void TearDown() override { testing::SetInputKeeping(nullptr); }

  HostResult Convert(const std::string& document, ProgressCallback progress = nullptr,
                     const char* selector = "1") {
    testing::WriteFile(input, document);
    return ConvertForHost(platform, input.c_str(), output.c_str(), selector, progress);
  }

  TempDir dir;
  FaultPlatform platform;
  std::string input = dir.File("document.rdo");
  std::string output = dir.File("sheet.wk1");
};

TEST_F(InputPositionTest, AFailureWhileReadingGivesTheOffsetOfItsItemAndTheLineBeingBuilt) {
  const std::string badEscape = "\x1bXHNL\x1e";  // an ESC that no GS follows
  const std::string badCharacter = DocBuilder().Acs("zz", 0).Build();
  struct Case {
    const char* name;
    std::string before;  // the document up to the item that fails
    std::string failing;
    const char* message;
    int32_t line;
  };
  const Case cases[] = {
      {"escape in the third line",
       DocBuilder().Text("one").Hnl().Text("two").Snl().Text("x").Build(), badEscape,
       "Bad Rovu-dur-Odoz escape sequence", 3},
      {"text run too long", DocBuilder().Text("one").Hnl().Build(),
       DocBuilder().Text(std::string(237, 'x')).Hnl().Build(), "File is too complex", 2},
      // The bytes an ACS skips are input too, though progress does not count them.
      {"after skipped bytes",
       DocBuilder().Text("a").Acs("41", 3).Raw("xyz").Text("b").Hnl().Text("c").Build(), badEscape,
       "Bad Rovu-dur-Odoz escape sequence", 2},
      // The line that one row too many ends; 8192 rows and the spare row fill the worksheet.
      {"one row too many", EqualLines(8191) + DocBuilder().Text("line 8191").Build(),
       DocBuilder().Hnl().Build(), "Too many rows for lotus to handle", 8192},
      // Two lines of running text, a table row, then the second row: in its second cell, and
      // at its start, it is the fourth row either way.
      {"table, second cell of a row",
       DocBuilder()
           .Text("a")
           .Hnl()
           .Text("b")
           .Hnl()
           .TableStart(2)
           .Text("c")
           .Tab()
           .Text("d")
           .Hnl()
           .Text("e")
           .Tab()
           .Build(),
       badCharacter, "Bad hex digit in NTB escape sequence", 4},
      {"table, start of a row",
       DocBuilder()
           .Text("a")
           .Hnl()
           .Text("b")
           .Hnl()
           .TableStart(2)
           .Text("c")
           .Tab()
           .Text("d")
           .Hnl()
           .Build(),
       badCharacter, "Bad hex digit in NTB escape sequence", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostResult result = Convert(c.before + c.failing + DocBuilder().Text("z").Hnl().Build());
    EXPECT_STREQ(result.message, c.message);
    EXPECT_EQ(result.inputOffset, static_cast<int64_t>(c.before.size()));
    EXPECT_EQ(result.line, c.line);
  }
}

// A table row that fails as it ends, or as it opens one row too many, is the row being built,
// not the one after it.
TEST_F(InputPositionTest, ATableFaultAtARowsEndIsPlacedInThatRow) {
  DocBuilder fortyCells;
  fortyCells.Text("a").Hnl().Text("b").Hnl().TableStart(2);
  for (int cell = 0; cell < 40; ++cell) fortyCells.Text("x").Tab();
  const std::string fortyFirst = fortyCells.Text("x").Build();
  const auto tableRowTooMany = [](int lines) {
    return EqualLines(lines) + DocBuilder().TableStart(1).Text("r").Hnl().Text("s").Build();
  };
  struct Case {
    const char* name;
    std::string before;  // the document up to the HNL that fails
    const char* selector;
    const char* message;
    int32_t line;
  };
  const Case cases[] = {
      {"a 41st cell ended by HNL", fortyFirst, "1", "File is too complex", 3},
      // A byte-order mark is no text, but its bytes are input: offsets stay those of the file.
      {"the same after a byte-order mark", "\xEF\xBB\xBF" + fortyFirst, "1;charset=utf-8",
       "File is too complex", 3},
      {"the worksheet's last row and one more in a table", tableRowTooMany(8190), "1",
       "Too many rows for lotus to handle", 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostResult result =
        Convert(c.before + DocBuilder().Hnl().Text("z").Hnl().Build(), nullptr, c.selector);
    EXPECT_STREQ(result.message, c.message);
    EXPECT_EQ(result.inputOffset, static_cast<int64_t>(c.before.size()));
    EXPECT_EQ(result.line, c.line);
  }
}

int16_t StopAtThreeQuarters(int16_t percent) { return percent >= 75 ? 1 : 0; }

TEST_F(InputPositionTest, ACancellationInTheSecondPassIsPlacedInTheInputNotInTheProgress) {
  const std::string document = EqualLines(400);
  ASSERT_EQ(document.size(), 400 * kLineBytes);
  const HostResult result = Convert(document, StopAtThreeQuarters);
  EXPECT_STREQ(result.message, "Conversion terminated by caller");
  // Three quarters of both passes is half way through the input.
  EXPECT_GT(result.inputOffset, static_cast<int64_t>(document.size() * 2 / 5));
  EXPECT_LT(result.inputOffset, static_cast<int64_t>(document.size() * 3 / 5));
  EXPECT_EQ(result.line, result.inputOffset / static_cast<int64_t>(kLineBytes) + 1);
}

TEST_F(InputPositionTest, FailuresOutsideTheInputHaveNoPosition) {
  const HostResult success = Convert(EqualLines(3));
  EXPECT_STREQ(success.message, "Success");
  std::remove(input.c_str());
  const HostResult missing = ConvertForHost(platform, input.c_str(), output.c_str(), "1", nullptr);
  EXPECT_STREQ(missing.message, "Can't find input file");
  // Only the whole table says that its cells are too many for a worksheet.
  DocBuilder wideTable;
  wideTable.TableStart(38);
  for (int row = 0; row < 1800; ++row) {
    for (int column = 0; column < 37; ++column) wideTable.Text("x").Tab();
    wideTable.Text("x").Hnl();
  }
  const HostResult tooManyCells = Convert(wideTable.TableEnd().Build());
  EXPECT_STREQ(tooManyCells.message, "Too many cells for lotus to handle");
  platform.FailAt(Call::kWrite, 1, true);
  const HostResult writeError = Convert(EqualLines(3));
  EXPECT_STREQ(writeError.message, "File write error");
  for (const HostResult& result : {success, missing, tooManyCells, writeError}) {
    SCOPED_TRACE(result.message);
    EXPECT_EQ(result.inputOffset, -1);
    EXPECT_EQ(result.line, 0);
  }
}

}  // namespace
}  // namespace vorelkaw
