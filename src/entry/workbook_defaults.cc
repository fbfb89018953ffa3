/*
 * Fills in only what is still unset: the sheet name from the output's file name, the time from the
 * input file and, failing that, from the clock.
 */
#include "entry/workbook_defaults.h"

#include <ctime>
#include <string_view>

namespace vorelkaw {
namespace {

// "dir/report.xlsx" gives "report"; a name that begins with its only dot keeps it (".xlsx").
std::string_view FileStem(std::string_view path, std::string_view separators) {
  const size_t lastSeparator = path.find_last_of(separators);
  if (lastSeparator != std::string_view::npos) path.remove_prefix(lastSeparator + 1);
  const size_t dot = path.rfind('.');
  // Only the last dot cuts, so "a.b.csv" gives "a.b"; a path that ends in a separator gives an
  // empty name.
  return dot == std::string_view::npos || dot == 0 ? path : path.substr(0, dot);
}

}  // namespace

void CompleteWorkbookSettings(Platform& platform, const char* inputName, const char* outputName,
                              WorkbookSettings& settings) {
  if (settings.sheetName.empty() && outputName != nullptr) {
    settings.sheetName = FileStem(outputName, platform.DirectorySeparators());
  }
  if (settings.time.has_value()) return;
  FileAttributes attributes;
  if (inputName != nullptr &&
      platform.ExamineName(inputName, attributes) == NameKind::kRegularFile) {
    settings.time = attributes.modifiedSeconds;
  }
  // Still unset here when, for one, the input name is null or names no regular file.
  if (!settings.time.has_value()) settings.time = static_cast<int64_t>(std::time(nullptr));
}

}  // namespace vorelkaw
