// Every allocation and every file call of a whole conversion, failed in turn: each fault gives
// the return code and message of what the failing call was for, releases every block and
// handle, leaves no temporary file, and leaves an existing output byte for byte as it was.
// The host's stop request is swept the same way, at every progress report.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#include "testing/messages.h"
#include "testing/sweep.h"
#include "wk1_reading/structure_check.h"
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
#include "testing/workbook_xml.h"
#endif

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;
using testing::FaultClass;
using testing::FaultPlatform;
using testing::FaultSite;
using testing::KeepInputSetting;
using testing::SweepRun;
using testing::TempDir;
using testing::WriteFault;

constexpr char kOldOutput[] = "the worksheet of an earlier conversion";
using namespace testing::messages;
// Candidates MakeUniqueName tries before it gives up.
constexpr int kNameCandidates = 27;

struct Document {
  const char* name;
  std::string bytes;
  // The messages a failed allocation while the document is read may give: tables take rows,
  // entries and strings; the number conventions take separator strings.
  std::vector<const char*> readingMemoryMessages;
};

// Long enough that input and output each span several 2048-byte buffers.
Document RunningText() {
  DocBuilder doc;
  doc.Hf1().Text("Quarterly figures").Hfx(5).Hf1().Text("Harbour Row Trading").Hfx(2).Stm(2);
  for (int line = 0; line < 400; ++line) {
    doc.Text("Line " + std::to_string(line) + " of the running text").Hnl();
    if (line % 10 == 0) doc.Text(std::to_string(line * 125) + ".50").Snl().Tab().Hnl();
  }
  return {"RunningText", doc.Build(), {}};
}

Document SeveralTables() {
  DocBuilder doc;
  doc.Text("Stock report").Hnl();
  for (int table = 0; table < 3; ++table) {
    doc.Ntb({0, 12, 20, 30}, {0, 2, 1, 2}).TableStart(4);
    for (int row = 0; row < 5; ++row) {
      doc.Text("Item " + std::to_string(row)).Tab().Text(std::to_string(row * 1000 + table));
      doc.Tab().Tab().Text("(" + std::to_string(row) + ".25)").Hnl();
    }
    doc.TableEnd().Text("After table " + std::to_string(table)).Hnl();
  }
  return {"SeveralTables", doc.Build(), {kNoMemoryForEntry, kNoMemoryForRow, kNoMemoryForString}};
}

Document Separators() {
  DocBuilder doc;
  doc.Text("1,234.50").Hnl().Xds(",").Xts(".").Xcs("DM").Xcp(1);
  for (int line = 0; line < 20; ++line) doc.Text(std::to_string(line) + ".500,25 DM").Hnl();
  doc.Xcs("EUR").Text("12,5 EUR").Hnl().Xts(" ").Text("1 000,5").Hnl();
  return {"Separators", doc.Build(), {kOutOfMemory}};
}

const std::vector<Document>& Documents() {
  static const std::vector<Document> documents = {RunningText(), SeveralTables(), Separators()};
  return documents;
}

// What a conversion must end with.
struct Outcome {
  int16_t returnCode = 0;
  std::vector<const char*> messages = {"Success"};
  bool replaced = true;       // the output holds the new worksheet
  bool beforeDriver = false;  // the conversion stopped before it touched the input
};

Outcome Failure(int16_t returnCode, std::vector<const char*> messages, bool beforeDriver = false) {
  return {returnCode, std::move(messages), false, beforeDriver};
}

