// The tool used as a careless or hostile user would: closed standard streams, formulas in CSV
// labels, readers that go away, signals at awkward moments, names that reach the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/doc_builder.h"
#include "testing/files.h"
#include "tool.h"
#include "wk1_reading/structure_check.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::DocBuilder;
using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Starts the tool with `arguments`: in the child, `prepare` sets up its descriptors, then the
// address space is limited to `addressSpace` bytes (0: no limit), W4WSAV is taken away and every
// signal meets its default action, which the test runner may have changed. Returns the child.
pid_t LaunchTool(const std::vector<std::string>& arguments, const std::function<void()>& prepare,
                 rlim_t addressSpace) {
  std::vector<std::string> words = {VORELKAW_TOOL};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  prepare();
  if (addressSpace != 0) {
    const rlimit limit = {addressSpace, addressSpace};
    setrlimit(RLIMIT_AS, &limit);
  }
  unsetenv("W4WSAV");
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  execv(argv[0], argv.data());
  _exit(127);
}

// Runs the tool with `arguments` and the descriptors `closed` closed, standard input, output and
// error otherwise from the null device, and with its address space limited to `addressSpace`
// bytes when that is not 0. Returns its exit status (128 + signal when one ended it).
int RunWithClosedDescriptors(const std::vector<std::string>& arguments,
                             const std::vector<int>& closed, rlim_t addressSpace = 0) {
  const pid_t child = LaunchTool(
      arguments,
      [&] {
        const int null = open("/dev/null", O_RDWR);
        for (int descriptor = 0; descriptor <= 2; ++descriptor) dup2(null, descriptor);
        if (null > 2) close(null);
        for (int descriptor : closed) close(descriptor);
      },
      addressSpace);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HostileUse, ClosedStandardStreamsNeverReachTheOutputs) {
  struct Case {
    const char* name;
    std::vector<int> closed;
    int exitCode;
  };
  // One document of the batch is malformed, so that there is a failure line to print.
  const Case cases[] = {{"standard output closed", {1}, 5},
                        {"standard error closed", {2}, 5},
                        {"all three closed", {0, 1, 2}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> arguments = {"convert", "-j", "4", "-o", dir.File("out")};
    for (int i = 0; i < 20; ++i) {
      const std::string input = dir.File("r" + std::to_string(i) + ".rdo");
      WriteFile(input, i == 7 ? DocBuilder().Text("x").Raw("\x1bXHNL\x1e").Build()
                              : DocBuilder().Text("row " + std::to_string(i)).Hnl().Build());
      arguments.push_back(input);
    }
    EXPECT_EQ(RunWithClosedDescriptors(arguments, c.closed), c.exitCode);
    for (int i = 0; i < 20; ++i) {
      if (i == 7) continue;
      const std::string sheet = ReadFile(dir.File("out/r" + std::to_string(i) + ".wk1"));
      EXPECT_EQ(vorelkaw::wk1_reading::Wk1StructureError(sheet), "") << "r" << i;
      EXPECT_EQ(sheet.find("vorelkaw"), std::string::npos) << "r" << i;
      EXPECT_EQ(sheet.find(" -> "), std::string::npos) << "r" << i;
    }
  }
}

// Naming a standard stream that was closed fails as the closed stream would, rather than
// converting an empty document or writing the worksheet into nothing and reporting success.
TEST(HostileUse, AClosedStandardStreamNamedAsInputOrOutputFails) {
  TempDir dir;
  const std::string document = dir.File("doc.rdo");
  WriteFile(document, DocBuilder().Text("row").Hnl().Build());
  EXPECT_EQ(RunWithClosedDescriptors({"convert", document, "-"}, {1}), 1);
  EXPECT_EQ(RunWithClosedDescriptors({"convert", "-", dir.File("out.wk1")}, {0}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.wk1")));
  // Streams that are not named are not needed: the conversion into a file succeeds.
  EXPECT_EQ(RunWithClosedDescriptors({"convert", document, dir.File("out.wk1")}, {0, 1, 2}), 0);
  EXPECT_EQ(vorelkaw::wk1_reading::Wk1StructureError(ReadFile(dir.File("out.wk1"))), "");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The first entry of `directory` that is not a finished output with the extension `extension`:
// a temporary file or directory that a failed conversion left.
std::string LeftBehind(const std::string& directory, const std::string& extension) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != "." + extension) {
      return entry.path().filename().string();
    }
  }
  return "";
}

// A batch run with less and less memory: whatever fails to be had ends the tool with a status
// (8, out of memory, where the tool or the library ran out), never with a signal, and leaves no
// temporary behind.
TEST(HostileUse, EveryAddressSpaceLimitEndsABatchWithAStatus) {
  TempDir dir;
  std::vector<std::string> inputs;
  for (int i = 0; i < 8; ++i) {
    inputs.push_back(dir.File("r" + std::to_string(i) + ".rdo"));
    DocBuilder doc;
    for (int line = 0; line < 200; ++line)
      doc.Text("line " + std::to_string(line)).Tab().Text("1,250.5").Hnl();
    WriteFile(inputs.back(), doc.Build());
  }
  constexpr rlim_t kMegabyte = 1024 * 1024;
  // Failures of memory come in narrow windows: from the least space the program starts in, the
  // sweep goes on in small steps up to the first run that succeeds.
  constexpr rlim_t kStep = 64 * 1024;
  struct Sweep {
    const char* format;
    rlim_t step;
    const char* jobs;
  };
  // A workbook's run takes ten times a worksheet's, so its sweep takes larger steps. The
  // workbook library uses some of its allocations unchecked, so the writer makes sure of the
  // heap room they need first; a second conversion on another thread may take that room in
  // between, which no check of ours can close, so the workbooks are made one at a time.
  std::vector<Sweep> sweeps = {{"wk1", kStep, "2"}, {"csv", kStep, "2"}};
  if (VORELKAW_WITH_XLSX) sweeps.push_back({"xlsx", 4 * kStep, "1"});
  for (const auto& [format, step, jobs] : sweeps) {
    std::vector<std::string> arguments = {"convert",  "-q",   "-j", jobs,
                                          "--format", format, "-o", dir.File(format)};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    rlim_t limit = 4 * kMegabyte;
    // Below the least space the program answers --version in, the loader or the start-up code
    // that runs before main fails (127, or an abort while a library's static objects are made),
    // which no program can answer for; how much that takes depends on the build.
    while (limit < 256 * kMegabyte && RunWithClosedDescriptors({"--version"}, {}, limit) != 0) {
      limit += kMegabyte;
    }
    // 127: the system could not even start the program in so little; 64: the workbook module
    // could not be loaded into it.
    for (int started = 127; limit < 256 * kMegabyte && (started == 127 || started == 64);) {
      started = RunWithClosedDescriptors(arguments, {}, limit);
      if (started == 127 || started == 64) limit += kMegabyte;
    }
    int status = -1;
    for (; status != 0 && limit < 512 * kMegabyte; limit += step) {
      SCOPED_TRACE(std::string(format) + ", address space " + std::to_string(limit) + " bytes");
      status = RunWithClosedDescriptors(arguments, {}, limit);
      EXPECT_LT(status, 128) << "ended by signal " << status - 128;
      if (status >= 128) break;
      EXPECT_EQ(LeftBehind(dir.File(format), format), "");
    }
    EXPECT_EQ(status, 0) << format;
  }
}
#endif

// The tool started with `arguments`, its standard input and output the descriptors given,
// standard error a file, TMPDIR `temporaryDirectory`.
struct StartedTool {
  pid_t pid = -1;
  std::string errPath;

  // Waits at most `seconds` for the tool to end and returns its exit status, or -(the signal)
  // when a signal ended it; kills it and returns -1000 when it does not end in time.
  int Wait(int seconds) const {
    for (int waited = 0; waited < seconds * 20; ++waited) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      }
      usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1000;
  }
};

