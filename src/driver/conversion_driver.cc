#include "driver/conversion_driver.h"

#include "reader/running_text_reader.h"
#include "reader/separators.h"
#include "reader/table_reader.h"

namespace vorelkaw {
namespace {

constexpr int16_t kMeasuringPass = 1;
constexpr int16_t kWritingPass = 2;
constexpr int16_t kPlainTextSize = 10;
constexpr int16_t kRunningTextWidth = 10;

// One reading step: running text up to a table region, then the region. ST_OK when a whole
// table was read, ST_END_OF_INPUT at the end of the document (a table still open there is
// dropped).
StatusCode ReadStep(ConversionState& state, BufferedFile input, Table& table, int16_t pass) {
  if (StatusCode status = ReadRunningText(state, input, table, pass); status != ST_OK) {
    return status;
  }
  return ReadTable(state, input, table, pass);
}

// Pass 1: counts rows, columns, widths, kinds and text sizes, then asks whether the worksheet
// is possible before any output exists.
StatusCode MeasureDocument(ConversionState& state, const char* inputName) {
  BufferedFile input = -1;
  if (StatusCode status = OpenInput(state, inputName, input); status != ST_OK) return status;
  // Neither an empty input nor a stop request at 0 percent ends the conversion here.
  (void)ProgressStart(state.progress, state.files, input);
  StatusCode status = ST_OK;
  do {
    Table& table = state.currentTable;
    NewTable(table);
    status = ReadStep(state, input, table, kMeasuringPass);
    if (status == ST_OK) {
      MeasureTable(table);
      MergeTable(state, table);
    }
    FreeTable(table);
  } while (status == ST_OK);
  CloseInput(state, input);
  if (status != ST_END_OF_INPUT) return status;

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
// table once it is complete, with the document-wide widths and kinds.
StatusCode WriteBody(ConversionState& state, BufferedFile input) {
  state.outputRow = 0;
  StatusCode status = ST_OK;
  do {
    Table& table = state.currentTable;
    NewTable(table);
    status = ReadStep(state, input, table, kWritingPass);
    if (status == ST_OK) {
      MeasureTable(table);
      for (size_t column = 0; column < static_cast<size_t>(state.maxColumns) &&
                              column < static_cast<size_t>(kDocumentColumns);
           ++column) {
        table.widths[column] = state.columnWidths[column];
        table.kinds[column] = state.columnKinds[column];
      }
      status = EmitTable(state, table, state.outputRow);
      if (status == ST_OK) {
        state.outputRow = static_cast<int16_t>(state.outputRow + table.rowCount);
      }
    }
    FreeTable(table);
  } while (status == ST_OK);
  return status == ST_END_OF_INPUT ? ST_OK : status;
}

StatusCode WriteDocument(ConversionState& state, const char* inputName, const char* tempName) {
  BufferedFile input = -1;
  if (StatusCode status = OpenInput(state, inputName, input); status != ST_OK) return status;
  OutputDriver& driver = *state.driver;
  if (StatusCode status = driver.open(state, tempName); status != ST_OK) {
    CloseInput(state, input);
    return status;
  }
  StatusCode status =
      driver.begin(state, state.maxColumns, state.totalRows, state.columnWidths.data());
  if (status == ST_OK) status = WriteBody(state, input);
  if (status == ST_OK) status = driver.end(state);
  if (status != ST_OK) {
    CloseInput(state, input);
    (void)driver.close(state);  // the first failure is the one to report
    return status;
  }
  status = driver.close(state);
  CloseInput(state, input);
  if (status != ST_OK) return status;
  return ProgressEnd(state.progress) != 0 ? ST_CANCELLED : ST_OK;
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
  if (StatusCode status = MeasureDocument(state, inputName); status != ST_OK) return status;
  state.largeSizeThreshold = ChooseSizeThreshold(state.sizeHistogram);
  ResetForSecondPass(state);
  return WriteDocument(state, inputName, tempName);
}

}  // namespace vorelkaw
