#include "formats/xlsx/xlsx_driver.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "cells/cell_classification.h"
#include "cells/label_alignment.h"
#include "cells/utf8_text.h"
#include "convert/conversion_state.h"
#include "formats/xlsx/cell_formats.h"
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

class XlsxSession final : public OutputSession {
 public:
  explicit XlsxSession(Platform& platform) : work(platform) {}
  ~XlsxSession() override {
    if (workbook != nullptr) DiscardWorkbook(workbook, sheet);
  }

  NumericLocale numericLocale;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  bool complete = false;
  bool inMemory = false;  // the sheet is held whole, so its tables can be made
  std::array<char, kSheetNameSize> sheetName{};
  CellFormats formats;
  // The library keeps pointers to the directory's names until the workbook is released.
  WorkDirectory work;
};

XlsxSession& SessionOf(ConversionState& state) { return state.outputSession.As<XlsxSession>(); }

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

Charset TextCharset(const ConversionState& state) { return TextCharsetFor(state.textCharset); }

std::string_view TextOf(const std::array<char, kTextBufferSize>& text) {
  return std::string_view(text.data(), strnlen(text.data(), text.size()));
}

// Whether the sheet is held whole: only where it will have a table, and fits.
bool HoldsSheetInMemory(const ConversionState& state) {
  const int64_t cells = int64_t{state.totalRows} * state.maxColumns;
  return state.workbook.tables && state.headedTables > 0 && cells <= kMostCellsInMemory;
}

StatusCode StartWorkbook(ConversionState& state, XlsxSession& session) {
  lxw_workbook_options options{};
  session.inMemory = HoldsSheetInMemory(state);
  options.constant_memory = session.inMemory ? LXW_FALSE : LXW_TRUE;
  // The library only reads the directory's name.
  options.tmpdir = const_cast<char*>(session.work.path());
  session.workbook = workbook_new_opt(session.work.bookName(), &options);
  if (session.workbook == nullptr) return ST_OUT_OF_MEMORY;
  if (StatusCode st = SetWorkbookTime(session.workbook, state.workbook); st != ST_OK) return st;
  // When any allocation of a new sheet fails, the library frees the half-made sheet and crashes.
  // Memory for the whole set-up (a row of cell pointers as wide as a sheet, 128 KiB, and the
  // sheet's small records) is asked for here first and given back, so that a process without it
  // gets the status instead.
  void* reserve = std::malloc(kSheetSetUpReserve);
  if (reserve == nullptr) return ST_OUT_OF_MEMORY;
  std::free(reserve);
  session.sheet = workbook_add_worksheet(
      session.workbook, SheetName(state.workbook.sheetName, session.sheetName).data());
  // The sheet's temporary file could not be made (or there was no memory for the sheet).
  return session.sheet == nullptr ? ST_CANT_CREATE_OUTPUT : ST_OK;
}

StatusCode SetColumnWidths(lxw_worksheet* sheet, int16_t columns, const int16_t* widths) {
  const int measured = std::min<int>(columns, kDocumentColumns);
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
  if (columns <= kDocumentColumns) return ST_OK;
  // Columns beyond the measured ones have the default width, as in the worksheet.
  const auto last = static_cast<lxw_col_t>(std::min<int32_t>(columns, kMaxColumns) - 1);
  return StatusFor(
      worksheet_set_column(sheet, kDocumentColumns, last, kDefaultTableWidth, nullptr));
}

using PageTextSetter = lxw_error (*)(lxw_worksheet*, const char*);

StatusCode SetPageText(ConversionState& state, lxw_worksheet* sheet,
                       const std::array<char, kTextBufferSize>& text, PageTextSetter set) {
  if (text[0] == '\0') return ST_OK;
  WorkbookText decoded;
  if (StatusCode st = decoded.Assign(state.platform, TextCharset(state), TextOf(text),
                                     WorkbookTextUse::kOtherText);
      st != ST_OK) {
    return st;
  }
  std::array<char, kPageTextSize> page;
  return StatusFor(set(sheet, CentredPageText(decoded.view(), page).data()));
}

StatusCode PutNumber(ConversionState& state, XlsxSession& session, const CellValue& value,
                     lxw_row_t row, lxw_col_t column, uint16_t attributes) {
  WorkbookText symbol;
  const char* written = state.separators.currencySymbol;
  if (StatusCode st = symbol.Assign(state.platform, TextCharset(state),
                                    written == nullptr ? std::string_view() : written,
                                    WorkbookTextUse::kOtherText);
      st != ST_OK) {
    return st;
  }
  const CurrencyConvention currency{symbol.view(), state.separators.currencyPosition != 0};
  lxw_format* format =
      session.formats.NumberFormat(session.workbook, value.format, attributes, currency);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  const double number = value.kind == CellKind::kInteger ? value.integer : value.number;
  return StatusFor(worksheet_write_number(session.sheet, row, column, number, format));
}