// The outcome one failed call causes, or nothing when the conversion goes on regardless.
std::optional<Outcome> ConsequenceOf(Call call, FaultSite site, const Document& document) {
  switch (call) {
    case Call::kGlobalAlloc:
    case Call::kGlobalLock:
      switch (site) {
        case FaultSite::kNameBlock:
          return Failure(8, {kOutOfMemory}, true);
        case FaultSite::kInputOpen:
          return Failure(1, {kCantFindInput});
        case FaultSite::kOutputOpen:
          return Failure(1, {kCantCreateOutput});
        case FaultSite::kReading:
          return Failure(8, document.readingMemoryMessages);
        default:
          return Failure(8, {kOutOfMemory});  // the separator defaults
      }
    case Call::kOpen:
      return Failure(1, {site == FaultSite::kInputOpen ? kCantFindInput : kCantCreateOutput});
    // The finished workbook is read back from the writer's directory into the output.
    case Call::kRead:
      if (site == FaultSite::kOutput) return Failure(4, {kWriteError});
      return Failure(2, {kReadError});
    case Call::kWrite:
    case Call::kSync:
      return Failure(4, {kWriteError});
    // Nothing was written to the input, so a failed close of it loses nothing.
    case Call::kClose:
      if (site == FaultSite::kOutput) return Failure(4, {kWriteError});
      return std::nullopt;
    // The input's size serves progress alone, and a fresh output is at its start already; but
    // reading from anywhere but the input's start would measure another document.
    case Call::kSeek:
      if (site == FaultSite::kInput) return Failure(2, {kReadError});
      return std::nullopt;
    case Call::kRename:
      return Failure(1, {kRenameFailed});
    case Call::kCreatePrivateDirectory:
      return Failure(1, {kCantCreateOutput});
    // The next candidate name is tried; removals are never reported.
    case Call::kCreateExclusive:
    case Call::kRemove:
      return std::nullopt;
  }
  return std::nullopt;
}

Outcome ExpectedOutcome(const FaultClass& fault, const SweepRun& run, const Document& document) {
  const auto reserveFailures =
      std::count(run.failures.begin(), run.failures.end(), FaultSite::kReserveName);
  if (reserveFailures >= kNameCandidates) return Failure(1, {kCantCreateOutput}, true);
  for (const FaultSite site : run.failures) {
    if (std::optional<Outcome> outcome = ConsequenceOf(fault.call, site, document)) {
      return *outcome;
    }
  }
  return Outcome{};
}

// One document in a directory of its own beside an earlier output. The input is written afresh
// before every run: without W4WSAV each conversion that got past its arguments removes it.
class ConversionSweep {
 public:
  ConversionSweep(const Document& document, const char* selector)
      : document_(document),
        selector_(selector),
        input_(dir_.File("input.rdo")),
        output_(dir_.File("output.wk1")) {
    testing::WriteFile(input_, document.bytes);
    const std::string referencePath = dir_.File("reference.wk1");
    const HostResult result =
        ConvertForHost(SystemPlatform(), input_.c_str(), referencePath.c_str(), selector, nullptr);
    EXPECT_EQ(result.returnCode, 0) << result.message;
    reference_ = testing::ReadFile(referencePath);
    if (selector[0] == '1') {
      EXPECT_EQ(wk1_reading::Wk1StructureError(reference_), "");
    }
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
    // Every run that replaces the output writes these very bytes.
    if (selector[0] == 'x') {
      EXPECT_EQ(testing::WorkbookXmlFault(referencePath), "");
    }
#endif
    std::remove(referencePath.c_str());
  }

  HostResult Convert(Platform& platform, ProgressCallback progress = nullptr) {
    testing::WriteFile(input_, document_.bytes);
    testing::WriteFile(output_, kOldOutput);
    return ConvertForHost(platform, input_.c_str(), output_.c_str(), selector_, progress);
  }

