#include "entry/format_catalogue.h"

#include <array>

#include "support/ascii_case.h"

namespace vorelkaw {
namespace {

constexpr size_t kInfoSize = sizeof(VorelkawFormatInfo);

constexpr FormatRow kWk1{
    {kInfoSize, "wk1", ".wk1", "application/vnd.lotus-1-2-3", 8191, 255, '1'}, 1, false};
#if VORELKAW_WITH_XLSX
constexpr FormatRow kXlsx{
    {kInfoSize, "xlsx", ".xlsx",
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", 32766, 16384, 'x'},
    3,
    true};
#endif
constexpr FormatRow kCsv{{kInfoSize, "csv", ".csv", "text/csv", 32766, INT32_MAX, 'c'}, 4, false};

#if VORELKAW_WITH_XLSX
constexpr std::array kRows = {kWk1, kXlsx, kCsv};
#else
constexpr std::array kRows = {kWk1, kCsv};
#endif

}  // namespace

std::span<const FormatRow> Formats() { return kRows; }

const FormatRow* FormatByName(std::string_view name) {
  for (const FormatRow& row : kRows) {
    if (SameNameIgnoringCase(name, row.info.name)) return &row;
  }
  return nullptr;
}

const FormatRow* FormatByNumber(int16_t outputFormat) {
  for (const FormatRow& row : kRows) {
    if (row.outputFormat == outputFormat) return &row;
  }
  return nullptr;
}

}  // namespace vorelkaw
