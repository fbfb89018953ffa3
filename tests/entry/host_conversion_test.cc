#include "entry/host_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "formats/wk1/worksheet_driver.h"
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

constexpr char kOldOutput[] = "the old worksheet";

// GoogleTest builds a new fixture for each test, so directory, fault counts and open handles start
// afresh. The input-keeping setting lives outside the fixture, which is why it is unset both
// before and after each test.
class HostConversionTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetInputKeeping(nullptr); }
  void TearDown() override { testing::SetInputKeeping(nullptr); }

  // Writes the input anew on each call, because a conversion removes it unless keeping is set.
  // Tests can therefore call this repeatedly in a loop.
  HostResult Convert(const DocBuilder& document, const char* selector = "1",
                     ProgressCallback progress = nullptr) {
    document.WriteTo(input);
    return ConvertForHost(platform, input.c_str(), output.c_str(), selector, progress);
  }

  // The worksheet a conversion should write: the prologue for these measurements, then the
  // cells given as hex, then the end record.
  std::string Worksheet(int16_t columns, int16_t rows, std::vector<int16_t> widths,
                        const std::string& header, const std::string& cellsHex) {
    // A platform of its own keeps the writer's calls out of the counts and planned faults of the
    // member `platform`.
    FaultPlatform scratch;
    FileLayer files(scratch);
    SheetLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    // The writer's layout has a width for each of kMeasuredColumns columns. Callers list only the
    // leading ones, and the resize fills the rest with zero: {5, 7} means 5, 7, 0, 0 and so on.
    widths.resize(kMeasuredColumns);
    std::copy(widths.begin(), widths.end(), layout.widths.begin());
    layout.header = header;
    const std::string path = dir.File("expected.wk1");
    WriterSlot slot;
    SheetWriter& writer = MakeWorksheetWriter(slot, WriterOptions(scratch, files));
    // Closing straight after Begin leaves a file holding the prologue alone; the cells and the end
    // record are appended below as bytes.
    EXPECT_EQ(writer.Open(path.c_str()), ST_OK);
    EXPECT_EQ(writer.Begin(layout), ST_OK);
    EXPECT_EQ(writer.Close(), ST_OK);
    std::string expected = testing::ReadFile(path);
    // Must go before the caller lists the directory, or ExpectOnly would find this file beside the
    // conversion's own.
    std::remove(path.c_str());
    return expected + testing::HexBytes(cellsHex) + testing::HexBytes("01 00 00 00");
  }

  // No file of the conversion is left but those named.
  void ExpectOnly(const std::vector<std::string>& names) { EXPECT_EQ(dir.Entries(), names); }

  // Declared before `input` and `output`, whose initializers call dir.File; members are
  // initialized in declaration order.
  TempDir dir;
  FaultPlatform platform;
  std::string input = dir.File("document.rdo");
  std::string output = dir.File("sheet.wk1");
};

TEST_F(HostConversionTest, EmptyDocumentIsTheBarePrologue) {
  const HostResult result = Convert(DocBuilder());
  EXPECT_EQ(result.returnCode, 0);
  EXPECT_STREQ(result.message, "Success");
  const std::string sheet = testing::ReadFile(output);
  // The 4 bytes of the end record are included, so the prologue without a header takes 901.
  EXPECT_EQ(sheet.size(), 905u);
  EXPECT_TRUE(testing::BytesEqual(sheet, Worksheet(1, 2, {10}, "", "")));
  ExpectOnly({"sheet.wk1"});  // the input is gone without W4WSAV
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST_F(HostConversionTest, RunningTextBecomesLabelsAndNumbersWithTheHeader) {
  // "Page" goes into the header and takes no row: the cells fill rows 0 to 2. In the label record,
  // length 0D is 13: format 1, column 2, row 2, "'" and a space 2, "Hello" 5, final zero 1. 12.5%
  // is stored as the double 0.125.
  DocBuilder document;
  document.Text("Hello").Hnl().Text("42").Hnl().Hf1().Text("Page").Hfx(5).Text("12.5%").Hnl();
  ASSERT_EQ(Convert(document).returnCode, 0);
  EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(output),
                                  Worksheet(1, 4, {10}, "Page",
                                            "0F 00 0D 00 FF 0000 0000 27 20 48656C6C6F 00"
                                            "0D 00 07 00 80 0000 0100 2A00"
                                            "0E 00 0D 00 B1 0000 0200 0000000000 00C0 3F")));
}

