#include "formats/xlsx/xlsx_driver.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "cells/label_alignment.h"
#include "cells/utf8_text.h"
#include "formats/xlsx/cell_formats.h"
#include "formats/xlsx/currency_symbol.h"
#include "formats/xlsx/heap_headroom.h"
#include "formats/xlsx/numeric_locale.h"
#include "formats/xlsx/page_setup.h"
#include "formats/xlsx/page_text.h"
#include "formats/xlsx/row_scratch.h"
#include "formats/xlsx/sheet_name.h"
#include "formats/xlsx/work_directory.h"
#include "formats/xlsx/workbook_properties.h"
#include "formats/xlsx/workbook_text.h"
#include "formats/xlsx/worksheet_tables.h"
#include "support/output_sink.h"
#include "table/table.h"

namespace vorelkaw {
namespace {

constexpr int32_t kMaxColumns = LXW_COL_MAX;
static_assert(kXlsxLimits.maxColumns == kMaxColumns);
constexpr double kMaxColumnWidth = 255;
// Worksheet tables need the whole sheet in memory, where the workbook library otherwise streams
// it row by row: a sheet of more cells than this (rows times columns, as pass 1 measured them)
// is streamed, and keeps its cells without tables.
constexpr int64_t kMostCellsInMemory = int64_t{1} << 18;

// Several times what the library takes to set up a sheet in constant-memory mode.
constexpr size_t kSheetSetUpReserve = 1024 * 1024;

// Releases a workbook without writing it: a failed conversion has nothing to write, and closing a
// workbook whose sheet could not be made crashes the library. Freeing leaves the sheet's
// temporary file open, so it is closed first.
void DiscardWorkbook(lxw_workbook* workbook, lxw_worksheet* sheet) {
  if (sheet != nullptr && sheet->optimize_tmpfile != nullptr) {
    std::fclose(sheet->optimize_tmpfile);
    sheet->optimize_tmpfile = nullptr;
  }
  lxw_workbook_free(workbook);
}

// The library stamps the workbook's creation time through gmtime, whose result lives in a single
// buffer of the whole process, so two workbooks closing at once on two threads would write that
// buffer together. The cells are still written side by side; only the final assembly of each
// workbook waits for the one before it.
lxw_error CloseWorkbook(lxw_workbook* workbook, lxw_worksheet* sheet, RowScratchBuffer& rowBuffer) {
  RowScratch scratch(sheet);
  static std::mutex closing;
  const std::lock_guard<std::mutex> lock(closing);
  if (EnsureHeapHeadroom(kWorkbookHeadroom) != ST_OK) {
    DiscardWorkbook(workbook, sheet);
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  const lxw_error closed = workbook_close(workbook);
  if (scratch.Settle(closed)) rowBuffer.LeaveToFile();
  return closed;
}

class XlsxSession {
 public:
  explicit XlsxSession(Platform& platform) : work(platform) {}
  XlsxSession(const XlsxSession&) = delete;
  XlsxSession& operator=(const XlsxSession&) = delete;
  ~XlsxSession() {
    if (workbook != nullptr) DiscardWorkbook(workbook, sheet);
  }

  // The sheet's scratch file is closed when the workbook is written or discarded, before the
  // session's members end.
  RowScratchBuffer rowBuffer;
  NumericLocale numericLocale;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  bool complete = false;
  bool inMemory = false;  // the sheet is held whole, so its tables can be made
  // The row of the last cell given to the library, which writes a row out when the next begins.
  int32_t lastRow = -1;
  std::array<char, kSheetNameSize> sheetName{};
  // The document's texts' set, from the layout.
  std::optional<Charset> textCharset;
  CellFormats formats;
  CurrencySymbol currencySymbol;
  // Held from the start of the workbook to its close but for the library calls that need it.
  HeapReserve reserve{kRowWritingHeadroom};
  // The library keeps pointers to the directory's names until the workbook is released.
  WorkDirectory work;
};

StatusCode StatusFor(lxw_error error) {
  switch (error) {
    case LXW_NO_ERROR:
      return ST_OK;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return ST_OUT_OF_MEMORY;
    case LXW_ERROR_CREATING_XLSX_FILE:
      return ST_CANT_CREATE_OUTPUT;
    default:
      return ST_WRITE_ERROR;
  }
}

Charset TextCharset(const XlsxSession& session) { return TextCharsetFor(session.textCharset); }

// Whether the sheet is held whole: only where it will have a table, and fits.
bool HoldsSheetInMemory(const WorkbookSettings& settings, const SheetLayout& layout) {
  const int64_t cells = int64_t{layout.rows} * layout.columns;
  return settings.tables && layout.headedTables > 0 && cells <= kMostCellsInMemory;
}

StatusCode StartWorkbook(const WorkbookSettings& settings, const SheetLayout& layout,
                         XlsxSession& session) {
  lxw_workbook_options options{};
  session.inMemory = HoldsSheetInMemory(settings, layout);
  options.constant_memory = session.inMemory ? LXW_FALSE : LXW_TRUE;
  // The library only reads the directory's name.
  options.tmpdir = const_cast<char*>(session.work.path());
  // Where one of its allocations fails, the library frees the half-made workbook and crashes.
  if (StatusCode st = EnsureHeapHeadroom(kWorkbookHeadroom); st != ST_OK) return st;
  session.workbook = workbook_new_opt(session.work.bookName(), &options);
  if (session.workbook == nullptr) return ST_OUT_OF_MEMORY;
  if (StatusCode st = SetWorkbookTime(session.workbook, settings); st != ST_OK) return st;
  // When any allocation of a new sheet fails, the library frees the half-made sheet and crashes.
  // Memory for the whole set-up (a row of cell pointers as wide as a sheet, 128 KiB, and the
  // sheet's small records) is asked for here first and given back, so that a process without it
  // gets the status instead.
  void* reserve = std::malloc(kSheetSetUpReserve);
  if (reserve == nullptr) return ST_OUT_OF_MEMORY;
  std::free(reserve);
  session.sheet = workbook_add_worksheet(session.workbook,
                                         SheetName(settings.sheetName, session.sheetName).data());
  // The sheet's temporary file could not be made (or there was no memory for the sheet).
  if (session.sheet == nullptr) return ST_CANT_CREATE_OUTPUT;
  return session.reserve.Take();
}

StatusCode SetColumnWidths(lxw_worksheet* sheet, int32_t columns, const int16_t* widths) {
  const int measured = std::min<int>(columns, kMeasuredColumns);
  for (int column = 0; column < measured; ++column) {
    const int16_t width = widths[column];
    if (width <= 0) continue;
    const auto index = static_cast<lxw_col_t>(column);
    const double shown = std::min<double>(width, kMaxColumnWidth);
    if (StatusCode st = StatusFor(worksheet_set_column(sheet, index, index, shown, nullptr));
        st != ST_OK) {
      return st;
    }
  }
  if (columns <= kMeasuredColumns) return ST_OK;
  // Columns beyond the measured ones have the default width, as in the worksheet.
  const auto last = static_cast<lxw_col_t>(std::min<int32_t>(columns, kMaxColumns) - 1);
  return StatusFor(
      worksheet_set_column(sheet, kMeasuredColumns, last, kDefaultTableWidth, nullptr));
}

using PageTextSetter = lxw_error (*)(lxw_worksheet*, const char*);

StatusCode SetPageText(const WriterOptions& options, const XlsxSession& session,
                       std::string_view text, PageTextSetter set) {
  if (text.empty()) return ST_OK;
  WorkbookText decoded;
  if (StatusCode st =
          decoded.Assign(options.platform, TextCharset(session), text, WorkbookTextUse::kOtherText);
      st != ST_OK) {
    return st;
  }
  std::array<char, kPageTextSize> page;
  return StatusFor(set(session.sheet, CentredPageText(decoded.view(), page).data()));
}

// Makes the library call `write` with the reserve given back to the heap, and `headroom` made
// sure of beyond it, so that its unchecked allocations find room; takes the reserve again after.
template <typename Write>
StatusCode WriteWithHeadroom(HeapReserve& reserve, size_t headroom, const Write& write) {
  reserve.Release();
  StatusCode status = headroom > reserve.headroom() ? EnsureHeapHeadroom(headroom) : ST_OK;
  if (status == ST_OK) status = StatusFor(write());
  const StatusCode taken = reserve.Take();
  return status != ST_OK ? status : taken;
}

// `writesRow`: the cell is the first of its row in a streamed sheet, so the library writes out
// the row before it.
StatusCode PutNumber(const WriterOptions& options, XlsxSession& session, const SheetCell& cell,
                     lxw_row_t row, lxw_col_t column, bool writesRow) {
  const CellValue& value = cell.value;
  CurrencyConvention currency;
  // Only a currency format shows the symbol.
  if (DisplayKindOf(value.format) == DisplayKind::kCurrency) {
    const SeparatorSettings& conventions = *cell.conventions;
    if (StatusCode st = session.currencySymbol.Decode(options.platform, TextCharset(session),
                                                      conventions.currencySymbol, currency.symbol);
        st != ST_OK) {
      return st;
    }
    currency.symbolAfter = conventions.currencyPosition != 0;
  }
  lxw_format* format =
      session.formats.NumberFormat(session.workbook, value.format, cell.attributes, currency);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  const double number = value.kind == CellKind::kInteger ? value.integer : value.number;
  const auto write = [&] {
    return worksheet_write_number(session.sheet, row, column, number, format);
  };
  // Without a row to write out, the library allocates nothing unchecked for a number.
  if (!writesRow) return StatusFor(write());
  return WriteWithHeadroom(session.reserve, 0, write);
}

StatusCode PutLabel(const WriterOptions& options, XlsxSession& session, const SheetCell& cell,
                    lxw_row_t row, lxw_col_t column) {
  WorkbookText decoded;
  if (StatusCode st = decoded.Assign(options.platform, TextCharset(session), cell.text,
                                     WorkbookTextUse::kCellString);
      st != ST_OK) {
    return st;
  }
  const LabelAlignment alignment = ChooseLabelAlignment(cell.text, cell.kind, cell.width);
  lxw_format* format = session.formats.LabelFormat(session.workbook, alignment, cell.attributes);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  // The reserve covers the row a label may write out; a long label's copy may need more.
  return WriteWithHeadroom(session.reserve, LabelCopyHeadroom(decoded.view().size()), [&] {
    return worksheet_write_string(session.sheet, row, column, decoded.c_str(), format);
  });
}

class XlsxWriter final : public SheetWriter {
 public:
  explicit XlsxWriter(const WriterOptions& options) : options_(options) {}

  StatusCode Open(const char* name) override {
    // The output is opened here, so that one that cannot be made is refused before any cell is
    // read; the workbook is copied into it when complete.
    if (StatusCode st = OpenOutputFile(options_.files, name, options_.reservedOutput, output_);
        st != ST_OK) {
      return st;
    }
    XlsxSession& session = session_.emplace(options_.platform);
    StatusCode status = ST_OUT_OF_MEMORY;
    if (session.numericLocale.valid()) {
      status = session.work.Create(name, options_.platform.DirectorySeparators());
    }
    // Ended here after a failure, so that nothing of the library's outlives the conversion.
    if (status != ST_OK) session_.reset();
    return status;
  }

  StatusCode Close() override {
    StatusCode status = ST_OK;
    if (session_.has_value()) {
      XlsxSession& session = *session_;
      if (session.complete) {
        lxw_workbook* workbook = std::exchange(session.workbook, nullptr);
        const NumericLocale::Scope scope(session.numericLocale);
        session.reserve.Release();
        status = StatusFor(CloseWorkbook(workbook, session.sheet, session.rowBuffer));
        if (status == ST_OK) status = session.work.CopyBookTo(options_.files, output_);
      }
      session_.reset();
    }
    const StatusCode closed = CloseOutputFile(options_.files, output_);
    return status != ST_OK ? status : closed;
  }

  // The workbook is started here, where the layout tells whether the sheet is held whole.
  StatusCode Begin(const SheetLayout& layout) override {
    XlsxSession& session = *session_;
    StatusCode status = ST_OK;
    {
      const NumericLocale::Scope scope(session.numericLocale);
      status = StartWorkbook(options_.workbook, layout, session);
    }
    // Ended here after a failure, so that nothing of the library's outlives the conversion.
    if (status != ST_OK) {
      session_.reset();
      return status;
    }
    session.rowBuffer.Attach(session.sheet);
    const NumericLocale::Scope scope(session.numericLocale);
    if (StatusCode st = SetColumnWidths(session.sheet, layout.columns, layout.widths.data());
        st != ST_OK) {
      return st;
    }
    SetUpPages(session.sheet, static_cast<int16_t>(layout.columns), layout.widths.data());
    session.textCharset = layout.textCharset;
    if (StatusCode st = SetPageText(options_, session, layout.header, worksheet_set_header);
        st != ST_OK) {
      return st;
    }
    return SetPageText(options_, session, layout.footer, worksheet_set_footer);
  }

  StatusCode PutCell(const SheetCell& cell) override {
    XlsxSession& session = *session_;
    const NumericLocale::Scope scope(session.numericLocale);
    const auto sheetRow = static_cast<lxw_row_t>(cell.row);
    const auto sheetColumn = static_cast<lxw_col_t>(cell.column);
    const bool writesRow = !session.inMemory && cell.row != session.lastRow;
    session.lastRow = cell.row;
    if (cell.value.kind == CellKind::kLabel) {
      return PutLabel(options_, session, cell, sheetRow, sheetColumn);
    }
    return PutNumber(options_, session, cell, sheetRow, sheetColumn, writesRow);
  }

  StatusCode PutTable(const Table& table, int32_t firstRow) override {
    XlsxSession& session = *session_;
    if (!session.inMemory) return ST_OK;
    const NumericLocale::Scope scope(session.numericLocale);
    const WorksheetTableSource source{table, static_cast<int16_t>(firstRow), TextCharset(session),
                                      options_.workbook.autofilter};
    return AddWorksheetTable(options_.platform, session.workbook, session.sheet, session.formats,
                             source);
  }

  StatusCode End() override {
    session_->complete = true;
    return ST_OK;
  }

 private:
  WriterOptions options_;
  BufferedFile output_ = -1;
  // The workbook while a file is open.
  std::optional<XlsxSession> session_;
};

}  // namespace

SheetWriter& MakeXlsxWriter(WriterSlot& slot, const WriterOptions& options) {
  return slot.Emplace<XlsxWriter>(options);
}

}  // namespace vorelkaw