StartedTool StartTool(const std::vector<std::string>& arguments, int input, int output,
                      const std::string& temporaryDirectory, const std::string& errPath,
                      rlim_t addressSpace = 0) {
  StartedTool tool;
  tool.errPath = errPath;
  tool.pid = LaunchTool(
      arguments,
      [&] {
        dup2(input, 0);
        dup2(output, 1);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        // Not the test's ends of its pipes: a reader that went away must be gone.
        for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
        setenv("TMPDIR", temporaryDirectory.c_str(), 1);
      },
      addressSpace);
  return tool;
}

TEST(HostileUse, AReportReaderThatGoesAwayStopsTheBatchCleanly) {
  TempDir dir;
  std::vector<std::string> arguments = {"convert", "-j", "2", "-o", dir.File("out")};
  // Enough lines of reports to fill the tool's buffer of standard output and the pipe's.
  DocBuilder doc;
  for (int line = 0; line < 200; ++line) doc.Text("line " + std::to_string(line)).Hnl();
  for (int i = 0; i < 1500; ++i) {
    arguments.push_back(dir.File("r" + std::to_string(i) + ".rdo"));
    WriteFile(arguments.back(), doc.Build());
  }
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int null = open("/dev/null", O_RDONLY);
  const StartedTool tool = StartTool(arguments, null, ends[1], dir.path(), dir.File("err"));
  close(null);
  close(ends[1]);
  // `head -1`: one line, then away.
  char byte = 0;
  while (read(ends[0], &byte, 1) == 1 && byte != '\n') {
  }
  close(ends[0]);
  EXPECT_EQ(tool.Wait(60), 128 + SIGPIPE) << "not an exit status, or not that of SIGPIPE";
  EXPECT_EQ(TemporaryFilesIn(dir.File("out")), std::vector<std::string>{});
  EXPECT_NE(ReadFile(dir.File("err")), "") << "nothing said";
}

