// The options call with its input in memory, swept: every allocation and every file call of
// the workbook's temporary file failed in turn ends with a status of its kind, releases every
// block and handle, hands over no output, and leaves no file behind; a run the fault does not
// touch gives the reference bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/sweep.h"
#include "testing/temporary_directory.h"
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
#include "testing/workbook_xml.h"
#endif

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;
using testing::FaultClass;
using testing::SweepRun;

std::string Document() {
  DocBuilder doc;
  doc.Text("Stock report").Hnl().Xcs("EUR").Xcp(1);
  for (int table = 0; table < 2; ++table) {
    doc.Ntb({0, 12, 20}, {0, 2, 1}).TableStart(3);
    for (int row = 0; row < 60; ++row) {
      doc.Text("Item " + std::to_string(row)).Tab().Text(std::to_string(row * 1000 + table));
      doc.Tab().Text("(" + std::to_string(row) + ".25 EUR)").Hnl();
    }
    doc.TableEnd().Text("After table " + std::to_string(table)).Hnl();
  }
  return doc.Build();
}

enum class Target { kMemory, kCallbacks, kCells };

struct Case {
  const char* format;
  Target target;
};

int Collect(void* user, const void* data, size_t size) {
  static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
  return 0;
}

int CollectCell(void* user, const VorelkawCell* cell) {
  *static_cast<std::string*>(user) +=
      std::to_string(cell->row) + "," + std::to_string(cell->column) + ":" + cell->text + ";";
  return 0;
}

// One conversion on `platform`: its status and what it handed over.
struct Outcome {
  StatusCode status = ST_OK;
  bool resultMade = false;
  std::string output;
};

Outcome Convert(Platform& platform, const std::string& document, const Case& c) {
  Outcome run;
  VorelkawOptions* options = NewOptions(SystemPlatform());
  EXPECT_EQ(SetInputMemory(options, document.data(), document.size()), ST_OK);
  EXPECT_EQ(SetNamedOption(options, "format", c.format), ST_OK);
  switch (c.target) {
    case Target::kMemory:
      EXPECT_EQ(SetOutputMemory(options), ST_OK);
      break;
    case Target::kCallbacks:
      EXPECT_EQ(SetOutputCallbacks(options, Collect, &run.output), ST_OK);
      break;
    case Target::kCells:
      EXPECT_EQ(SetCellSink(options, CollectCell, &run.output), ST_OK);
      break;
  }
  VorelkawResult* result = nullptr;
  run.status = ConvertWithOptions(platform, options, &result);
  run.resultMade = result != nullptr;
  void* data = nullptr;
  size_t size = 0;
  if (TakeOutput(result, &data, &size) == ST_OK) {
    EXPECT_EQ(run.status, ST_OK) << "an output handed over after a failure";
    run.output.assign(static_cast<const char*>(data), size);
    MemFree(data);
  }
  FreeResult(result);
  FreeOptions(options);
  return run;
}

const FaultClass kFaultClasses[] = {
    {"AllocationOnce", Call::kGlobalAlloc, false},
    {"AllocationFromThenOn", Call::kGlobalAlloc, true},
    {"LockOnce", Call::kGlobalLock, false},
    {"CreateExclusiveFromThenOn", Call::kCreateExclusive, true},
    {"ReadOnce", Call::kRead, false},
    {"SeekOnce", Call::kSeek, false},
    {"SyncOnce", Call::kSync, false},
};

// The statuses a failed call of `fault` may end a conversion with.
std::vector<StatusCode> StatusesOf(const FaultClass& fault) {
  switch (fault.call) {
    case Call::kGlobalAlloc:
    case Call::kGlobalLock:
      return {ST_OUT_OF_MEMORY, ST_NOMEM_ENTRY,     ST_NOMEM_ROW,
              ST_NOMEM_STRING,  ST_CANT_FIND_INPUT, ST_CANT_CREATE_OUTPUT};
    case Call::kCreateExclusive:
      return {ST_CANT_CREATE_OUTPUT};
    // The finished workbook is read back from the writer's directory into the output: a read
    // that fails there fails the writing.
    case Call::kRead:
      return {ST_READ_ERROR, ST_WRITE_ERROR};
    case Call::kSeek:
      return {ST_READ_ERROR};
    default:
      return {ST_WRITE_ERROR};
  }
}

class ApiFaultSweep : public ::testing::TestWithParam<std::tuple<const FaultClass*, Case>> {};

TEST_P(ApiFaultSweep, EveryFaultEndsCleanlyWithAStatusOfItsKind) {
  const FaultClass& fault = *std::get<0>(GetParam());
  const Case c = std::get<1>(GetParam());
  if (!VORELKAW_WITH_XLSX && std::string(c.format) == "xlsx") GTEST_SKIP() << "no XLSX here";
  testing::TempDir scratch;
  const testing::ScopedTemporaryDirectory temporary(scratch.path());
  const std::string document = Document();
  testing::FaultPlatform reference;
  const Outcome expected = Convert(reference, document, c);
  ASSERT_EQ(expected.status, ST_OK);
  ASSERT_FALSE(expected.output.empty());
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
  // Every run that completes gives these very bytes.
  if (std::string(c.format) == "xlsx") {
    EXPECT_EQ(testing::WorkbookBytesXmlFault(expected.output), "");
  }
#endif
  const std::vector<StatusCode> allowed = StatusesOf(fault);
  Outcome run;
  const int runs = testing::SweepFaults(
      fault, [&](Platform& platform) { run = Convert(platform, document, c); },
      [&](const SweepRun& swept) {
        EXPECT_TRUE(scratch.Entries().empty()) << "a temporary file is left";
        // A fault the conversion recovers from (a candidate name taken, a failure of what only
        // the progress needs) may still give the whole output.
        if (run.status == ST_OK) {
          EXPECT_TRUE(testing::BytesEqual(run.output, expected.output));
          return;
        }
        EXPECT_FALSE(swept.failures.empty()) << "a failure no fault caused";
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), run.status), allowed.end())
            << StatusName(run.status);
        EXPECT_TRUE(run.resultMade || run.status == ST_OUT_OF_MEMORY);
      });
  EXPECT_GE(runs, 2) << "the conversion never made the call this sweep fails";
  RecordProperty("runs", runs);
}

std::vector<std::tuple<const FaultClass*, Case>> SweepCases() {
  std::vector<std::tuple<const FaultClass*, Case>> cases;
  for (const FaultClass& fault : kFaultClasses) {
    const bool fileCall = fault.call != Call::kGlobalAlloc && fault.call != Call::kGlobalLock;
    for (const char* format : {"wk1", "csv", "xlsx"}) {
      // Only the workbook goes through a file of its own; the other writers touch none.
      if (fileCall && std::string(format) != "xlsx") continue;
      for (const Target target : {Target::kMemory, Target::kCallbacks}) {
        cases.emplace_back(&fault, Case{format, target});
      }
    }
    if (!fileCall) cases.emplace_back(&fault, Case{"wk1", Target::kCells});
  }
  return cases;
}

std::string SweepName(const ::testing::TestParamInfo<ApiFaultSweep::ParamType>& test) {
  const Case c = std::get<1>(test.param);
  const char* target = c.target == Target::kMemory      ? "Memory"
                       : c.target == Target::kCallbacks ? "Callbacks"
                                                        : "Cells";
  return std::string(std::get<0>(test.param)->name) + "_" + c.format + "_" + target;
}

INSTANTIATE_TEST_SUITE_P(MemoryInput, ApiFaultSweep, ::testing::ValuesIn(SweepCases()), SweepName);

}  // namespace
}  // namespace vorelkaw
