// Documents from standard input and worksheets to standard output: the same bytes as a
// conversion between files, and no temporary copy left behind whatever the outcome.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "testing/doc_builder.h"
#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::BytesEqual;
using vorelkaw::testing::DocBuilder;
using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Runs the tool with its private copies going to a directory of their own, to be checked empty.
class StreamsTest : public ::testing::Test {
 protected:
  // An empty `input` leaves the default of ProcessOptions in place, while `output` is assigned as
  // it stands, empty or not.
  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& input = "",
                    const std::string& output = "") {
    ProcessOptions options;
    options.environment = {"TMPDIR=" + scratch_.path()};
    if (!input.empty()) options.standardInput = input;
    options.standardOutput = output;
    return RunTool(arguments, options);
  }

  TempDir dir_;
  TempDir scratch_;
};

TEST_F(StreamsTest, StandardInputAndOutputGiveTheBytesOfAFileToFileConversion) {
  for (const char* example : {"letter.rdo", "report.rdo", "european.rdo"}) {
    SCOPED_TRACE(example);
    const std::string input = CopyExample(dir_, example);
    // This run gives the yardstick for the three ways below, so a failure here ends the test.
    ASSERT_EQ(Run({"convert", input, dir_.File("files.wk1")}).exitCode, 0);
    const std::string expected = ReadFile(dir_.File("files.wk1"));
    struct Way {
      std::vector<std::string> arguments;
      bool fromStandardInput;
      bool toStandardOutput;
    };
    const Way ways[] = {{{"convert", "-", dir_.File("in.wk1")}, true, false},
                        {{"convert", input, "-"}, false, true},
                        {{"convert", "-", "-"}, true, true}};
    for (const Way& way : ways) {
      SCOPED_TRACE(way.arguments[1] + " " + way.arguments[2]);
      // A worksheet sent to standard output is redirected to out.wk1 so that ReadFile can fetch it
      // too; otherwise the third argument already is its path.
      const std::string written = way.toStandardOutput ? dir_.File("out.wk1") : way.arguments[2];
      const ProcessResult result = Run(way.arguments, way.fromStandardInput ? input : "",
                                       way.toStandardOutput ? written : "");
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(BytesEqual(ReadFile(written), expected));
      // The ways share scratch_, so checking after each one reports a leftover under the way that
      // first shows it.
      EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{});
    }
    // A conversion must leave the document as it was, whichever way it was read.
    EXPECT_EQ(ReadFile(input), ReadFile(ExamplePath(example)));
  }
}

TEST_F(StreamsTest, AFailedConversionFromStandardInputLeavesNoCopy) {
  // The single byte of text puts the ESC at offset 1, which is the "byte 1" that the message must
  // name.
  WriteFile(dir_.File("bad.rdo"), DocBuilder().Text("x").Raw("\x1bXHNL\x1e").Build());
  const ProcessResult result = Run({"convert", "-", "-"}, dir_.File("bad.rdo"), "/dev/null");
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err,
            "vorelkaw: standard input: byte 1 (line 1): Bad Rovu-dur-Odoz escape sequence\n"
            "vorelkaw: standard input: hint: it holds no escape sequence (ESC, GS, a three-letter "
            "code); is it a Rovu-dur-Odoz intermediate document?\n");
  EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{});
}

TEST_F(StreamsTest, CtrlCWhileStandardInputIsReadRemovesItsPrivateCopy) {
  const std::string fifo = dir_.File("pipe");
  // A pipe gives no end of file while its writing end is open, so the tool is still waiting for
  // input when the signal arrives.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProcessOptions options;
  options.environment = {"TMPDIR=" + scratch_.path()};
  // These options go straight to RunningProcess, not through RunTool, so W4WSAV has to be taken
  // out here.
  options.unset = {"W4WSAV"};
  options.standardInput = fifo;
  RunningProcess tool({VORELKAW_TOOL, "convert", "-", dir_.File("out.wk1")}, options);
  const int writer = open(fifo.c_str(), O_WRONLY);  // waits for the tool to open its end
  ASSERT_GE(writer, 0);
  const std::string start = DocBuilder().Text("begun").Build();
  ASSERT_EQ(write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));
  // The copy is private to the user, and complete up to what was written.
  std::string copy;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls until some content has been read or the deadline passes; after a timeout `copy` is still
  // empty and the comparison below fails.
  for (; copy.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    for (const std::string& entry : scratch_.Entries()) {
      const std::string path = scratch_.File(entry) + "/input.rdo";
      struct stat status;
      // The file may not exist yet, or may exist with nothing in it; both only mean another round.
      if (stat(path.c_str(), &status) != 0 || status.st_size == 0) continue;
      EXPECT_EQ(status.st_mode & 0777, 0600u);
      copy = ReadFile(path);
    }
  }
  EXPECT_EQ(copy, start);
  // Sent only after the loop has looked for the copy, so that there is something to remove.
  tool.Signal(SIGINT);
  const ProcessResult result = tool.Wait();
  // Closed only after the tool has ended: an earlier close would give it an end of file, and it
  // could go on to convert.
  close(writer);
  // 128 plus 2, the number of SIGINT, as shells report it.
  EXPECT_EQ(result.exitCode, 130);
  EXPECT_EQ(result.err, "vorelkaw: standard input: Not converted: stopped before it began\n");
  EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{});
  EXPECT_FALSE(vorelkaw::testing::FileExists(dir_.File("out.wk1")));
}

