// The output formats the tool offers: their names for --format, which are the library's too, and
// their file extensions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorelkaw::cli {

enum class OutputFormat { kWk1, kXlsx, kCsv };

// "wk1", "xlsx", "csv".
std::string_view FormatName(OutputFormat format);
// ".wk1", ".xlsx", ".csv".
std::string_view FormatExtension(OutputFormat format);

// The format --format names, in any case, or nullopt.
std::optional<OutputFormat> FormatNamed(std::string_view name);
// The format of a file name's extension, in any case, or nullopt.
std::optional<OutputFormat> FormatOfFile(const std::string& path);

// One line for each format, for --list-formats: its name, extension and limits as the
// library's format list gives them, or that this build lacks it.
std::string FormatListing();

// Whether the library writes `format` (XLSX needs the workbook library).
bool FormatBuiltIn(OutputFormat format);

}  // namespace vorelkaw::cli