  // The files a run leaves: the output, new or old, the input only when it was kept, and a
  // writer's private directory only when a file in it could not be removed.
  void CheckFiles(bool replaced, bool inputKept, bool workDirectoryKept = false) {
    const std::string output = testing::ReadFile(output_);
    if (replaced) {
      EXPECT_TRUE(testing::BytesEqual(output, reference_)) << "not the reference worksheet";
    } else {
      EXPECT_TRUE(testing::BytesEqual(output, kOldOutput)) << "the earlier output changed";
    }
    std::vector<std::string> expected = {"output.wk1"};
    if (inputKept) expected.insert(expected.begin(), "input.rdo");
    std::vector<std::string> entries = dir_.Entries();
    if (workDirectoryKept) {
      const auto kept = std::find_if(entries.begin(), entries.end(), [](const std::string& name) {
        return name.starts_with("vk");
      });
      ASSERT_NE(kept, entries.end()) << "the work directory is gone";
      // Cleared for the next run.
      std::filesystem::remove_all(dir_.File(*kept));
      entries.erase(kept);
    }
    EXPECT_EQ(entries, expected) << "a temporary file is left, or the input is wrong";
  }

 private:
  TempDir dir_;
  const Document& document_;
  const char* selector_;
  std::string input_;
  std::string output_;
  std::string reference_;
};

const FaultClass kFaultClasses[] = {
    {"AllocationOnce", Call::kGlobalAlloc, false},
    {"AllocationFromThenOn", Call::kGlobalAlloc, true},
    {"LockOnce", Call::kGlobalLock, false},
    {"LockFromThenOn", Call::kGlobalLock, true},
    {"OpenOnce", Call::kOpen, false},
    {"OpenFromThenOn", Call::kOpen, true},
    {"ReadOnce", Call::kRead, false},
    {"ReadFromThenOn", Call::kRead, true},
    {"WriteErrorOnce", Call::kWrite, false, WriteFault::kError},
    {"WriteErrorFromThenOn", Call::kWrite, true, WriteFault::kError},
    {"WriteNoSpaceOnce", Call::kWrite, false, WriteFault::kNoSpace},
    {"WriteNoSpaceFromThenOn", Call::kWrite, true, WriteFault::kNoSpace},
    {"WriteShortOnce", Call::kWrite, false, WriteFault::kShort},
    {"WriteShortFromThenOn", Call::kWrite, true, WriteFault::kShort},
    {"CloseOnce", Call::kClose, false},
    {"CloseFromThenOn", Call::kClose, true},
    {"SeekOnce", Call::kSeek, false},
    {"SeekFromThenOn", Call::kSeek, true},
    {"SyncOnce", Call::kSync, false},
    {"CreateExclusiveOnce", Call::kCreateExclusive, false},
    {"CreateExclusiveFromThenOn", Call::kCreateExclusive, true},
    {"RenameOnce", Call::kRename, false},
    {"RemoveOnce", Call::kRemove, false},
    {"RemoveFromThenOn", Call::kRemove, true},
    {"PrivateDirectoryOnce", Call::kCreatePrivateDirectory, false},
};

// Every output format: the worksheet, CSV, and the workbook where this build has it. The
// finished workbook is copied into the output through the platform, so for XLSX too the sweep
// reaches every write.
std::vector<const char*> Selectors() {
  std::vector<const char*> selectors = {"1", "c"};
  // The sheet's name and the time fixed: a workbook is named after its output and stamped with
  // its input's time, and the sweep compares outputs of other names and inputs of other times.
  if (VORELKAW_WITH_XLSX) selectors.push_back("x;sheet=Sheet1;time=1700000000");
  return selectors;
}

class FaultSweep
    : public ::testing::TestWithParam<std::tuple<const Document*, const FaultClass*, const char*>> {
};

