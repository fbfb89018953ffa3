// Documents as long as their format allows, read through the host's callbacks from a generator
// (no disk input) and streamed out to a callback that only counts: running text is never held,
// so the memory the conversion takes stays that of a few buffers, whatever the length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/temporary_directory.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;

// A document of `start`, then `repeated` `count` times, then `end`, produced on demand.
struct GeneratedDocument {
  std::string start;
  std::string repeated;
  int64_t count = 0;
  std::string end;
  int64_t position = 0;

  int64_t Size() const {
    return static_cast<int64_t>(start.size()) + count * static_cast<int64_t>(repeated.size()) +
           static_cast<int64_t>(end.size());
  }
  char At(int64_t offset) const {
    const auto startSize = static_cast<int64_t>(start.size());
    if (offset < startSize) return start[static_cast<size_t>(offset)];
    offset -= startSize;
    const int64_t body = count * static_cast<int64_t>(repeated.size());
    if (offset < body) {
      return repeated[static_cast<size_t>(offset % static_cast<int64_t>(repeated.size()))];
    }
    return end[static_cast<size_t>(offset - body)];
  }

  static int64_t Read(void* user, void* buffer, size_t size) {
    auto& document = *static_cast<GeneratedDocument*>(user);
    auto* bytes = static_cast<char*>(buffer);
    size_t taken = 0;
    for (; taken < size && document.position < document.Size(); ++taken) {
      bytes[taken] = document.At(document.position++);
    }
    return static_cast<int64_t>(taken);
  }
  static int64_t Seek(void* user, int64_t offset, int whence) {
    auto& document = *static_cast<GeneratedDocument*>(user);
    document.position = (whence == 2 ? document.Size() : 0) + offset;
    return document.position;
  }
};

// What the output callback saw: how many bytes, how many CR LF line ends, and the last bytes.
struct CountedOutput {
  uint64_t bytes = 0;
  uint64_t lineEnds = 0;
  char previous = 0;
  std::string tail;

  static int Write(void* user, const void* data, size_t size) {
    auto& output = *static_cast<CountedOutput*>(user);
    const auto* bytes = static_cast<const char*>(data);
    for (size_t at = 0; at < size; ++at) {
      if (output.previous == '\r' && bytes[at] == '\n') ++output.lineEnds;
      output.previous = bytes[at];
    }
    output.bytes += size;
    output.tail.append(bytes, size);
    if (output.tail.size() > 64) output.tail.erase(0, output.tail.size() - 64);
    return 0;
  }
};

class LongDocuments : public ::testing::Test {
 protected:
  LongDocuments() : temporary(dir.path()) {}

  // Converts `document` into `format` through the callbacks: its status, the library's peak
  // memory, the rows written and the result's message.
  StatusCode Convert(GeneratedDocument& document, const char* format, CountedOutput& output,
                     uint64_t& peakBytes, int64_t& rows, std::string& message) {
    VorelkawOptions* options = NewOptions(SystemPlatform());
    EXPECT_EQ(
        SetInputCallbacks(options, GeneratedDocument::Read, GeneratedDocument::Seek, &document),
        ST_OK);
    EXPECT_EQ(SetOutputCallbacks(options, CountedOutput::Write, &output), ST_OK);
    EXPECT_EQ(SetNamedOption(options, "format", format), ST_OK);
    platform.ResetPeakBytes();
    VorelkawResult* result = nullptr;
    const StatusCode status = ConvertWithOptions(platform, options, &result);
    peakBytes = platform.PeakBytes();
    rows = result->rows;
    message = result->message.data();
    FreeResult(result);
    FreeOptions(options);
    return status;
  }

  testing::TempDir dir;
  const testing::ScopedTemporaryDirectory temporary;
  testing::FaultPlatform platform;
};

std::string Line(const std::string& text) { return DocBuilder().Text(text).Hnl().Build(); }

// The rows pass 1 counts stop at the format's limit, and no row is held for long: the library's
// own memory stays that of its buffers, far below what the rows would take.
constexpr uint64_t kFewBuffers = 256 * 1024;

