// Whole conversions of arbitrary documents with one kind of platform call failing: the first
// four bytes choose the fault (the kind of call, which of them fails first, once or from then
// on, how a write fails), the rest is the document, converted once untouched for reference.
//
// A fault may end the conversion with any return code, but it must release every memory block
// and file handle, leave no temporary file (unless the system refused to remove it) and leave
// the earlier output as it was; a conversion
// that succeeds in spite of the fault must write exactly the reference's bytes, and a fault
// that never struck must change nothing at all.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "conversion_workspace.h"
#include "entry/host_conversion.h"
#include "testing/fault_platform.h"

namespace {

using vorelkaw::fuzzing::Require;
using vorelkaw::fuzzing::Workspace;
using vorelkaw::testing::Call;
using vorelkaw::testing::FaultPlatform;
using vorelkaw::testing::WriteFault;

constexpr size_t kFaultBytes = 4;
constexpr int kCallKinds = static_cast<int>(Call::kRemove) + 1;
constexpr int kWriteFaults = static_cast<int>(WriteFault::kShort) + 1;
// Conversions of fuzzed documents make far fewer calls of any kind than this.
constexpr int kOrdinals = 1024;

struct Conversion {
  int16_t returnCode = 0;
  std::string message;
  bool completed = false;
  std::string output;
};

// `fault` is the kind of call that `platform` fails.
Conversion Convert(const Workspace& workspace, std::string_view document, FaultPlatform& platform,
                   Call fault) {
  workspace.Prepare(document);
  // The document's length picks the output format, so each driver meets every fault. A workbook
  // is stamped with its input's time, which each run writes afresh: the time is named, so that
  // the run with a fault and the run without one can be compared byte for byte.
  const char* const selectors[] = {"1", "c", VORELKAW_WITH_XLSX ? "x;time=1700000000" : "1"};
  const char* selector = selectors[document.size() % std::size(selectors)];
  const vorelkaw::HostResult result = vorelkaw::ConvertForHost(
      platform, workspace.input().c_str(), workspace.output().c_str(), selector, nullptr);
  Conversion conversion;
  conversion.returnCode = result.returnCode;
  conversion.message = result.message;
  conversion.completed = result.returnCode == 0 && conversion.message == "Success";
  const bool removalRefused = platform.FaultTriggered() && fault == Call::kRemove;
  conversion.output = workspace.CheckFiles(document, conversion.completed, result.message,
                                           removalRefused, selector[0]);
  Require(platform.LiveBlocks() == 0, std::to_string(platform.LiveBlocks()) +
                                          " memory blocks left after \"" + conversion.message +
                                          "\"");
  Require(platform.OpenHandles() == 0, std::to_string(platform.OpenHandles()) +
                                           " file handles left after \"" + conversion.message +
                                           "\"");
  const int16_t code = conversion.returnCode;
  Require(code == 0 || code == 1 || code == 2 || code == 4 || code == 5 || code == 8 || code == 11,
          "return code " + std::to_string(code));
  return conversion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kFaultBytes) return 0;
  static const Workspace workspace;
  const auto call = static_cast<Call>(data[0] % kCallKinds);
  const int ordinal = 1 + (data[1] | data[2] << 8) % kOrdinals;
  const bool persistent = (data[3] & 1) != 0;
  const auto how = static_cast<WriteFault>((data[3] >> 1) % kWriteFaults);
  const std::string_view document(reinterpret_cast<const char*>(data) + kFaultBytes,
                                  size - kFaultBytes);

  FaultPlatform untouched;
  const Conversion reference = Convert(workspace, document, untouched, call);
  FaultPlatform platform;
  platform.FailAt(call, ordinal, persistent, how);
  const Conversion faulted = Convert(workspace, document, platform, call);

  if (!platform.FaultTriggered()) {
    Require(faulted.returnCode == reference.returnCode && faulted.message == reference.message &&
                faulted.output == reference.output,
            "a fault that never struck changed the conversion");
  } else if (faulted.completed) {
    Require(reference.completed && faulted.output == reference.output,
            "a conversion that succeeded in spite of a fault wrote other bytes");
  }
  return 0;
}
