#include "formats/xlsx/xlsx_driver.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "cells/label_alignment.h"
#include "cells/utf8_text.h"
#include "formats/xlsx/cell_formats.h"
#include "formats/xlsx/numeric_locale.h"
#include "formats/xlsx/page_setup.h"
#include "formats/xlsx/page_text.h"
#include "formats/xlsx/row_scratch.h"
#include "formats/xlsx/scratch_directory.h"
#include "formats/xlsx/sheet_name.h"
#include "formats/xlsx/workbook_properties.h"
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

// Room for the output's directory: as long as a path may be.
constexpr size_t kDirectorySize = 4096;

// The library stamps the workbook's creation time through gmtime, whose result lives in a single
// buffer of the whole process, so two workbooks closing at once on two threads would write that
// buffer together. The cells are still written side by side; only the final assembly of each
// workbook waits for the one before it.
lxw_error CloseWorkbook(lxw_workbook* workbook, lxw_worksheet* sheet) {
  RowScratch scratch(sheet);
  static std::mutex closing;
  const std::lock_guard<std::mutex> lock(closing);
  const lxw_error closed = workbook_close(workbook);
  scratch.Settle(closed);
  return closed;
}

class XlsxSession {
 public:
  XlsxSession() = default;
  XlsxSession(const XlsxSession&) = delete;
  XlsxSession& operator=(const XlsxSession&) = delete;
  ~XlsxSession() {
    // Writing the workbook is the only way the library releases everything it holds.
    if (workbook == nullptr) return;
    const NumericLocale::Scope scope(numericLocale);
    (void)CloseWorkbook(workbook, sheet);
  }

  NumericLocale numericLocale;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  bool complete = false;
  bool inMemory = false;  // the sheet is held whole, so its tables can be made
  std::array<char, kSheetNameSize> sheetName{};
  // The document's texts' set, from the layout.
  std::optional<Charset> textCharset;
  CellFormats formats;
  // The library keeps pointers to both names until the workbook is closed.
  const char* fileName = nullptr;
  std::array<char, kDirectorySize> directory{};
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

Charset TextCharset(const XlsxSession& session) {
  return session.textCharset.value_or(kDefaultTextCharset);
}

// Keeps `name`, which outlives the workbook, and its directory, for the library.
bool KeepNames(Platform& platform, XlsxSession& session, const char* name) {
  session.fileName = name;
  return WriteScratchDirectory(name, platform.DirectorySeparators(), session.directory.data(),
                               session.directory.size());
}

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
  options.tmpdir = session.directory.data();
  session.workbook = workbook_new_opt(session.fileName, &options);
  if (session.workbook == nullptr) return ST_OUT_OF_MEMORY;
  if (StatusCode st = SetWorkbookTime(session.workbook, settings); st != ST_OK) return st;
  session.sheet = workbook_add_worksheet(session.workbook,
                                         SheetName(settings.sheetName, session.sheetName).data());
  // The sheet's temporary file could not be made (or there was no memory for the sheet).
  return session.sheet == nullptr ? ST_CANT_CREATE_OUTPUT : ST_OK;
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
  Utf8Text decoded;
  if (StatusCode st = decoded.Assign(options.platform, TextCharset(session), text); st != ST_OK) {
    return st;
  }
  std::array<char, kPageTextSize> page;
  return StatusFor(set(session.sheet, CentredPageText(decoded.view(), page).data()));
}

StatusCode PutNumber(const WriterOptions& options, XlsxSession& session, const SheetCell& cell,
                     lxw_row_t row, lxw_col_t column) {
  Utf8Text symbol;
  const SeparatorSettings& conventions = *cell.conventions;
  const char* written = conventions.currencySymbol;
  if (StatusCode st = symbol.Assign(options.platform, TextCharset(session),
                                    written == nullptr ? std::string_view() : written);
      st != ST_OK) {
    return st;
  }
  const CellValue& value = cell.value;
  const uint16_t attributes = cell.attributes;
  const CurrencyConvention currency{symbol.view(), conventions.currencyPosition != 0};
  lxw_format* format =
      session.formats.NumberFormat(session.workbook, value.format, attributes, currency);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  const double number = value.kind == CellKind::kInteger ? value.integer : value.number;
  return StatusFor(worksheet_write_number(session.sheet, row, column, number, format));
}