TEST_F(StreamsTest, AReaderThatGoesAwayIsAWriteErrorAndLeavesNoCopy) {
  // The long reading time leaves the reader room to go away before the worksheet is written.
  WriteFile(dir_.File("slow.rdo"), SlowDocument());
  const std::string fifo = dir_.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProcessOptions options;
  options.environment = {"TMPDIR=" + scratch_.path()};
  options.standardOutput = fifo;
  RunningProcess tool({VORELKAW_TOOL, "convert", dir_.File("slow.rdo"), "-"}, options);
  // Opened once the tool has its end open, and closed long before the worksheet is complete.
  close(open(fifo.c_str(), O_RDONLY));
  const ProcessResult result = tool.Wait();
  EXPECT_EQ(result.exitCode, 1);
  // "Broken pipe" is the system's text for EPIPE. To print it the tool has to outlive SIGPIPE,
  // whose default action would end it without a message.
  EXPECT_EQ(result.err, "vorelkaw: write error: Broken pipe\n");
  EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{});
}

TEST_F(StreamsTest, RefusesATerminalForTheBytesOfADocumentOrWorksheet) {
  const std::string input = CopyExample(dir_, "letter.rdo");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // In each case at least one stream that would carry document or worksheet bytes is the terminal.
  // The last case names a readable file first, yet the refusal is the whole output, so the check
  // comes before anything is shown.
  const Case cases[] = {
      {{"convert", input, "-"}, "convert: a worksheet is not written to a terminal"},
      {{"convert", "-", dir_.File("out.wk1")}, "convert: a document is not read from a terminal"},
      {{"show"}, "show: a worksheet is not read from a terminal"},
      {{"show", input, "-"}, "show: a worksheet is not read from a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> command = {VORELKAW_TOOL};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunInTerminal(command);
    EXPECT_EQ(result.exitCode, 64);
    // The terminal receives both output and errors, so the message is looked for in `out`, and it
    // turns each "\n" into "\r\n".
    EXPECT_EQ(result.out, "vorelkaw: " + std::string(c.message) + "\r\nTry 'vorelkaw --help'.\r\n");
  }
  EXPECT_FALSE(vorelkaw::testing::FileExists(dir_.File("out.wk1")));
}

TEST_F(StreamsTest, ShowReadsStandardInputAndShowsSeveralFilesUnderTheirNames) {
  const std::string letter = dir_.File("letter.wk1");
  const std::string report = dir_.File("report.wk1");
  ASSERT_EQ(Run({"convert", ExamplePath("letter.rdo"), letter}).exitCode, 0);
  ASSERT_EQ(Run({"convert", ExamplePath("report.rdo"), report}).exitCode, 0);
  // A file shown alone has no heading, so these grids can be set unchanged between the headings
  // expected below.
  const std::string letterGrid = Run({"show", letter}).out;
  const std::string reportGrid = Run({"show", report}).out;
  EXPECT_EQ(Run({"show"}, letter).out, letterGrid);
  EXPECT_EQ(Run({"show", "-"}, letter).out, letterGrid);
  // The missing file costs the exit code and one error line, but the two worksheets before it are
  // still shown in the order given.
  const ProcessResult both = Run({"show", letter, "-", dir_.File("missing.wk1")}, report);
  EXPECT_EQ(both.exitCode, 1);
  EXPECT_EQ(both.out,
            "==> " + letter + " <==\n" + letterGrid + "\n==> standard input <==\n" + reportGrid);
  EXPECT_EQ(both.err, "vorelkaw: " + dir_.File("missing.wk1") + ": No such file or directory\n");
}

}  // namespace
}  // namespace vorelkaw::cli::testing
