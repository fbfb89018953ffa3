// Whole conversions of arbitrary bytes, on the real file system: the bytes become the input
// file of a per-process directory (under TMPDIR, or in memory under /dev/shm) and go through
// ConvertForHost as a host's call would.
//
// Every conversion must end with a return code that its input can cause (success, malformed
// input, or too large for a worksheet: the files themselves never fail here), leave no
// temporary file, keep the input (W4WSAV is set) and either replace the old output with a
// structurally valid worksheet that `vorelkaw show` reads, or leave the old output as it was.
// The host sees 0, rising percentages and 100. Every fifth input length also stops the
// conversion at a percentage chosen by the length, to exercise the clean-up of a stopped one.
// The input's last byte picks the format selector: plain, naming each character set, or with an
// option the library refuses.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_workspace.h"
#include "entry/host_conversion.h"

namespace {

using vorelkaw::fuzzing::Require;

constexpr char kCancelledMessage[] = "Conversion terminated by caller";
constexpr char kSuccessMessage[] = "Success";

// What the host's progress procedure saw during the current conversion.
std::vector<int16_t> reported;
int16_t stopAt = -1;

struct Selector {
  const char* text;
  bool accepted;
};
constexpr Selector kSelectors[] = {
    {"1", true},
    {"1;charset=cp1252", true},
    {"1;charset=latin1", true},
    {"1;charset=utf-8", true},
    {"1;charset=cp437", true},
    {"1;charset=cp850", true},
    {"1;charset=raw", true},
    {"1abc;charset=UTF8", true},
    {"1;charset=ebcdic", false},
    {"1;charset", false},
    {"c", true},
    {"c;charset=utf-8", true},
    {"x", VORELKAW_WITH_XLSX != 0},
    {"x;charset=cp850", VORELKAW_WITH_XLSX != 0},
};

const Selector& SelectorFor(const uint8_t* data, size_t size) {
  return size == 0 ? kSelectors[0] : kSelectors[data[size - 1] % std::size(kSelectors)];
}

int16_t RecordProgress(int16_t percent) {
  reported.push_back(percent);
  return percent == stopAt ? 1 : 0;
}

void CheckProgress(bool completed) {
  for (size_t i = 0; i < reported.size(); ++i) {
    const int16_t percent = reported[i];
    const bool first = i == 0;
    const bool last = i + 1 == reported.size();
    if (percent == 0) {
      Require(first, "0 percent reported after other percentages");
    } else if (percent == 100) {
      Require(last, "100 percent reported before the end");
    } else {
      Require(percent > 0 && percent < 100, "a percentage outside 0 to 100");
      Require(first || percent > reported[i - 1], "percentages that do not rise");
    }
  }
  if (completed) Require(!reported.empty() && reported.back() == 100, "no 100 percent at the end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vorelkaw::fuzzing::Workspace workspace;
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  workspace.Prepare(document);
  reported.clear();
  stopAt = size % 5 == 4 ? static_cast<int16_t>(size % 101) : -1;

  const Selector& selector = SelectorFor(data, size);
  const vorelkaw::HostResult result =
      vorelkaw::ConvertForHost(vorelkaw::SystemPlatform(), workspace.input().c_str(),
                               workspace.output().c_str(), selector.text, RecordProgress);

  const int16_t code = result.returnCode;
  Require(selector.accepted || (code == 5 && reported.empty()),
          std::string("the selector ") + selector.text + " was not refused at once");
  Require(code == 0 || code == 5 || code == 11,
          "return code " + std::to_string(code) + " (" + result.message + ")");
  const bool completed = code == 0 && std::strcmp(result.message, kSuccessMessage) == 0;
  Require(code != 0 || completed || std::strcmp(result.message, kCancelledMessage) == 0,
          std::string("return code 0 with \"") + result.message + "\"");
  CheckProgress(completed);
  (void)workspace.CheckFiles(document, completed, result.message, false, selector.text[0]);
  return 0;
}
