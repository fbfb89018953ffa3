// The options call: every input kind into every output kind gives the bytes of a file-to-file
// conversion; options, statuses, messages, the system's reason; the input kept; the cell sink.
#include "entry/api_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "entry/api_options.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/temporary_directory.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::FaultPlatform;
using testing::TempDir;

// Running text, two tables with numbers in several display formats, attributes and
// a cp1252 byte, so every writer has something of each kind to write.
std::string SampleDocument() {
  // Rows count from 0: two lines, an empty line, three table rows (3 to 5), a line, the second
  // table's single row (7) and the last line (8). That makes the 9 rows and 3 columns the tests
  // below expect, so a line added here changes their numbers too.
  DocBuilder document;
  document.Text("Quarterly report").Hnl();
  // The second line end makes an empty line. It takes row 2 but yields no cell, which is why the
  // first table begins at row 3.
  document.Text("Caf\xE9 sales").Hnl().Hnl();
  document.Ntb({0, 12, 24}).TableStart(3);
  document.Bbt().Text("Region").Ebt().Tab().Text("Sales").Tab().Text("Share").Hnl();
  document.Text("North").Tab().Text("$1,250.50").Tab().Text("13.5%").Hnl();
  document.Ito().Text("South").Itf().Tab().Text("(4,320)").Tab().Text("7").Hnl();
  document.TableEnd();
  document.Text("Between the tables").Hnl();
  // "1e3" is here because it looks like a number yet stays a label: exponents are not recognised.
  document.TableStart(2).Text("a").Tab().Text("1e3").Hnl().TableEnd();
  document.Text("The end").Hnl();
  return document.Build();
}

// Lets a unique_ptr release the options through the library's own call, also when a failed ASSERT
// leaves the test early.
struct OptionsDeleter {
  void operator()(VorelkawOptions* options) const { FreeOptions(options); }
};
using OptionsPtr = std::unique_ptr<VorelkawOptions, OptionsDeleter>;
struct ResultDeleter {
  void operator()(VorelkawResult* result) const { FreeResult(result); }
};
using ResultPtr = std::unique_ptr<VorelkawResult, ResultDeleter>;

// A document read through the host's callbacks.
struct CallbackDocument {
  std::string bytes;
  // Stays where the last conversion left it: SetInput replaces the bytes but not the position, and
  // Seek is what moves it back.
  size_t position = 0;
  int failReadAt = 0;  // the n-th read fails; 0 never
  // Counts on from one conversion to the next, so a test that sets failReadAt puts this back to 0
  // first.
  int reads = 0;
  size_t largestRead = SIZE_MAX;  // what one read delivers at the most

  // Returns the number of bytes delivered, 0 at the end of the document and -1 for a failure. With
  // 5 bytes and a largestRead of 2 the calls return 2, 2, 1 and then 0.
  static int64_t Read(void* user, void* buffer, size_t size) {
    auto& document = *static_cast<CallbackDocument*>(user);
    // The count is raised before it is compared, so the first read is number 1 and a failReadAt of
    // 0 matches none. A failing read moves neither the bytes nor the position.
    if (++document.reads == document.failReadAt) return -1;
    const size_t taken =
        std::min({size, document.largestRead, document.bytes.size() - document.position});
    std::memcpy(buffer, document.bytes.data() + document.position, taken);
    document.position += taken;
    return static_cast<int64_t>(taken);
  }
  // Whence 2 counts from the end and other values from the start. Offset 0 from the end of a
  // 10-byte document therefore returns 10, its size, and leaves the position there until the next
  // seek.
  static int64_t Seek(void* user, int64_t offset, int whence) {
    auto& document = *static_cast<CallbackDocument*>(user);
    const int64_t base = whence == 2 ? static_cast<int64_t>(document.bytes.size()) : 0;
    document.position = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(document.position);
  }
};

// An output received through the host's write callback.
struct CallbackOutputBytes {
  std::string bytes;
  int failWriteAt = 0;
  int writes = 0;

