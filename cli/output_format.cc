#include "output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw::cli {
namespace {

struct FormatEntry {
  OutputFormat format;
  std::string_view name;
  std::string_view extension;
  // What each driver's checkLimits lets through, counting the spare row every sheet ends with.
  std::string_view limits;
};

constexpr FormatEntry kFormats[] = {
    {OutputFormat::kWk1, "wk1", ".wk1",
     "Lotus 1-2-3 worksheet: 8191 rows, 255 columns, 65536 cells"},
    {OutputFormat::kXlsx, "xlsx", ".xlsx", "Office Open XML workbook: 32765 rows"},
    {OutputFormat::kCsv, "csv", ".csv", "comma-separated values, UTF-8: 32765 rows"},
};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

const FormatEntry& EntryOf(OutputFormat format) {
  return *std::find_if(std::begin(kFormats), std::end(kFormats),
                       [format](const FormatEntry& entry) { return entry.format == format; });
}

}  // namespace

std::string_view FormatName(OutputFormat format) { return EntryOf(format).name; }
std::string_view FormatExtension(OutputFormat format) { return EntryOf(format).extension; }

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  const std::string lower = LowerCase(name);
  for (const FormatEntry& entry : kFormats) {
    if (entry.name == lower) return entry.format;
  }
  return std::nullopt;
}

std::optional<OutputFormat> FormatOfFile(const std::string& path) {
  const std::string extension = LowerCase(std::filesystem::path(path).extension().string());
  for (const FormatEntry& entry : kFormats) {
    if (entry.extension == extension) return entry.format;
  }
  return std::nullopt;
}

std::string FormatListing() {
  std::string listing;
  for (const FormatEntry& entry : kFormats) {
    std::string line(entry.name);
    line.resize(6, ' ');
    line += entry.extension;
    line.resize(13, ' ');
    line += entry.limits;
    if (!FormatBuiltIn(entry.format)) line += " (not in this build)";
    listing += line + '\n';
  }
  return listing;
}

// Asked of the library itself: its build, and for XLSX whether its writer can be had.
bool FormatBuiltIn(OutputFormat format) {
  return VorelkawFormatByName(std::string(FormatName(format)).c_str()) != nullptr;
}

}  // namespace vorelkaw::cli