TEST_F(HostConversionTest, TwoLinesATableAndALine) {
  DocBuilder document;
  document.Text("a").Hnl().Text("b").Hnl();
  // The table continues the row count of the running text: "a" and "b" take rows 0 and 1, the
  // table rows 2 to 4, "end" row 5.
  document.Ntb({0, 12}, {2}).TableStart(2);
  document.Text("Qty").Tab().Text("1,250").Hnl();
  document.Text("Tax").Tab().Text("(3)").Hnl();
  document.Text("Sum").Tab().Text("n/a").Hnl().TableEnd();
  document.Text("end").Hnl();
  ASSERT_EQ(Convert(document).returnCode, 0);
  // Column 0 is as wide as its longest text + 2; column 1 as "1,250" + 2; the tab's kind 2
  // (right) goes to column 1, so its label is right-aligned.
  EXPECT_TRUE(testing::BytesEqual(
      testing::ReadFile(output),
      Worksheet(2, 7, {5, 7}, "",
                "0F 00 09 00 FF 0000 0000 27 20 61 00"      // "a"
                "0F 00 09 00 FF 0000 0100 27 20 62 00"      // "b"
                "0F 00 0B 00 FF 0000 0200 27 20 517479 00"  // "Qty"
                "0D 00 07 00 C0 0100 0200 E204"             // 1,250: comma format
                "0F 00 0B 00 FF 0000 0300 27 20 546178 00"  // "Tax"
                "0D 00 07 00 C0 0100 0300 FDFF"             // (3): -3, comma format
                "0F 00 0B 00 FF 0000 0400 27 20 53756D 00"  // "Sum"
                "0F 00 0B 00 FF 0100 0400 22 20 6E2F61 00"  // "n/a" right-aligned
                "0F 00 0B 00 FF 0000 0500 27 20 656E64 00"  // "end"
                )));
}

TEST_F(HostConversionTest, ARefusedSelectorTouchesNoFile) {
  struct Case {
    const char* selector;
    int16_t returnCode;
  };
  const Case cases[] = {{"1", 0},
                        {"1x", 0},
                        {"1;charset=utf8", 0},
                        {"2", 5},
                        {"", 5},
                        {nullptr, 5},
                        {"1;charset", 5},
                        {"1;colour=red", 5},
                        {"1;charset=ebcdic", 5}};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A build without the workbook library (the Windows one) refuses XLSX like any unknown format.
  if (!VORELKAW_WITH_XLSX) all.push_back({"x", 5});
  for (const Case& c : all) {
    SCOPED_TRACE(c.selector == nullptr ? "null" : c.selector);
    // Restored for each case, since an accepted selector replaces it with a worksheet.
    testing::WriteFile(output, kOldOutput);
    const HostResult result = Convert(DocBuilder().Text("x").Hnl(), c.selector);
    EXPECT_EQ(result.returnCode, c.returnCode);
    if (c.returnCode == 0) {
      ExpectOnly({"sheet.wk1"});
    } else {
      EXPECT_STREQ(result.message, "Unknown error");
      // A refused call touches no file at all.
      ExpectOnly({"document.rdo", "sheet.wk1"});
      EXPECT_EQ(testing::ReadFile(output), kOldOutput);
    }
  }
}

TEST_F(HostConversionTest, WSavKeepsTheInputEvenWhenEmpty) {
  // An empty value still counts as set; only nullptr, as in SetUp, means unset.
  testing::SetInputKeeping("");
  ASSERT_EQ(Convert(DocBuilder().Text("x").Hnl()).returnCode, 0);
  ExpectOnly({"document.rdo", "sheet.wk1"});
}

// A nonzero answer stops the conversion. Reports of 0 percent are let through, so the stop comes
// once work has progressed.
int16_t StopAtFirstStep(int16_t percent) { return percent > 0 ? 1 : 0; }

// The descriptors the process has open, where the system lists them; -1 elsewhere.
int OpenDescriptors() {
#ifdef __linux__
  // The iterator's own descriptor is in the count too, equally at each call, so comparing two
  // counts is unaffected.
  const std::filesystem::directory_iterator open("/proc/self/fd");
  return static_cast<int>(std::distance(begin(open), end(open)));
#else
  return -1;
#endif
}

