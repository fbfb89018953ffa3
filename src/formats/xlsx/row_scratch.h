// In constant-memory mode the workbook library keeps a sheet's rows in a scratch file until the
// workbook is written, and closes it only when it copies the rows into the workbook: a sheet
// with no cell, or a workbook whose file cannot be created, leaves it open. That is a descriptor
// lost for the life of the process on POSIX, and a file left in the output's directory until the
// process ends on Windows, where the scratch file is deleted when it is closed.
#pragma once

#include <xlsxwriter.h>

#include <cstdio>

namespace vorelkaw {

// Closes the scratch file of `sheet`'s rows, wherever the library would leave it open, around
// the writing of its workbook.
class RowScratch {
 public:
  // Before the workbook is written: closes the scratch file of a sheet without cells, which the
  // library never reads. `sheet` may be null.
  explicit RowScratch(lxw_worksheet* sheet);
  RowScratch(const RowScratch&) = delete;
  RowScratch& operator=(const RowScratch&) = delete;

  // After the workbook was written with the result `closed`: closes the scratch file when the
  // library gave up before it reached the sheet.
  void Settle(lxw_error closed);

 private:
  FILE* rows_ = nullptr;
};

}  // namespace vorelkaw