  // Returns 0 when the bytes were taken; another value tells the conversion that the host refused
  // them.
  static int Write(void* user, const void* data, size_t size) {
    auto& output = *static_cast<CallbackOutputBytes*>(user);
    // The refused write adds nothing, so bytes holds just what was accepted before it.
    if (++output.writes == output.failWriteAt) return 1;
    output.bytes.append(static_cast<const char*>(data), size);
    return 0;
  }
};

enum class Input { kFile, kMemory, kCallbacks };
enum class Output { kFile, kMemory, kCallbacks };

// One options object serves the whole test. Format, input, output and the other settings stay from
// one Convert to the next, so a test sets again only what it wants changed.
class ApiConversion : public ::testing::Test {
 protected:
  // Members are made in the order of their declaration, not of this list: dir has to stand before
  // temporary, which needs its path, and platform before options, which are allocated from it.
  ApiConversion() : temporary(dir.path()), options(NewOptions(platform)) {
    input = dir.File("input.rdo");
    output = dir.File("output");
  }

  void SetInput(Input kind, const std::string& document) {
    callbackInput.bytes = document;
    switch (kind) {
      case Input::kFile:
        testing::WriteFile(input, document);
        ASSERT_EQ(SetInputFile(options.get(), input.c_str()), ST_OK);
        return;
      case Input::kMemory:
        // The options receive a pointer and a size. Keeping the bytes in the fixture keeps that
        // pointer valid until Convert runs, when the caller's string, often a temporary, is
        // already gone.
        memoryInput = document;
        ASSERT_EQ(SetInputMemory(options.get(), memoryInput.data(), memoryInput.size()), ST_OK);
        return;
      case Input::kCallbacks:
        // The callbacks get the fixture's own document as their user pointer, so a test can set
        // failReadAt or largestRead before or after this call.
        ASSERT_EQ(SetInputCallbacks(options.get(), CallbackDocument::Read, CallbackDocument::Seek,
                                    &callbackInput),
                  ST_OK);
        return;
    }
  }

  void SetOutput(Output kind) {
    switch (kind) {
      case Output::kFile:
        ASSERT_EQ(SetOutputFile(options.get(), output.c_str()), ST_OK);
        return;
      case Output::kMemory:
        ASSERT_EQ(SetOutputMemory(options.get()), ST_OK);
        return;
      case Output::kCallbacks:
        ASSERT_EQ(SetOutputCallbacks(options.get(), CallbackOutputBytes::Write, &callbackOutput),
                  ST_OK);
        return;
    }
  }

  // Runs the conversion with the options as they stand and keeps its result. A result is expected
  // on failure as well, because the tests read the message and the system's error from it.
  StatusCode Convert() {
    VorelkawResult* made = nullptr;
    const StatusCode status = ConvertWithOptions(platform, options.get(), &made);
    // Frees the result of the previous call, so after any number of conversions one result is
    // alive.
    result.reset(made);
    EXPECT_NE(made, nullptr);
    return status;
  }

  // What the conversion wrote, wherever it went.
  std::string Written(Output kind) {
    switch (kind) {
      case Output::kFile:
        return testing::ReadFile(output);
      case Output::kMemory: {
        void* data = nullptr;
        size_t size = 0;
        // Taking the output hands the buffer to the caller, who frees it with MemFree. A second
        // taking is refused, so a test can ask for memory output once per conversion and keeps the
        // string if it needs it again.
        EXPECT_EQ(TakeOutput(result.get(), &data, &size), ST_OK);
        std::string bytes(static_cast<const char*>(data), size);
        MemFree(data);
        return bytes;
      }
      case Output::kCallbacks:
        return callbackOutput.bytes;
    }
    return {};
  }

