// The host's cell sink as a sheet writer: in place of a file, each cell goes to the host's
// callback as a sheet would hold it, with its value, its text in UTF-8 and the display format
// the workbook writer gives it.
#pragma once

#include <optional>

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"
#include "support/platform.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

// What a host's sheet of cells may hold: as much as the conversion counts.
inline constexpr FormatLimits kCellSinkLimits{};

class CellSink final : public SheetWriter {
 public:
  CellSink(Platform& platform, VorelkawCellFn cell, void* user)
      : platform_(platform), cell_(cell), user_(user) {}

  // No file: Open, Close and End do nothing and succeed; Begin keeps the texts' set.
  StatusCode Open(const char* name) override;
  StatusCode Close() override;
  StatusCode Begin(const SheetLayout& layout) override;
  // The cell, with the value recognition gave it, goes to the host: ST_CANCELLED when its
  // callback answers non-zero, ST_OUT_OF_MEMORY when a text too long for the local buffers
  // cannot get a block.
  StatusCode PutCell(const SheetCell& cell) override;
  StatusCode End() override;

 private:
  Platform& platform_;
  VorelkawCellFn cell_;
  void* user_;
  std::optional<Charset> textCharset_;
};

}  // namespace vorelkaw
