#include "convert/conversion_driver.h"

#include <algorithm>

#include "convert/byte_order_mark.h"
#include "convert/measured_extent.h"
#include "convert/table_header.h"
#include "formats/registry/format_registry.h"
#include "reader/running_text_reader.h"
#include "reader/separators.h"
#include "reader/table_reader.h"

namespace vorelkaw {
namespace {

constexpr int16_t kPlainTextSize = 10;
constexpr int16_t kRunningTextWidth = 10;

// One reading step: running text up to a table region, then the region. ST_OK when a whole
// table was read (a region the document ends inside is whole as it stands), ST_END_OF_INPUT at
// the end of the document.
StatusCode ReadStep(ConversionState& state, BufferedFile input, Table& table, int16_t pass) {
  if (StatusCode status = ReadRunningText(state, input, table, pass); status != ST_OK) {
    return status;
  }
  return ReadTable(state, input, table, pass);
}

// Reading steps to the end of the document; each complete table goes to `useTable` and its rows
// are freed after it, whatever happened. ST_OK at the end of the document, else the first
// failure.
template <typename UseTable>
StatusCode ReadTables(ConversionState& state, BufferedFile input, int16_t pass, UseTable useTable) {
  StatusCode status = ST_OK;
  do {
    Table& table = state.currentTable;
    NewTable(table);
    status = ReadStep(state, input, table, pass);
    if (status == ST_OK) status = useTable(table);
    FreeTable(table);
  } while (status == ST_OK);
  return status == ST_END_OF_INPUT ? ST_OK : status;
}

// Pass 1: counts rows, columns, widths, kinds and text sizes, then asks whether the worksheet
// is possible before any output exists.
StatusCode MeasureDocument(ConversionState& state, BufferedFile input, int64_t& start) {
  // Neither an empty input nor a stop request at 0 percent ends the conversion here.
  int16_t ignoredAnswer = 0;
  (void)ProgressStart(state.progress, state.files, input, ignoredAnswer);
  // Taking the size goes to the end and back: read from anywhere else, pass 1 would measure
  // another document than pass 2 writes.
  if (state.files.BufTell(input) != 0) return ST_READ_ERROR;
  if (StatusCode skipped = SkipByteOrderMark(state, input, start); skipped != ST_OK) {
    return skipped;
  }
  // Input offsets count the bytes of a mark that progress never saw.
  state.reading.progressToOffset += start;
  const StatusCode status = ReadTables(state, input, kMeasuringPass, [&state](Table& table) {
    MeasureTable(table);
    MergeTable(state, table);
    bool headed = false;
    if (!state.workbook.tables) return ST_OK;
    const StatusCode checked = HasHeaderRow(state, table, headed);
    state.headedTables += headed ? 1 : 0;
    return checked;
  });
  if (status != ST_OK) return status;

  state.countedRows = state.totalRows;
  // One row more than the document fills, and never an empty worksheet.
  if (state.totalRows == 0) state.totalRows = 1;
  if (state.totalRows < INT16_MAX) ++state.totalRows;
  if (state.maxColumns == 0) {
    state.columnWidths[0] = kRunningTextWidth;
    state.maxColumns = 1;
  }
  return state.driver->checkLimits(state, state.totalRows, state.maxColumns);
}

// Pass 2 between `begin` and `end`: running text goes out line by line from the reader, each
// table once it is complete, with the document-wide widths and kinds. ST_READ_ERROR when the
// document does not fill the rows pass 1 counted: the input changed in between.
StatusCode WriteBody(ConversionState& state, const MeasuredExtent& extent, BufferedFile input,
                     int64_t start) {
  state.outputRow = 0;
  // Progress counts the bytes of both passes; input offsets start again at `start`.
  state.reading.progressToOffset = start - state.progress.progressDone;
  const StatusCode read = ReadTables(state, input, kWritingPass, [&state](Table& table) {
    MeasureTable(table);
    const auto columns = static_cast<size_t>(std::min<int>(state.maxColumns, kDocumentColumns));
    for (size_t column = 0; column < columns; ++column) {
      table.widths[column] = state.columnWidths[column];
      table.kinds[column] = state.columnKinds[column];
    }
    state.tableRegion = ++state.tableRegions;
    StatusCode status = EmitTable(state, table, state.outputRow);
    state.tableRegion = 0;
    bool headed = false;
    if (status == ST_OK && state.headedTables > 0) status = HasHeaderRow(state, table, headed);
    if (status == ST_OK && headed) status = state.driver->putTable(state, table, state.outputRow);
    if (status == ST_OK) state.outputRow = static_cast<int16_t>(state.outputRow + table.rowCount);
    return status;
  });
  return read != ST_OK ? read : extent.CheckRowsUsed(state.outputRow);
}

// Pass 2 on the input pass 1 read, from its start again: the document is never reopened by
// name, which might by now denote another file. Requires: state.driver is `extent`.
StatusCode WriteDocument(ConversionState& state, const MeasuredExtent& extent, BufferedFile input,
                         int64_t start, const char* tempName) {
  if (state.files.BufSeek(input, start, 0) != start) return ST_READ_ERROR;
  OutputDriver& driver = *state.driver;
  if (StatusCode status = driver.open(state, tempName); status != ST_OK) return status;
  StatusCode status =
      driver.begin(state, state.maxColumns, state.totalRows, state.columnWidths.data());
  if (status == ST_OK) status = WriteBody(state, extent, input, start);
  if (status == ST_OK) status = driver.end(state);
  if (status != ST_OK) {
    (void)driver.close(state);  // the first failure is the one to report
    return status;
  }
  return driver.close(state);
}

}  // namespace

StatusCode InitConversion(ConversionState& state) {
  SeparatorSettings& separators = state.separators;
  ReleaseSeparators(separators);
  if (StatusCode status = ReplaceSetting(state.platform, separators.thousandsSeparator, ",");
      status != ST_OK) {
    return status;
  }
  if (StatusCode status = ReplaceSetting(state.platform, separators.decimalSeparator, ".");
      status != ST_OK) {
    return status;
  }
  if (StatusCode status = ReplaceSetting(state.platform, separators.currencySymbol, "$");
      status != ST_OK) {
    return status;
  }
  separators.currencyPosition = 0;
  return ST_OK;
}

void ResetForSecondPass(ConversionState& state) {
  state.bold = 0;
  state.italic = 0;
  state.underline = 0;
  state.currentSize = kPlainTextSize;
}

StatusCode OpenInput(ConversionState& state, const char* name, BufferedFile& input) {
  if (name == nullptr) return ST_NO_INPUT_NAME;
  input = state.files.BufOpen(name, 0);
  return input < 0 ? ST_CANT_FIND_INPUT : ST_OK;
}

void CloseInput(ConversionState& state, BufferedFile input) {
  // Nothing was written to the input, so closing it cannot lose anything.
  (void)state.files.BufClose(input);
}

StatusCode ConvertDocument(ConversionState& state, const char* inputName, int16_t format,
                           const char* tempName) {
  OutputDriver* driver = DriverForFormat(format);
  if (driver == nullptr) return ST_BAD_FORMAT;
  return ConvertWithDriver(state, *driver, inputName, tempName);
}

StatusCode ConvertWithDriver(ConversionState& state, OutputDriver& driver, const char* inputName,
                             const char* tempName) {
  state.driver = &driver;
  if (StatusCode status = InitConversion(state); status != ST_OK) return status;
  BufferedFile input = -1;
  if (StatusCode status = OpenInput(state, inputName, input); status != ST_OK) return status;
  int64_t start = 0;  // where the document's text begins, past a byte-order mark
  StatusCode status = MeasureDocument(state, input, start);
  if (status == ST_OK) {
    if (state.textCharset.has_value()) {
      state.textCharset = SettledCharset(*state.textCharset, state.textEvidence);
    }
    state.largeSizeThreshold = ChooseSizeThreshold(state.sizeHistogram);
    ResetForSecondPass(state);
    MeasuredExtent extent(driver, state.countedRows, state.maxColumns);
    state.driver = &extent;
    status = WriteDocument(state, extent, input, start, tempName);
    state.driver = &driver;
  }
  CloseInput(state, input);
  if (status != ST_OK) return status;
  return ProgressEnd(state.progress) != 0 ? ST_CANCELLED : ST_OK;
}

}  // namespace vorelkaw
