// The writer interface: what each output format provides. A writer is made for one conversion
// by its format's factory, in room the conversion holds, so that starting one takes no
// allocation; it owns what it keeps between its operations and sees only the layout and the
// cells, never the reader or the conversion.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "sheet/sheet_cell.h"
#include "sheet/sheet_layout.h"
#include "sheet/workbook_settings.h"
#include "support/buffered_file.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

class Table;

// What a writer writes with, and what the host asked of the format beyond its cells. The
// references outlive the writer.
struct WriterOptions {
  WriterOptions(Platform& system, FileLayer& fileLayer) : platform(system), files(fileLayer) {}

  Platform& platform;
  FileLayer& files;
  // The platform handle of the reserved temporary file, which the entry point owns and the
  // writer writes through; -1 when the output is to be created by name.
  int reservedOutput = -1;
  // The worksheet's HEADER and FOOTER in records of Lotus 1-2-3's fixed length.
  bool fixedPageTexts = false;
  // What the host asked of a workbook; only the XLSX writer reads it.
  WorkbookSettings workbook;
  // CSV writes labels that would run as formulas as they are, not behind a "'".
  bool keepFormulas = false;
};

// The operations in the order a conversion calls them: Open, Begin, PutCell for every cell,
// End, Close; after a failure the conversion calls Close and reports the first failure.
class SheetWriter {
 public:
  virtual ~SheetWriter() = default;

  // Creates the file `name`: ST_NO_OUTPUT_NAME for a null name, ST_CANT_CREATE_OUTPUT.
  virtual StatusCode Open(const char* name) = 0;
  // The sheet's extent, widths, page texts and the texts' character set, before any cell.
  virtual StatusCode Begin(const SheetLayout& layout) = 0;
  // One cell with text. Cells arrive row by row and, within a row, column by column, each
  // inside the extent Begin gave.
  virtual StatusCode PutCell(const SheetCell& cell) = 0;
  // A table region whose first row is a header, once its cells went out from sheet row
  // `firstRow` on; asked only when the layout counts headed tables. A format without tables of
  // its own keeps this default, which does nothing.
  virtual StatusCode PutTable(const Table& /*table*/, int32_t /*firstRow*/) { return ST_OK; }
  virtual StatusCode End() = 0;
  // Finishes and closes the file; ST_OK when none is open.
  virtual StatusCode Close() = 0;
};

// Room for one writer, inside the conversion's state.
class WriterSlot {
 public:
  static constexpr size_t kCapacity = 20480;

  WriterSlot() = default;
  WriterSlot(const WriterSlot&) = delete;
  WriterSlot& operator=(const WriterSlot&) = delete;
  ~WriterSlot() { Reset(); }

  // Ends the writer there is and makes a T from `arguments` in its place.
  template <typename T, typename... Arguments>
  T& Emplace(Arguments&&... arguments) {
    static_assert(sizeof(T) <= kCapacity && alignof(T) <= alignof(std::max_align_t));
    Reset();
    T* writer = ::new (storage_.data()) T(std::forward<Arguments>(arguments)...);
    writer_ = writer;
    return *writer;
  }

  // Ends the writer, if there is one.
  void Reset() {
    if (writer_ != nullptr) writer_->~SheetWriter();
    writer_ = nullptr;
  }

 private:
  alignas(std::max_align_t) std::array<std::byte, kCapacity> storage_;
  SheetWriter* writer_ = nullptr;
};

// Makes a format's writer in `slot`; it lives until the slot is reset or ends.
using WriterFactory = SheetWriter& (*)(WriterSlot& slot, const WriterOptions& options);

}  // namespace vorelkaw