StatusCode PutLabel(ConversionState& state, XlsxSession& session, const char* text, lxw_row_t row,
                    lxw_col_t column, int16_t kind, int16_t width, uint16_t attributes) {
  WorkbookText decoded;
  if (StatusCode st =
          decoded.Assign(state.platform, TextCharset(state), text, WorkbookTextUse::kCellString);
      st != ST_OK) {
    return st;
  }
  const LabelAlignment alignment = ChooseLabelAlignment(text, kind, width);
  lxw_format* format = session.formats.LabelFormat(session.workbook, alignment, attributes);
  if (format == nullptr) return ST_OUT_OF_MEMORY;
  return StatusFor(worksheet_write_string(session.sheet, row, column, decoded.c_str(), format));
}

class XlsxDriver final : public OutputDriver {
 public:
  StatusCode open(ConversionState& state, const char* name) override {
    // The output is opened here, so that one that cannot be made is refused before any cell is
    // read; the workbook is copied into it when complete.
    if (StatusCode st = OpenOutputFile(state.files, name, state.reservedOutput, state.output);
        st != ST_OK) {
      return st;
    }
    XlsxSession& session = state.outputSession.Emplace<XlsxSession>(state.platform);
    StatusCode status = ST_OUT_OF_MEMORY;
    if (session.numericLocale.valid()) {
      status = session.work.Create(name, state.platform.DirectorySeparators());
    }
    if (status == ST_OK) {
      const NumericLocale::Scope scope(session.numericLocale);
      status = StartWorkbook(state, session);
    }
    // Ended here after a failure, so that nothing of the library's outlives the conversion.
    if (status != ST_OK) state.outputSession.Reset();
    return status;
  }

  StatusCode close(ConversionState& state) override {
    StatusCode status = ST_OK;
    if (!state.outputSession.empty()) {
      XlsxSession& session = SessionOf(state);
      if (session.complete) {
        lxw_workbook* workbook = std::exchange(session.workbook, nullptr);
        const NumericLocale::Scope scope(session.numericLocale);
        status = StatusFor(CloseWorkbook(workbook, session.sheet));
        if (status == ST_OK) status = session.work.CopyBookTo(state.files, state.output);
      }
      state.outputSession.Reset();
    }
    const StatusCode closed = CloseOutputFile(state.files, state.output);
    return status != ST_OK ? status : closed;
  }

  StatusCode begin(ConversionState& state, int16_t columns, int16_t /*rows*/,
                   const int16_t* widths) override {
    XlsxSession& session = SessionOf(state);
    const NumericLocale::Scope scope(session.numericLocale);
    if (StatusCode st = SetColumnWidths(session.sheet, columns, widths); st != ST_OK) return st;
    SetUpPages(session.sheet, columns, widths);
    if (StatusCode st = SetPageText(state, session.sheet, state.headerText, worksheet_set_header);
        st != ST_OK) {
      return st;
    }
    return SetPageText(state, session.sheet, state.footerText, worksheet_set_footer);
  }

  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width, uint16_t attributes) override {
    if (text == nullptr || text[0] == '\0') return ST_OK;
    XlsxSession& session = SessionOf(state);
    const NumericLocale::Scope scope(session.numericLocale);
    CellValue value;
    if (StatusCode st = ClassifyCell(state.platform, state.separators, text, value); st != ST_OK) {
      return st;
    }
    const auto sheetRow = static_cast<lxw_row_t>(row);
    const auto sheetColumn = static_cast<lxw_col_t>(column);
    if (value.kind == CellKind::kLabel) {
      return PutLabel(state, session, text, sheetRow, sheetColumn, kind, width, attributes);
    }
    return PutNumber(state, session, value, sheetRow, sheetColumn, attributes);
  }

  StatusCode putTable(ConversionState& state, const Table& table, int16_t firstRow) override {
    XlsxSession& session = SessionOf(state);
    if (!session.inMemory) return ST_OK;
    const NumericLocale::Scope scope(session.numericLocale);
    const WorksheetTableSource source{table, firstRow, TextCharset(state),
                                      state.workbook.autofilter};
    return AddWorksheetTable(state.platform, session.workbook, session.sheet, session.formats,
                             source);
  }

  StatusCode end(ConversionState& state) override {
    SessionOf(state).complete = true;
    return ST_OK;
  }

  StatusCode checkLimits(ConversionState& /*state*/, int16_t rows, int16_t columns) override {
    return CheckFormatLimits(kXlsxLimits, rows, columns);
  }
};

}  // namespace

OutputDriver& TheXlsxDriver() {
  static XlsxDriver driver;
  return driver;
}

}  // namespace vorelkaw