  TempDir dir;
  // A workbook for memory or callbacks is made in the temporary directory: this test's.
  const testing::ScopedTemporaryDirectory temporary;
  // Declared before options and result, and so destroyed after them: their blocks belong to this
  // platform and have to be returned while it still exists.
  FaultPlatform platform;
  OptionsPtr options;
  ResultPtr result;
  std::string input;
  std::string output;
  std::string memoryInput;
  CallbackDocument callbackInput;
  CallbackOutputBytes callbackOutput;
};

std::vector<const char*> FormatNames() {
  std::vector<const char*> names = {"wk1", "csv"};
  // A build without the xlsx writer refuses that name, so the format is tried only where it is
  // compiled in.
  if (VORELKAW_WITH_XLSX) names.push_back("xlsx");
  return names;
}

TEST_F(ApiConversion, EveryInputAndOutputKindGivesTheBytesOfFileToFile) {
  const std::string document = SampleDocument();
  for (const char* format : FormatNames()) {
    ASSERT_EQ(SetNamedOption(options.get(), "format", format), ST_OK);
    SetInput(Input::kFile, document);
    SetOutput(Output::kFile);
    ASSERT_EQ(Convert(), ST_OK) << result->message.data();
    // The file-to-file bytes are taken anew for each format and serve as the yardstick for all
    // nine pairs of input and output below.
    const std::string reference = Written(Output::kFile);
    ASSERT_FALSE(reference.empty());
    // Without this, a run that wrote no file could be compared with the reference's own file and
    // pass.
    std::remove(output.c_str());
    for (const Input in : {Input::kFile, Input::kMemory, Input::kCallbacks}) {
      for (const Output out : {Output::kFile, Output::kMemory, Output::kCallbacks}) {
        SCOPED_TRACE(std::string(format) + " input " + std::to_string(static_cast<int>(in)) +
                     " output " + std::to_string(static_cast<int>(out)));
        // The write callback appends, so bytes of the previous run would otherwise stand in front
        // of this one's.
        callbackOutput.bytes.clear();
        SetInput(in, document);
        SetOutput(out);
        ASSERT_EQ(Convert(), ST_OK) << result->message.data();
        EXPECT_TRUE(testing::BytesEqual(Written(out), reference));
        EXPECT_EQ(std::string(result->format), format);
        EXPECT_EQ(result->rows, 9);
        EXPECT_EQ(result->columns, 3);
        std::remove(output.c_str());
        // Nothing of the conversion is left beside the input: no temporary file, no workbook.
        const std::vector<std::string> left = dir.Entries();
        EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"input.rdo"});
      }
    }
  }
  EXPECT_EQ(platform.LiveBlocks(), 2);  // the options and the last result
  // The order matters to neither object, but both have to go before the count can reach 0; a block
  // still alive then was leaked by one of the conversions.
  result.reset();
  options.reset();
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST_F(ApiConversion, RefusedOptionsLeaveTheOptionsAsTheyWere) {
  struct Case {
    const char* name;
    const char* value;
  };
  const Case refused[] = {{"format", "pdf"},       {"format", ""}, {"charset", "koi8"},
                          {"remove_input", "yes"}, {"bogus", "1"}, {"Format", "csv"},
                          {"charset", nullptr},    {nullptr, "1"}, {"pagetexts", "long"},
                          {"pagetexts", ""}};
  // Values are matched without regard to case, as "CSV" and "Latin1" show. Option names are not:
  // "Format" is among the refused ones below.
  ASSERT_EQ(SetNamedOption(options.get(), "format", "CSV"), ST_OK);
  ASSERT_EQ(SetNamedOption(options.get(), "charset", "Latin1"), ST_OK);
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + "=" + (c.value ? c.value : "(null)"));
    EXPECT_EQ(SetNamedOption(options.get(), c.name, c.value), ST_BAD_OPTION);
  }
  // Both settings still hold what the two accepted calls gave them, after ten refusals that
  // include bad values for these same options.
  EXPECT_EQ(options->outputFormat, 4);
  EXPECT_EQ(options->charset, Charset::kLatin1);
  EXPECT_EQ(SetNamedOption(options.get(), "format", VORELKAW_WITH_XLSX ? "xlsx" : "XLSX"),
            VORELKAW_WITH_XLSX ? ST_OK : ST_BAD_OPTION);
  EXPECT_EQ(SetInputFile(options.get(), nullptr), ST_BAD_OPTION);
  // A null pointer with a size of 1 promises a byte that is not there, so it is refused when set
  // instead of failing in the conversion.
  EXPECT_EQ(SetInputMemory(options.get(), nullptr, 1), ST_BAD_OPTION);
  EXPECT_EQ(SetOutputCallbacks(options.get(), nullptr, nullptr), ST_BAD_OPTION);
}