TEST_F(HostConversionTest, AWorkbookLeavesNoScratchFileOpenOrBehind) {
  if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "built without the workbook library";
  // Taken once, before both conversions, so a descriptor left by either one shows.
  const int before = OpenDescriptors();
  const DocBuilder empty;
  const DocBuilder lines = DocBuilder().Text("a line").Hnl().Text("42").Hnl();
  // An empty sheet, whose rows the library never reads back, and a sheet with cells.
  for (const DocBuilder* document : {&empty, &lines}) {
    EXPECT_EQ(Convert(*document, "x").returnCode, 0);
    ExpectOnly({"sheet.wk1"});
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

TEST_F(HostConversionTest, FailuresLeaveTheOldOutputAndNoTemporaryFile) {
  struct Case {
    const char* what;
    Call call;  // the platform call that fails the first time it is made
    int16_t returnCode;
    const char* message;
  };
  // A stop by the host also returns 0, so only the message tells it from success. That row's
  // `call` is never used. A failed rename gives the same code and message as a null output name.
  const Case cases[] = {
      {"stopped by the host", Call::kGlobalAlloc, 0, "Conversion terminated by caller"},
      {"write", Call::kWrite, 4, "File write error"},
      {"read", Call::kRead, 2, "File read error"},
      {"sync", Call::kSync, 4, "File write error"},
      {"rename", Call::kRename, 1, "No output file name specified"},
  };
  DocBuilder document;
  for (int line = 0; line < 100; ++line) document.Text("text of a line").Hnl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteFile(output, kOldOutput);
    const bool stop = c.returnCode == 0;
    // Planned anew per row and cleared after the conversion, so that one row's fault cannot reach
    // the next.
    if (!stop) platform.FailAt(c.call, 1);
    const HostResult result = Convert(document, "1", stop ? StopAtFirstStep : nullptr);
    platform.ClearFaults();
    EXPECT_EQ(result.returnCode, c.returnCode);
    EXPECT_STREQ(result.message, c.message);
    EXPECT_EQ(testing::ReadFile(output), kOldOutput);
    ExpectOnly({"sheet.wk1"});  // the input is removed after a failure too
    EXPECT_EQ(platform.LiveBlocks(), 0);
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

TEST_F(HostConversionTest, MissingNamesAndMemory) {
  // Calls ConvertForHost directly because Convert would create the input, which must be missing
  // here.
  HostResult result = ConvertForHost(platform, input.c_str(), output.c_str(), "1", nullptr);
  EXPECT_EQ(result.returnCode, 1);
  EXPECT_STREQ(result.message, "Can't find input file");
  result = ConvertForHost(platform, nullptr, output.c_str(), "1", nullptr);
  EXPECT_EQ(result.returnCode, 1);
  EXPECT_STREQ(result.message, "No input file name specified");
  result = ConvertForHost(platform, input.c_str(), nullptr, "1", nullptr);
  EXPECT_EQ(result.returnCode, 1);
  EXPECT_STREQ(result.message, "No output file name specified");
  ExpectOnly({});

  DocBuilder().Text("x").Hnl().WriteTo(input);
  // Failing this early leaves the input in place, unlike the read, write, sync and rename failures
  // above, after which it is removed.
  platform.FailAt(Call::kGlobalAlloc, 1);  // the name block
  result = ConvertForHost(platform, input.c_str(), output.c_str(), "1", nullptr);
  EXPECT_EQ(result.returnCode, 8);
  EXPECT_STREQ(result.message, "Out of memory");
  ExpectOnly({"document.rdo"});
}

// A selector the library refuses is refused before any file is created: the temporary file is
// never reserved, and an output whose directory is missing gives the selector's refusal too.
TEST_F(HostConversionTest, ARefusedSelectorCreatesNoFileWhereverTheOutputGoes) {
  struct Case {
    const char* name;
    std::string output;
  };
  const Case cases[] = {{"an output in an existing directory", dir.File("out.wk1")},
                        {"an output in a missing directory", dir.File("missing/out.wk1")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocBuilder().Text("x").Hnl().WriteTo(input);
    // A new platform per case, so the count of exclusive creations starts at zero.
    FaultPlatform fresh;
    const HostResult result =
        ConvertForHost(fresh, input.c_str(), c.output.c_str(), "1;charset=ebcdic", nullptr);
    EXPECT_EQ(result.returnCode, 5);
    EXPECT_EQ(fresh.CallCount(Call::kCreateExclusive), 0);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"document.rdo"});
  }
}

// The entry point keeps the temporary names it has always tried first, the process number's
// and then its lettered variants, where the options call tries a name of its thread's own.
TEST_F(HostConversionTest, TheTemporaryFileTriesTheProcessNumbersNamesFirst) {
  platform.SetProcessNumber(4242);
  testing::WriteFile(dir.File("vk004242"), "planted");
  ASSERT_EQ(Convert(DocBuilder().Text("x").Hnl()).returnCode, 0);
  EXPECT_EQ(platform.CallCount(Call::kCreateExclusive), 2);  // vk004242, then vka04242
  EXPECT_EQ(testing::ReadFile(dir.File("vk004242")), "planted");
  ExpectOnly({"sheet.wk1", "vk004242"});
}

}  // namespace
}  // namespace vorelkaw
