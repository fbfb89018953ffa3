/*
 * Keeps the offered formats in one table, which answers by enumerator, by name or by file
 * extension. Whether a format can be written, and its limits, come from the library, asked by the
 * table's name; a format it lacks still gets its line in the listing.
 */
#include "output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw::cli {
namespace {

struct FormatEntry {
  OutputFormat format;
  std::string_view name;
  std::string_view extension;
};

// Names and extensions stand in lower case because the lookups lower only the caller's text before
// comparing; an entry with a capital would never match.
constexpr FormatEntry kFormats[] = {
    {OutputFormat::kWk1, "wk1", ".wk1"},
    {OutputFormat::kXlsx, "xlsx", ".xlsx"},
    {OutputFormat::kCsv, "csv", ".csv"},
};

// "wk1   .wk1   " and the rest of a listing's line: the columns line up.
std::string ListingLine(std::string_view name, std::string_view extension,
                        const std::string& rest) {
  std::string line(name);
  // resize cuts as well as pads, so a longer name would lose its end. "xlsx" and two blanks make
  // 6, then ".xlsx" and two blanks make 13.
  line.resize(6, ' ');
  line += extension;
  line.resize(13, ' ');
  return line + rest + '\n';
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Every enumerator needs a row in kFormats: the search result is dereferenced without a test for
// the end.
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
  // extension() keeps the dot and starts at the last one, so "a.tar.CSV" gives ".csv"; a name
  // without a dot gives an empty text, which matches no entry.
  const std::string extension = LowerCase(std::filesystem::path(path).extension().string());
  for (const FormatEntry& entry : kFormats) {
    if (entry.extension == extension) return entry.format;
  }
  return std::nullopt;
}

std::string FormatListing() {
  std::string listing;
  for (const FormatEntry& entry : kFormats) {
    const VorelkawFormatInfo* info = VorelkawFormatByName(std::string(entry.name).c_str());
    if (info == nullptr) {
      listing += ListingLine(entry.name, entry.extension, "not in this build");
      continue;
    }
    // The library's own list says what each format holds.
    const std::string columns = info->maxColumns == std::numeric_limits<int32_t>::max()
                                    ? "any number of columns"
                                    : std::to_string(info->maxColumns) + " columns";
    listing += ListingLine(info->name, info->extension,
                           "up to " + std::to_string(info->maxRows) + " rows, " + columns);
  }
  return listing;
}

// Asked of the library itself: its build, and for XLSX whether its writer can be had.
bool FormatBuiltIn(OutputFormat format) {
  return VorelkawFormatByName(std::string(FormatName(format)).c_str()) != nullptr;
}

}  // namespace vorelkaw::cli