// The workbook's options land in its settings; the sheet's name in a copy of the host's text, and
// a refused value keeps what was there.
TEST_F(ApiConversion, WorkbookOptionsFillTheWorkbookSettings) {
  std::string sheet = "Costs: 2024";
  ASSERT_EQ(SetNamedOption(options.get(), "sheet", sheet.c_str()), ST_OK);
  ASSERT_EQ(SetNamedOption(options.get(), "tables", "0"), ST_OK);
  ASSERT_EQ(SetNamedOption(options.get(), "autofilter", "1"), ST_OK);
  ASSERT_EQ(SetNamedOption(options.get(), "time", "1700000000"), ST_OK);
  // The new text is as long as the old one, 11 characters, and so fits the same storage. Settings
  // that had kept the host's pointer would now read "overwritten".
  sheet.assign("overwritten");
  // The values tried are an empty name, a word or a 2 where 0 or 1 is wanted, and a time that is
  // zero or no number. None of them may disturb the settings made above.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"sheet", ""}, {"tables", "no"}, {"autofilter", "2"}, {"time", "0"}, {"time", "x"}}) {
    SCOPED_TRACE(std::string(name) + "=" + value);
    EXPECT_EQ(SetNamedOption(options.get(), name, value), ST_BAD_OPTION);
  }
  const WorkbookSettings& workbook = options->workbook;
  EXPECT_EQ(workbook.sheetName, "Costs: 2024");
  EXPECT_FALSE(workbook.tables);
  EXPECT_TRUE(workbook.autofilter);
  EXPECT_EQ(workbook.time, 1700000000);
}

// Fixed page texts: the worksheet's HEADER and FOOTER records grow to 242 bytes, NULs after the
// text; any other format refuses them, whichever option came first.
TEST_F(ApiConversion, FixedPageTextsAreTheWorksheetsOnly) {
  const std::string document = DocBuilder().Hf1().Text("Title").Hfx(5).Text("x").Hnl().Build();
  SetInput(Input::kMemory, document);
  SetOutput(Output::kMemory);
  ASSERT_EQ(Convert(), ST_OK) << result->message.data();
  const std::string fitted = Written(Output::kMemory);
  ASSERT_EQ(SetNamedOption(options.get(), "pagetexts", "fixed"), ST_OK);
  ASSERT_EQ(Convert(), ST_OK) << result->message.data();
  const std::string fixed = Written(Output::kMemory);
  // A record is a two-byte type and a two-byte length, low byte first, then its data. Type 26 00
  // with length 06 00 holds the five letters of "Title" and the NUL that ends them.
  const std::string fittedHeader = testing::HexBytes("26 00 06 00") + "Title" + '\0';
  const size_t at = fitted.find(fittedHeader);
  ASSERT_NE(at, std::string::npos);
  // The fixed record has length f2 00, which is 242: five letters and 237 NULs. The expected file
  // is the fitted one with this record exchanged, so a difference anywhere before or after it
  // fails the test too.
  EXPECT_TRUE(testing::BytesEqual(fixed, fitted.substr(0, at) + testing::HexBytes("26 00 f2 00") +
                                             "Title" + std::string(237, '\0') +
                                             fitted.substr(at + fittedHeader.size())));
  // The format is accepted while fixed page texts are set. The two options are checked against
  // each other in the conversion, which is why the host may set them in either order.
  ASSERT_EQ(SetNamedOption(options.get(), "format", "csv"), ST_OK);
  EXPECT_EQ(Convert(), ST_BAD_OPTION);
  EXPECT_STREQ(result->message.data(), "Bad option: fixed page texts are for the WK1 format only");
  ASSERT_EQ(SetNamedOption(options.get(), "pagetexts", "fitted"), ST_OK);
  EXPECT_EQ(Convert(), ST_OK) << result->message.data();
}

