// What a host may ask of a workbook beyond its cells: the sheet's name, the time it is stamped
// with, and whether the document's tables become worksheet tables. Filled from the format
// selector's options (or any other way a host names them) and read by the XLSX writer only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorelkaw {

struct WorkbookSettings {
  // Each table region whose first row is a header becomes a worksheet table (Table1, ...).
  bool tables = true;
  // The tables show filter buttons in their header rows.
  bool autofilter = false;
  // The sheet's name as asked for, before the characters a sheet name cannot hold are replaced;
  // empty: Sheet1 (W4WT names it after the output file). Requires: the text outlives the
  // conversion.
  std::string_view sheetName;
  // The workbook's created and modified time, in seconds since 1970-01-01 UTC. nullopt: the
  // first second of 1970, the same bytes every time (W4WT takes the input's modification time).
  std::optional<int64_t> time;
};

}  // namespace vorelkaw