TEST(HostileUse, EveryStopSignalEndsACopyOfAStandardStreamAndRemovesIt) {
  struct Case {
    const char* name;
    int signal;
    bool fromStandardInput;  // else: to a standard output nobody reads
  };
  const Case cases[] = {
      {"SIGTERM while copying out", SIGTERM, false}, {"SIGINT while copying out", SIGINT, false},
      {"SIGHUP while copying out", SIGHUP, false},   {"SIGQUIT while copying out", SIGQUIT, false},
      {"SIGQUIT while spooling in", SIGQUIT, true},  {"SIGUSR1 while spooling in", SIGUSR1, true}};
  DocBuilder big;
  // A worksheet far larger than a pipe holds.
  for (int line = 0; line < 8000; ++line)
    big.Text("a line of some length " + std::to_string(line)).Hnl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string temporary = dir.File("tmp");
    std::filesystem::create_directory(temporary);
    WriteFile(dir.File("big.rdo"), big.Build());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    StartedTool tool;
    if (c.fromStandardInput) {
      // A writer that keeps standard input open and sends a little now and then.
      tool = StartTool({"convert", "-", dir.File("out.wk1")}, ends[0], open("/dev/null", O_WRONLY),
                       temporary, dir.File("err"));
      ASSERT_EQ(write(ends[1], "text", 4), 4);
    } else {
      tool = StartTool({"convert", dir.File("big.rdo"), "-"}, open("/dev/null", O_RDONLY), ends[1],
                       temporary, dir.File("err"));
    }
    // Until the tool waits: its copy of the stream is in its private directory.
    for (int waited = 0; waited < 200 && std::filesystem::is_empty(temporary); ++waited)
      usleep(10000);
    usleep(300 * 1000);
    kill(tool.pid, c.signal);
    EXPECT_EQ(tool.Wait(10), 128 + c.signal);
    close(ends[0]);
    close(ends[1]);
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "a copy of a stream is left";
  }
}

TEST(HostileUse, AnOutputAmongTheSystemsDevicesIsRefused) {
  TempDir dir;
  const std::string input = dir.File("in.rdo");
  WriteFile(input, DocBuilder().Text("x").Hnl().Build());
  std::filesystem::create_directory_symlink("/dev", dir.File("devices"));
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
  };
  const Case cases[] = {
      {{"convert", input, "/dev/vorelkaw-test-probe.wk1"}, "/dev/vorelkaw-test-probe.wk1"},
      {{"convert", input, dir.File("devices/vorelkaw-test-probe.wk1")},
       dir.File("devices/vorelkaw-test-probe.wk1")},
      {{"convert", input, "/proc/self/fd/1"}, "/proc/self/fd/1"},
      {{"convert", "-o", "/dev", input}, "/dev/in.wk1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const ProcessResult result = RunTool(c.arguments);
    std::filesystem::remove("/dev/vorelkaw-test-probe.wk1");
    std::filesystem::remove("/dev/in.wk1");
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.err, "vorelkaw: convert: " + c.output +
                              ": an output in /dev or /proc is refused; - writes to standard "
                              "output\nTry 'vorelkaw --help'.\n");
  }
}

TEST(HostileUse, TheSharedMemoryFileSystemTakesOutputsAsAnyDirectory) {
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm here";
  TempDir dir;
  const std::string input = dir.File("in.rdo");
  WriteFile(input, DocBuilder().Text("x").Hnl().Build());
  const std::string output = "/dev/shm/vorelkaw-test-" + std::to_string(getpid()) + ".wk1";
  const ProcessResult result = RunTool({"convert", input, output});
  const bool written = std::filesystem::is_regular_file(output);
  std::filesystem::remove(output);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(written);
}