StatusCode PutLabel(const WriterOptions& options, XlsxSession& session, const SheetCell& cell,
                    lxw_row_t row, lxw_col_t column) {
  Utf8Text decoded;
  if (StatusCode st = decoded.Assign(options.platform, TextCharset(session), cell.text);
      st != ST_OK) {
    return st;
  }
  const LabelAlignment alignment = ChooseLabelAlignment(cell.text, cell.kind, cell.width);
  lxw_format* format = session.formats.LabelFormat(session.workbook, alignment, cell.attributes);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  return StatusFor(worksheet_write_string(session.sheet, row, column, decoded.c_str(), format));
}

// Forces the written workbook to the device: through the reserved file's handle where there is
// one (no memory is taken at the end of a conversion), else through the file opened afresh,
// without truncating it.
StatusCode SyncFile(const WriterOptions& options, const char* name) {
  if (options.reservedOutput >= 0) {
    return options.platform.Sync(options.reservedOutput) == 0 ? ST_OK : ST_WRITE_ERROR;
  }
  BufferedFile file = options.files.BufOpen(name, 0);
  if (file < 0) return ST_WRITE_ERROR;
  const bool synced = options.files.BufSync(file) == 0;
  const bool closed = options.files.BufClose(file) == 0;
  return synced && closed ? ST_OK : ST_WRITE_ERROR;
}

class XlsxWriter final : public SheetWriter {
 public:
  explicit XlsxWriter(const WriterOptions& options) : options_(options) {}

  StatusCode Open(const char* name) override {
    // Opening the file here refuses an output that cannot be made before any cell is read; the
    // library writes it afresh, by name, when the workbook is closed.
    BufferedFile probe = -1;
    if (StatusCode st = OpenOutputFile(options_.files, name, options_.reservedOutput, probe);
        st != ST_OK) {
      return st;
    }
    if (options_.files.BufClose(probe) != 0) return ST_CANT_CREATE_OUTPUT;
    XlsxSession& session = session_.emplace();
    StatusCode status = ST_CANT_CREATE_OUTPUT;
    if (!session.numericLocale.valid()) {
      status = ST_OUT_OF_MEMORY;
    } else if (KeepNames(options_.platform, session, name)) {
      status = ST_OK;
    }
    if (status != ST_OK) session_.reset();
    return status;
  }

  StatusCode Close() override {
    if (!session_.has_value()) return ST_OK;
    XlsxSession& session = *session_;
    lxw_workbook* workbook = std::exchange(session.workbook, nullptr);
    StatusCode status = ST_OK;
    if (workbook != nullptr) {
      const NumericLocale::Scope scope(session.numericLocale);
      status = StatusFor(CloseWorkbook(workbook, session.sheet));
    }
    if (status == ST_OK && session.complete) status = SyncFile(options_, session.fileName);
    session_.reset();
    return status;
  }

  // The workbook is started here, where the layout tells whether the sheet is held whole.
  StatusCode Begin(const SheetLayout& layout) override {
    XlsxSession& session = *session_;
    StatusCode status = ST_OK;
    {
      const NumericLocale::Scope scope(session.numericLocale);
      status = StartWorkbook(options_.workbook, layout, session);
    }
    // Ended here after a failure, while the entry point can still remove what the library wrote.
    if (status != ST_OK) {
      session_.reset();
      return status;
    }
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
    if (cell.value.kind == CellKind::kLabel) {
      return PutLabel(options_, session, cell, sheetRow, sheetColumn);
    }
    return PutNumber(options_, session, cell, sheetRow, sheetColumn);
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
  // The workbook while a file is open.
  std::optional<XlsxSession> session_;
};

}  // namespace

SheetWriter& MakeXlsxWriter(WriterSlot& slot, const WriterOptions& options) {
  return slot.Emplace<XlsxWriter>(options);
}

}  // namespace vorelkaw
