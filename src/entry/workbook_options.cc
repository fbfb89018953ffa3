/*
 * Turns an option's name and its text into a field of WorkbookSettings in two steps:
 * WorkbookOptionNamed finds the option, and ReadWorkbookOption hands the text to the reader for
 * that option's kind of value. Each reader checks the whole text before it stores, so a refused
 * value leaves the settings untouched.
 */
#include "entry/workbook_options.h"

#include <charconv>
#include <system_error>

namespace vorelkaw {
namespace {

// Must keep the order of WorkbookOption's enumerators, because the index of a match is cast to the
// enum.
constexpr std::string_view kOptionNames[kWorkbookOptions] = {"tables", "autofilter", "sheet",
                                                             "time"};
constexpr size_t kMaxSheetNameBytes = 255;
constexpr int64_t kLatestTime = 253402300799;  // 9999-12-31T23:59:59Z

bool ReadSwitch(std::string_view value, bool& on) {
  if (value != "0" && value != "1") return false;
  on = value == "1";
  return true;
}

bool ReadSheetName(std::string_view value, std::string_view& name) {
  if (value.empty() || value.size() > kMaxSheetNameBytes) return false;
  name = value;
  return true;
}

bool ReadTime(std::string_view value, std::optional<int64_t>& time) {
  int64_t seconds = 0;
  const char* end = value.data() + value.size();
  const auto [stop, failure] = std::from_chars(value.data(), end, seconds);
  // An overflowing number fails through the error code, and "12s" through `stop`, which halts at
  // the "s".
  if (failure != std::errc() || stop != end || seconds < 1 || seconds > kLatestTime) return false;
  time = seconds;
  return true;
}

}  // namespace

std::optional<WorkbookOption> WorkbookOptionNamed(std::string_view name) {
  for (int index = 0; index < kWorkbookOptions; ++index) {
    if (kOptionNames[index] == name) return static_cast<WorkbookOption>(index);
  }
  return std::nullopt;
}

bool ReadWorkbookOption(WorkbookOption option, std::string_view value, WorkbookSettings& settings) {
  switch (option) {
    case WorkbookOption::kTables:
      return ReadSwitch(value, settings.tables);
    case WorkbookOption::kAutofilter:
      return ReadSwitch(value, settings.autofilter);
    case WorkbookOption::kSheet:
      return ReadSheetName(value, settings.sheetName);
    case WorkbookOption::kTime:
      return ReadTime(value, settings.time);
  }
  return false;
}

}  // namespace vorelkaw