// A directory a stranger prepared, holding files named like the libraries the tool loads: the
// tool must never look for its libraries in the directory it is run from.
TEST(HostileUse, LibrariesInTheWorkingDirectoryAreNeverLoaded) {
  TempDir dir;
  for (const char* library :
       {"libvorelkaw.so.1", "libstdc++.so.6", "libgcc_s.so.1", "libm.so.6", "libc.so.6"}) {
    WriteFile(dir.File(library), "not a library");
  }
  WriteFile(dir.File("in.rdo"), DocBuilder().Text("x").Hnl().Build());
  ProcessOptions inDir;
  inDir.workingDirectory = dir.path();
  const ProcessResult result = RunTool({"convert", "in.rdo", "out.wk1"}, inDir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("out.wk1")));
}

TEST(HostileUse, NamesReachTheTerminalWithTheirControlBytesEscaped) {
  TempDir dir;
  const std::string forged = "a\x1b[2Jb\nvorelkaw: all fine\xff.rdo";
  const ProcessResult missing = RunTool({"convert", dir.File(forged), dir.File("out.wk1")});
  EXPECT_EQ(missing.err, "vorelkaw: " + dir.File("a\\033[2Jb\\nvorelkaw: all fine\\377.rdo") +
                             ": Can't find input file (No such file or directory)\n");
  WriteFile(dir.File("tab\tname.rdo"), DocBuilder().Text("x").Hnl().Build());
  const ProcessResult converted =
      RunTool({"convert", "-o", dir.File("out"), dir.File("tab\tname.rdo")});
  EXPECT_EQ(converted.out,
            dir.File("tab\\tname.rdo") + " -> " + dir.File("out/tab\\tname.wk1") + "\n");
}

// What no worksheet is, however much of it there is, is refused at its first record that no
// worksheet has; the space the tool may take is bounded, so that a tool that read it all would
// fail rather than take the machine's memory.
TEST(HostileUse, ShowRefusesWhatIsNoWorksheetAtItsFirstForeignRecord) {
  TempDir dir;
  const std::string bof("\x00\x00\x02\x00\x06\x04", 6);
  WriteFile(dir.File("zeros.wk1"), bof + std::string(64 * 1024 * 1024, '\0'));
  std::string foreign = bof;
  for (int i = 0; i < 1000000; ++i) foreign += "\x1e\x4e\x10\x00";
  WriteFile(dir.File("foreign.wk1"), foreign);
  struct Case {
    const char* input;
    const char* error;
  };
  const Case cases[] = {
      {"/dev/zero",
       "vorelkaw: standard input: Not a worksheet: the file does not begin with a BOF record\n"},
      {"zeros.wk1", "vorelkaw: standard input: Damaged worksheet: a second BOF record at byte 6\n"},
      {"foreign.wk1",
       "vorelkaw: standard input: Not a worksheet: the record at byte 6 has the opcode 0x4E1E, "
       "which no worksheet record has\n"},
  };
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr rlim_t kAddressSpace = 0;  // the sanitizers reserve more than any limit
#else
  constexpr rlim_t kAddressSpace = 256 * 1024 * 1024;
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string path = c.input[0] == '/' ? c.input : dir.File(c.input);
    const int input = open(path.c_str(), O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    const StartedTool tool =
        StartTool({"show"}, input, output, dir.path(), dir.File("err"), kAddressSpace);
    close(input);
    close(output);
    EXPECT_EQ(tool.Wait(20), 5);
    EXPECT_EQ(ReadFile(dir.File("err")), c.error);
  }
}

TEST(HostileUse, CsvFormulasOptionKeepsLabelsThatWouldRun) {
  TempDir dir;
  const std::string input = dir.File("in.rdo");
  WriteFile(input, DocBuilder().Text("=1+1").Hnl().Text("-7").Hnl().Build());
  ASSERT_EQ(RunTool({"convert", input, dir.File("guarded.csv")}).exitCode, 0);
  ASSERT_EQ(RunTool({"convert", "--csv-formulas", input, dir.File("kept.csv")}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir.File("guarded.csv")), "'=1+1\r\n-7\r\n");
  EXPECT_EQ(ReadFile(dir.File("kept.csv")), "=1+1\r\n-7\r\n");
}

}  // namespace
}  // namespace vorelkaw::cli::testing