TEST_F(ApiConversion, AMissingInputOrOutputIsABadOptionNamedInTheMessage) {
  // With both missing the input is named first; the output is complained of once an input is set.
  EXPECT_EQ(Convert(), ST_BAD_OPTION);
  EXPECT_STREQ(result->message.data(), "Bad option: no input");
  SetInput(Input::kMemory, SampleDocument());
  EXPECT_EQ(Convert(), ST_BAD_OPTION);
  EXPECT_STREQ(result->message.data(), "Bad option: no output");
  VorelkawResult* made = nullptr;
  EXPECT_EQ(ConvertWithOptions(platform, nullptr, &made), ST_BAD_OPTION);
  FreeResult(made);
}

TEST_F(ApiConversion, FileFailuresCarryTheSystemsReason) {
  ASSERT_EQ(SetInputFile(options.get(), dir.File("missing.rdo").c_str()), ST_OK);
  SetOutput(Output::kMemory);
  EXPECT_EQ(Convert(), ST_CANT_FIND_INPUT);
  EXPECT_EQ(result->systemError, ENOENT);
  EXPECT_STREQ(result->message.data(), "Can't find input file");
  // An offset of -1 means the failure has no place in the document: the input was never opened.
  EXPECT_EQ(result->offset, -1);

  SetInput(Input::kMemory, SampleDocument());
  ASSERT_EQ(SetOutputFile(options.get(), dir.File("no/such/dir/out.wk1").c_str()), ST_OK);
  EXPECT_EQ(Convert(), ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(result->systemError, ENOENT);

  SetOutput(Output::kFile);
  // Makes the first write fail as a full disk would. ENOSPC has to reach the result, and no
  // partial output may stay under the output's name.
  platform.FailAt(testing::Call::kWrite, 1, true, testing::WriteFault::kNoSpace);
  EXPECT_EQ(Convert(), ST_WRITE_ERROR);
  EXPECT_EQ(result->systemError, ENOSPC);
  EXPECT_FALSE(testing::FileExists(output));
}

TEST_F(ApiConversion, HostCallbackFailuresAreReadAndWriteErrorsWithoutAReason) {
  for (int failAt = 1; failAt <= 3; ++failAt) {
    SCOPED_TRACE(failAt);
    SetInput(Input::kCallbacks, SampleDocument());
    // The counter runs on across conversions; set back to 0, it makes failAt mean the first,
    // second or third read of this one.
    callbackInput.reads = 0;
    callbackInput.failReadAt = failAt;
    SetOutput(Output::kMemory);
    EXPECT_EQ(Convert(), ST_READ_ERROR);
    // A callback can report that it failed but not why, so there is no system error to pass on,
    // unlike the file failures above.
    EXPECT_EQ(result->systemError, 0);
    EXPECT_FALSE(result->holdsOutput);
  }
  // Reads have to succeed again, or the conversion would stop before it reached the write that is
  // to fail.
  callbackInput.failReadAt = 0;
  SetOutput(Output::kCallbacks);
  callbackOutput.failWriteAt = 1;
  EXPECT_EQ(Convert(), ST_WRITE_ERROR);
  EXPECT_EQ(result->systemError, 0);
}

TEST_F(ApiConversion, LimitsAreNamedWithTheFormatAndWhatItHolds) {
  DocBuilder document;
  // 8192 is the smallest count refused: the worksheet keeps one spare row after the document,
  // which leaves 8191 for the lines, the number the message names.
  for (int line = 0; line < 8192; ++line) document.Text("x").Hnl();
  SetInput(Input::kMemory, document.Build());
  SetOutput(Output::kMemory);
  EXPECT_EQ(Convert(), ST_TOO_MANY_ROWS);
  EXPECT_STREQ(result->message.data(), "Too many rows for wk1 (at most 8191)");
  EXPECT_FALSE(result->holdsOutput);
}

// Lets the report of 0 percent pass and stops at the first one above it. The 7 shows that the host
// need not return exactly 1 to cancel.
int StopAtOnce(void* /*user*/, int percent) { return percent > 0 ? 7 : 0; }

TEST_F(ApiConversion, ACancelledCallSaysSoAndLeavesTheOutputAsItWas) {
  DocBuilder document;
  for (int line = 0; line < 200; ++line) document.Text("some text").Hnl();
  SetInput(Input::kFile, document.Build());
  SetOutput(Output::kFile);
  // An existing file tells whether a cancelled conversion touched the output: its text has to
  // survive unchanged.
  testing::WriteFile(output, "the old output");
  ASSERT_EQ(SetProgress(options.get(), StopAtOnce, nullptr), ST_OK);
  EXPECT_EQ(Convert(), ST_CANCELLED);
  EXPECT_STREQ(result->message.data(), "Conversion terminated by caller");
  EXPECT_EQ(testing::ReadFile(output), "the old output");
  EXPECT_TRUE(testing::FileExists(input));
}

// Threads of one host that convert into one directory would otherwise all try the process
// number's names first: the options call reserves a name of its thread's own at once, where
// W4WT would try those 27 names before it.
TEST_F(ApiConversion, TheTemporaryFileTakesTheThreadsOwnNameAtOnce) {
  platform.SetProcessNumber(4242);
  // Takes the process number's names in advance: "vk004242" and then "vka04242" to "vkz04242", 27
  // in all.
  testing::WriteFile(dir.File("vk004242"), "");
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    testing::WriteFile(dir.File(std::string("vk") + letter + "04242"), "");
  }
  SetInput(Input::kFile, SampleDocument());
  SetOutput(Output::kFile);
  ASSERT_EQ(Convert(), ST_OK);
  // One exclusive creation means that the first name tried was free; a try at any of the 27 taken
  // names would have raised the count.
  EXPECT_EQ(platform.CallCount(testing::Call::kCreateExclusive), 1);
  EXPECT_EQ(dir.Entries().size(), 29u);  // the input, the output and the 27 names, no other
}

