#include "formats/xlsx/row_scratch.h"

#include <utility>

namespace vorelkaw {

RowScratch::RowScratch(lxw_worksheet* sheet)
    : rows_(sheet == nullptr ? nullptr : sheet->optimize_tmpfile) {
  if (rows_ == nullptr || sheet->dim_rowmin != LXW_ROW_MAX) return;
  // No cell: the library writes an empty sheet and never touches the file again.
  (void)std::fclose(rows_);
  rows_ = nullptr;
  sheet->optimize_tmpfile = nullptr;
  sheet->file = nullptr;
}

bool RowScratch::Settle(lxw_error closed) {
  FILE* rows = std::exchange(rows_, nullptr);
  if (rows == nullptr || closed == LXW_NO_ERROR) return false;
  // The workbook's file is made before any sheet is read.
  if (closed == LXW_ERROR_CREATING_XLSX_FILE) {
    (void)std::fclose(rows);
    return false;
  }
  return true;
}

void RowScratchBuffer::Attach(lxw_worksheet* sheet) {
  if (sheet == nullptr || sheet->optimize_tmpfile == nullptr) return;
  buffer_.reset(static_cast<char*>(std::malloc(kSize)));
  if (buffer_ == nullptr) return;
  // Refused only for a mode stdio does not know; the file then keeps its own.
  if (std::setvbuf(sheet->optimize_tmpfile, buffer_.get(), _IOFBF, kSize) != 0) buffer_.reset();
}

}  // namespace vorelkaw
