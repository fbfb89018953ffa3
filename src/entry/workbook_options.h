// The workbook's options as a host names them, in the format selector ("x;sheet=Costs") and
// through the options object alike, read into the one WorkbookSettings both fill.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sheet/workbook_settings.h"

namespace vorelkaw {

enum class WorkbookOption : uint8_t { kTables, kAutofilter, kSheet, kTime };
inline constexpr int kWorkbookOptions = 4;

// The option called `name` ("tables", "autofilter", "sheet", "time"), or nullopt.
std::optional<WorkbookOption> WorkbookOptionNamed(std::string_view name);

// Reads `value` into `settings`: tables and autofilter take 0 or 1; sheet any text of 1 to 255
// bytes (settings.sheetName then points into `value`); time a whole number of seconds from 1 to
// 253402300799, the last second of the year 9999. False, `settings` as it was, for any other
// value.
bool ReadWorkbookOption(WorkbookOption option, std::string_view value, WorkbookSettings& settings);

}  // namespace vorelkaw