TEST_F(ApiConversion, TheInputIsRemovedOnlyWhenAskedAndOnlyAfterSuccess) {
  SetOutput(Output::kMemory);
  SetInput(Input::kFile, SampleDocument());
  ASSERT_EQ(Convert(), ST_OK);
  EXPECT_TRUE(testing::FileExists(input));
  // The setting stays on for the rest of the test, so the failing conversion that follows runs
  // with removal asked for and still has to keep its input.
  ASSERT_EQ(SetNamedOption(options.get(), "remove_input", "1"), ST_OK);
  DocBuilder bad;
  bad.Raw(
      "\x1B\x1D"
      "BAD\x1E");
  SetInput(Input::kFile, bad.Build() + std::string(300, '\x1B'));
  EXPECT_NE(Convert(), ST_OK);
  EXPECT_TRUE(testing::FileExists(input));
  // Puts a good document under the same name, so that success is what differs from the run before.
  SetInput(Input::kFile, SampleDocument());
  ASSERT_EQ(Convert(), ST_OK);
  EXPECT_FALSE(testing::FileExists(input));
}

TEST_F(ApiConversion, AnAutomaticCharsetReadsUtf8WhereTheTextIsUtf8) {
  struct Case {
    const char* charset;
    std::string text;
    std::string csv;
  };
  const Case cases[] = {
      {"auto", "Caf\xC3\xA9", "Caf\xC3\xA9\r\n"},  // valid UTF-8 beyond ASCII
      {"auto", "Caf\xE9", "Caf\xC3\xA9\r\n"},      // not UTF-8: cp1252
      {"cp1252", "Caf\xC3\xA9", "Caf\xC3\x83\xC2\xA9\r\n"},
      {"utf-8", "Caf\xE9", "Caf\xEF\xBF\xBD\r\n"},
  };
  ASSERT_EQ(SetNamedOption(options.get(), "format", "csv"), ST_OK);
  SetOutput(Output::kMemory);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " " + c.text);
    ASSERT_EQ(SetNamedOption(options.get(), "charset", c.charset), ST_OK);
    SetInput(Input::kMemory, DocBuilder().Text(c.text).Hnl().Build());
    ASSERT_EQ(Convert(), ST_OK);
    EXPECT_EQ(Written(Output::kMemory), c.csv);
  }
}

