#include "output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vorelkaw::cli {
namespace {

struct FormatEntry {
  OutputFormat format;
  std::string_view name;
  std::string_view extension;
  char selector;
};

constexpr FormatEntry kFormats[] = {
    {OutputFormat::kWk1, "wk1", ".wk1", '1'},
    {OutputFormat::kXlsx, "xlsx", ".xlsx", 'x'},
    {OutputFormat::kCsv, "csv", ".csv", 'c'},
};

const FormatEntry& EntryOf(OutputFormat format) {
  return *std::find_if(std::begin(kFormats), std::end(kFormats),
                       [format](const FormatEntry& entry) { return entry.format == format; });
}

}  // namespace

std::string_view FormatName(OutputFormat format) { return EntryOf(format).name; }
std::string_view FormatExtension(OutputFormat format) { return EntryOf(format).extension; }
char FormatSelector(OutputFormat format) { return EntryOf(format).selector; }

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.name == name) return entry.format;
  }
  return std::nullopt;
}

std::optional<OutputFormat> FormatOfFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const FormatEntry& entry : kFormats) {
    if (entry.extension == extension) return entry.format;
  }
  return std::nullopt;
}

bool FormatBuiltIn(OutputFormat format) {
  return format != OutputFormat::kXlsx || VORELKAW_WITH_XLSX;
}

}  // namespace vorelkaw::cli
