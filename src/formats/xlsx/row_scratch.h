// In constant-memory mode the workbook library keeps a sheet's rows in a scratch file until the
// workbook is written, and closes it only when it copies the rows into the workbook: a sheet
// with no cell, a workbook whose file cannot be created, or a part before the sheet that cannot
// be written leaves it open. That is a descriptor lost for the life of the process on POSIX, and
// a file left in the output's directory until the process ends on Windows, where the scratch file
// is deleted when it is closed.
#pragma once

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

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
  // library gave up before it reached the sheet. True when the file may still be open all the
  // same: the library gave up elsewhere, before or after it closed the file, which `closed` does
  // not tell.
  bool Settle(lxw_error closed);

 private:
  FILE* rows_ = nullptr;
};

// A larger buffer for the scratch file of a streamed sheet's rows: the library prints every cell
// into it through stdio, whose own buffer of a page makes a system call every 4 KiB of rows.
// The buffer comes from the C heap, as stdio's own would, and is only an economy: without it the
// file keeps stdio's. Requires: destroyed only after the file is closed, or left to it.
class RowScratchBuffer {
 public:
  // Gives the scratch file of `sheet` (which may have none) the buffer, before the library has
  // written to it.
  void Attach(lxw_worksheet* sheet);

  // Leaves the buffer to a scratch file that may stay open for the rest of the process (where
  // the library lost it), whose rows stdio would flush from it at the process's exit.
  void LeaveToFile() { (void)buffer_.release(); }

 private:
  struct Free {
    void operator()(char* buffer) const { std::free(buffer); }
  };
  static constexpr size_t kSize = 32 * 1024;

  std::unique_ptr<char, Free> buffer_;
};

}  // namespace vorelkaw