// A host whose reads deliver a few bytes at a time: the mark is told across reads, and a
// document without one is read from its start.
TEST_F(ApiConversion, AByteOrderMarkIsToldWhateverTheFirstReadDelivers) {
  ASSERT_EQ(SetNamedOption(options.get(), "format", "csv"), ST_OK);
  SetOutput(Output::kMemory);
  const std::string document = DocBuilder().Text("42").Hnl().Build();
  for (const std::string& start : {std::string("\xEF\xBB\xBF"), std::string()}) {
    // The mark is three bytes long: reads of one byte spread it over three calls, reads of two
    // split it after its second byte, and SIZE_MAX delivers it whole.
    for (size_t largestRead : {size_t{1}, size_t{2}, SIZE_MAX}) {
      SCOPED_TRACE(std::to_string(start.size()) + " bytes of mark, reads of " +
                   std::to_string(largestRead));
      // Puts the position and the read count back to 0 along with the limit, so each round starts
      // as a fresh document.
      callbackInput = CallbackDocument{};
      callbackInput.largestRead = largestRead;
      SetInput(Input::kCallbacks, start + document);
      ASSERT_EQ(Convert(), ST_OK);
      // The same text is expected with and without the mark: a mark left in would show up before
      // "42", and a start skipped wrongly would lose characters.
      EXPECT_EQ(Written(Output::kMemory), "42\r\n");
    }
  }
}

TEST_F(ApiConversion, AnEmptyMemoryOutputIsHandedOverOnce) {
  ASSERT_EQ(SetNamedOption(options.get(), "format", "csv"), ST_OK);
  SetInput(Input::kMemory, "");
  SetOutput(Output::kMemory);
  ASSERT_EQ(Convert(), ST_OK);
  // Neither null nor 0 to begin with, so the checks below prove that TakeOutput set both.
  void* data = &data;
  size_t size = 1;
  EXPECT_EQ(TakeOutput(result.get(), &data, &size), ST_OK);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
  // Empty output counts as handed over too, although the first call gave a null pointer and size
  // 0. That the output was taken is therefore not told from the pointer.
  EXPECT_EQ(TakeOutput(result.get(), &data, &size), ST_BAD_OPTION);
}

// What a cell sink receives, copied.
struct ReceivedCell {
  // Region 0 is running text and tables count from 1 in document order; rows and columns count
  // from 0 over the whole worksheet, not within a table.
  int32_t region, row, column, type;
  double number;
  std::string text, displayFormat;
  uint32_t attributes;
};

struct CellRecorder {
  std::vector<ReceivedCell> cells;
  size_t stopAfter = SIZE_MAX;