TEST_P(FaultSweep, EveryFaultEndsCleanlyWithItsStatus) {
  const Document& document = *std::get<0>(GetParam());
  const FaultClass& fault = *std::get<1>(GetParam());
  const char* selector = std::get<2>(GetParam());
  const KeepInputSetting removeInput(false);
  ConversionSweep sweep(document, selector);
  HostResult result{};
  const int runs = testing::SweepFaults(
      fault, [&](Platform& platform) { result = sweep.Convert(platform); },
      [&](const SweepRun& run) {
        const Outcome expected = ExpectedOutcome(fault, run, document);
        EXPECT_EQ(result.returnCode, expected.returnCode) << result.message;
        EXPECT_NE(std::find_if(
                      expected.messages.begin(), expected.messages.end(),
                      [&](const char* message) { return std::string(message) == result.message; }),
                  expected.messages.end())
            << "message \"" << result.message << "\"";
        const bool removeFailed = std::find(run.failures.begin(), run.failures.end(),
                                            FaultSite::kRemove) != run.failures.end();
        const bool workFileKept = std::find(run.failures.begin(), run.failures.end(),
                                            FaultSite::kRemoveWorkFile) != run.failures.end();
        sweep.CheckFiles(expected.replaced, expected.beforeDriver || removeFailed, workFileKept);
      });
  EXPECT_GE(runs, 2) << "the conversion never made the call this sweep fails";
  RecordProperty("runs", runs);
}

std::vector<const Document*> DocumentPointers() {
  std::vector<const Document*> pointers;
  for (const Document& document : Documents()) pointers.push_back(&document);
  return pointers;
}

std::vector<const FaultClass*> FaultClassPointers() {
  std::vector<const FaultClass*> pointers;
  for (const FaultClass& fault : kFaultClasses) pointers.push_back(&fault);
  return pointers;
}

std::string FormatName(const char* selector) {
  switch (selector[0]) {
    case 'c':
      return "Csv";
    case 'x':
      return "Xlsx";
    default:
      return "Wk1";
  }
}

std::string SweepName(const ::testing::TestParamInfo<FaultSweep::ParamType>& test) {
  return std::string(std::get<0>(test.param)->name) + "_" + std::get<1>(test.param)->name + "_" +
         FormatName(std::get<2>(test.param));
}

// Only the workbook is written in a private directory: the other formats make no such call for
// the sweep to fail.
bool CallTheFormatNeverMakes(const FaultClass& fault, const char* selector) {
  return selector[0] != 'x' && fault.call == Call::kCreatePrivateDirectory;
}