TEST_F(LongDocuments, AWorkbookOfAMillionRowsTheMostItHolds) {
  if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "XLSX is not in this build";
  GeneratedDocument document;
  document.repeated = Line("12.5");
  document.count = 1048576;
  CountedOutput output;
  uint64_t peak = 0;
  int64_t rows = 0;
  std::string message;
  ASSERT_EQ(Convert(document, "xlsx", output, peak, rows, message), ST_OK) << message;
  EXPECT_EQ(rows, 1048576);
  EXPECT_GT(output.bytes, 1000000u);
  EXPECT_LT(peak, kFewBuffers);
  RecordProperty("peakBytes", std::to_string(peak));
  RecordProperty("workbookBytes", std::to_string(output.bytes));
  EXPECT_TRUE(dir.Entries().empty()) << "the workbook's temporary file is left";

  // One row more is refused while measuring, before any output, with the format's limit.
  document.count = 1048577;
  document.position = 0;
  output = CountedOutput{};
  EXPECT_EQ(Convert(document, "xlsx", output, peak, rows, message), ST_TOO_MANY_ROWS);
  EXPECT_EQ(message, "Too many rows for xlsx (at most 1048576)");
  EXPECT_EQ(output.bytes, 0u);
}

TEST_F(LongDocuments, ThreeMillionCsvRows) {
  GeneratedDocument document;
  document.repeated = Line("1,234.5");
  document.count = 3000000;
  CountedOutput output;
  uint64_t peak = 0;
  int64_t rows = 0;
  std::string message;
  ASSERT_EQ(Convert(document, "csv", output, peak, rows, message), ST_OK) << message;
  EXPECT_EQ(rows, 3000000);
  EXPECT_EQ(output.lineEnds, 3000000u);
  EXPECT_EQ(output.tail.substr(output.tail.size() - 8), "1234.5\r\n");
  EXPECT_LT(peak, kFewBuffers);
  RecordProperty("peakBytes", std::to_string(peak));
}

// A table region as long as the format allows: its rows flow through both passes one by one, so
// the memory stays that of the buffers and the region's first row, whatever the length.
std::string TableStart() { return DocBuilder().Ntb({0, 8}).Cmt("table 1 1 3 2").Build(); }
std::string TableRow() { return DocBuilder().Text("7").Tab().Text("1,234.5").Hnl().Build(); }
std::string TableEnd() { return DocBuilder().Cmt("endtable").Build(); }

TEST_F(LongDocuments, ALongTableRegionIsNotHeldWhole) {
  struct Case {
    const char* format;
    int64_t rows;
    const char* tail;
  };
  const Case cases[] = {{"csv", 3000000, "7,1234.5\r\n"}, {"xlsx", 1048576, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    if (std::string(c.format) == "xlsx" && !VORELKAW_WITH_XLSX) continue;
    GeneratedDocument document;
    document.start = TableStart();
    document.repeated = TableRow();
    document.count = c.rows;
    document.end = TableEnd();
    CountedOutput output;
    uint64_t peak = 0;
    int64_t rows = 0;
    std::string message;
    ASSERT_EQ(Convert(document, c.format, output, peak, rows, message), ST_OK) << message;
    EXPECT_EQ(rows, c.rows);
    if (c.tail != nullptr) {
      EXPECT_EQ(output.lineEnds, static_cast<uint64_t>(c.rows));
      EXPECT_EQ(output.tail.substr(output.tail.size() - std::strlen(c.tail)), c.tail);
    }
    EXPECT_LT(peak, kFewBuffers);
    RecordProperty(std::string(c.format) + "PeakBytes", std::to_string(peak));
  }
}

// A region whose number conventions change after its first row reads every cell under the
// conventions its end leaves, the rows before the change too: it is held whole, and the regions
// after it still flow through.
TEST_F(LongDocuments, ARegionWhoseConventionsChangeIsReadUnderTheLastOnes) {
  GeneratedDocument document;
  document.start = TableStart() +
                   DocBuilder()
                       .Text("1,5")
                       .Hnl()
                       .Text("2,5")
                       .Hnl()
                       .Code("XDS", {","})
                       .Code("XTS", {"."})
                       .Build() +
                   TableEnd() + DocBuilder().Code("XDS", {"."}).Code("XTS", {","}).Build() +
                   TableStart();
  document.repeated = TableRow();
  document.count = 2;
  document.end = TableEnd();
  CountedOutput output;
  uint64_t peak = 0;
  int64_t rows = 0;
  std::string message;
  ASSERT_EQ(Convert(document, "csv", output, peak, rows, message), ST_OK) << message;
  EXPECT_EQ(output.tail, "1.5,\r\n2.5,\r\n7,1234.5\r\n7,1234.5\r\n");
}

}  // namespace
}  // namespace vorelkaw