  // Copies the cell's texts into strings of its own, so the comparison after the conversion does
  // not depend on how long the cell's pointers stay valid.
  static int Receive(void* user, const VorelkawCell* cell) {
    auto& recorder = *static_cast<CellRecorder*>(user);
    EXPECT_EQ(cell->size, sizeof(VorelkawCell));
    EXPECT_EQ(std::strlen(cell->text), cell->textLength);
    recorder.cells.push_back({cell->region, cell->row, cell->column, cell->type, cell->number,
                              cell->text, cell->displayFormat, cell->attributes});
    // The cell is stored before the answer is given, so a stopAfter of 3 leaves three cells, the
    // third included. SIZE_MAX is never reached.
    return recorder.cells.size() >= recorder.stopAfter ? 1 : 0;
  }
};

TEST_F(ApiConversion, TheCellSinkReceivesEveryCellInOrderWithItsRegion) {
  CellRecorder recorder;
  SetInput(Input::kMemory, SampleDocument());
  // No output is set: the sink stands in for one, and the conversion is accepted without a "no
  // output" complaint.
  ASSERT_EQ(SetCellSink(options.get(), CellRecorder::Receive, &recorder), ST_OK);
  ASSERT_EQ(Convert(), ST_OK) << result->message.data();
  constexpr int32_t kLabel = VORELKAW_CELL_LABEL;
  constexpr int32_t kNumber = VORELKAW_CELL_NUMBER;
  // Numbers arrive with both their value and the text they came from: "13.5%" is 0.135 and
  // "(4,320)" is -4320. Texts are UTF-8, so the document's E9 arrives as C3 A9. Row 2, the empty
  // line, has no entry.
  const std::vector<ReceivedCell> expected = {
      {0, 0, 0, kLabel, 0, "Quarterly report", "", 0},
      {0, 1, 0, kLabel, 0, "Caf\xC3\xA9 sales", "", 0},
      {1, 3, 0, kLabel, 0, "Region", "", VORELKAW_ATTR_BOLD},
      {1, 3, 1, kLabel, 0, "Sales", "", 0},
      {1, 3, 2, kLabel, 0, "Share", "", 0},
      {1, 4, 0, kLabel, 0, "North", "", 0},
      {1, 4, 1, kNumber, 1250.5, "$1,250.50", "$#,##0.00_);($#,##0.00)", 0},
      {1, 4, 2, kNumber, 0.135, "13.5%", "0.0%", 0},
      {1, 5, 0, kLabel, 0, "South", "", VORELKAW_ATTR_ITALIC},
      {1, 5, 1, kNumber, -4320, "(4,320)", "#,##0_);(#,##0)", 0},
      {1, 5, 2, kNumber, 7, "7", "0", 0},
      {0, 6, 0, kLabel, 0, "Between the tables", "", 0},
      {2, 7, 0, kLabel, 0, "a", "", 0},
      {2, 7, 1, kLabel, 0, "1e3", "", 0},
      {0, 8, 0, kLabel, 0, "The end", "", 0},
  };

  // Ends the test on a differing count, because the loop below indexes both lists with the same i.
  ASSERT_EQ(recorder.cells.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder.cells[i].region, expected[i].region);
    EXPECT_EQ(recorder.cells[i].row, expected[i].row);
    EXPECT_EQ(recorder.cells[i].column, expected[i].column);
    EXPECT_EQ(recorder.cells[i].type, expected[i].type);
    EXPECT_DOUBLE_EQ(recorder.cells[i].number, expected[i].number);
    EXPECT_EQ(recorder.cells[i].text, expected[i].text);
    EXPECT_EQ(recorder.cells[i].displayFormat, expected[i].displayFormat);
    EXPECT_EQ(recorder.cells[i].attributes, expected[i].attributes);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});  // no file at all

  // The recorder appends, so the first run's cells are dropped before the count of the second is
  // checked.
  recorder.cells.clear();
  recorder.stopAfter = 3;
  // A stop asked for by the sink gives the same status as one asked for by the progress callback.
  EXPECT_EQ(Convert(), ST_CANCELLED);
  EXPECT_EQ(recorder.cells.size(), 3u);
}

}  // namespace
}  // namespace vorelkaw
