// The sheet's layout as the first pass measured it, handed to a writer before any cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "charset/charset.h"

namespace vorelkaw {

// The columns that have a measured width and kind; columns from here on have the default.
inline constexpr int kMeasuredColumns = 40;

struct SheetLayout {
  int32_t columns = 1;  // every cell's column is below this
  int32_t rows = 1;     // every cell's row is below this; one spare row after the document's
  std::array<int16_t, kMeasuredColumns> widths{};  // in characters, of the first columns
  // The alignment kind of each of the first columns: 5 for the first column, else the kind of
  // the tab stop before it (1 centred, 2 right, 0 or 255 none).
  std::array<int16_t, kMeasuredColumns> kinds{};
  // The document's page header and footer, in its own character set; empty when it has none.
  std::string_view header;
  std::string_view footer;
  // The character set of the document's texts, cells' and page texts' alike, as the selector
  // names it and the measuring pass settles it; nullopt when the selector names none. Writers
  // translate texts from it into their format's set.
  std::optional<Charset> textCharset;
  // The table regions with a header row the measuring pass found, counted only where the host
  // asked for worksheet tables: each of them goes to the writer's PutTable too.
  int32_t headedTables = 0;
};

}  // namespace vorelkaw