std::vector<FaultSweep::ParamType> SweepCases() {
  std::vector<FaultSweep::ParamType> cases;
  for (const Document* document : DocumentPointers()) {
    for (const FaultClass* fault : FaultClassPointers()) {
      for (const char* selector : Selectors()) {
        if (!CallTheFormatNeverMakes(*fault, selector))
          cases.emplace_back(document, fault, selector);
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllCalls, FaultSweep, ::testing::ValuesIn(SweepCases()), SweepName);

// The progress procedure answers "stop" at its k-th report, for every k: a stop at 0 percent is
// ignored, any later one ends the conversion like a failure but with return code 0.
int reportsUntilStop = 0;
int reportsMade = 0;

int16_t StopAtReport(int16_t /*percent*/) {
  ++reportsMade;
  return reportsMade == reportsUntilStop ? 1 : 0;
}

class StopSweep : public ::testing::TestWithParam<std::tuple<const Document*, const char*>> {};

TEST_P(StopSweep, EveryStopLeavesTheOldOutput) {
  const Document& document = *std::get<0>(GetParam());
  const KeepInputSetting keepInput(true);
  ConversionSweep sweep(document, std::get<1>(GetParam()));
  for (reportsUntilStop = 1;; ++reportsUntilStop) {
    SCOPED_TRACE("stop at report " + std::to_string(reportsUntilStop));
    reportsMade = 0;
    FaultPlatform platform;
    const HostResult result = sweep.Convert(platform, StopAtReport);
    EXPECT_EQ(platform.LiveBlocks(), 0);
    EXPECT_EQ(platform.OpenHandles(), 0);
    const bool stopped = reportsUntilStop > 1 && reportsUntilStop <= reportsMade;
    EXPECT_EQ(result.returnCode, 0);
    EXPECT_STREQ(result.message, stopped ? kStopped : "Success");
    sweep.CheckFiles(!stopped, true);
    if (reportsUntilStop > reportsMade) break;
  }
  EXPECT_GT(reportsUntilStop, 3) << "too few reports to sweep";
}

INSTANTIATE_TEST_SUITE_P(AllReports, StopSweep,
                         ::testing::Combine(::testing::ValuesIn(DocumentPointers()),
                                            ::testing::ValuesIn(Selectors())),
                         [](const ::testing::TestParamInfo<StopSweep::ParamType>& test) {
                           return std::string(std::get<0>(test.param)->name) + "_" +
                                  FormatName(std::get<1>(test.param));
                         });

#ifndef _WIN32
// The same write failure from a real device rather than the injected one: a file system that
// fills up, and a file-size limit. The input lies outside the device; only the output is full.
// Both need POSIX: a child process with a file-size limit, a tmpfs mounted for the test.
constexpr int kDeviceBytes = 64 * 1024;

std::string LargerThanTheDevice() {
  DocBuilder doc;
  for (int line = 0; line < 2500; ++line) {
    doc.Text("Line " + std::to_string(line) + " of a worksheet larger than the device").Hnl();
  }
  return doc.Build();
}

struct ChildResult {
  int16_t returnCode = -1;
  std::string message;
};

// Converts in a child process, so that a limit set by `restrict` binds that conversion alone.
ChildResult ConvertInChild(const std::string& input, const std::string& output,
                           const std::function<void()>& restrict) {
  int channel[2];
  EXPECT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    restrict();
    const HostResult result =
        ConvertForHost(SystemPlatform(), input.c_str(), output.c_str(), "1", nullptr);
    std::string report(reinterpret_cast<const char*>(&result.returnCode), sizeof(int16_t));
    report += result.message;
    _exit(write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size())
              ? 0
              : 1);
  }
  close(channel[1]);
  std::string report;
  char chunk[256];
  for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) {
    report.append(chunk, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ChildResult result;
  if (report.size() >= sizeof(int16_t)) {
    std::memcpy(&result.returnCode, report.data(), sizeof(int16_t));
    result.message = report.substr(sizeof(int16_t));
  }
  return result;
}

TEST(FullDevice, FileSizeLimitGivesWriteErrorAndKeepsTheOldOutput) {
  const KeepInputSetting keepInput(true);
  TempDir dir;
  const std::string input = dir.File("input.rdo");
  const std::string output = dir.File("output.wk1");
  testing::WriteFile(input, LargerThanTheDevice());
  testing::WriteFile(output, kOldOutput);
  const ChildResult result = ConvertInChild(input, output, [] {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead
    const rlimit limit{kDeviceBytes, kDeviceBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(result.returnCode, 4);
  EXPECT_EQ(result.message, kWriteError);
  EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(output), kOldOutput));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"input.rdo", "output.wk1"}));
}

// Unmounts the file system at `path` when it goes.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& path) : path_(path) {
    mkdir(path.c_str(), 0700);
    const std::string options = "size=" + std::to_string(kDeviceBytes);
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) reason_ = std::strerror(errno);
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string reason_;
};

TEST(FullDevice, FullFileSystemGivesWriteErrorAndKeepsTheOldOutput) {
  TempDir dir;
  const SmallFileSystem device(dir.File("device"));
  if (!device.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << device.reason();
  const std::string input = dir.File("input.rdo");
  const std::string output = dir.File("device/output.wk1");
  testing::WriteFile(input, LargerThanTheDevice());
  const KeepInputSetting keepInput(true);
  // For the workbook the device fills with the library's own temporary files, which it reports
  // when it assembles the archive.
  for (const char* selector : Selectors()) {
    SCOPED_TRACE(selector);
    testing::WriteFile(output, kOldOutput);
    const HostResult result =
        ConvertForHost(SystemPlatform(), input.c_str(), output.c_str(), selector, nullptr);
    EXPECT_EQ(result.returnCode, 4);
    EXPECT_STREQ(result.message, kWriteError);
    EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(output), kOldOutput));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("device"))) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"output.wk1"});
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace vorelkaw
