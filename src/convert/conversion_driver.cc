#include "convert/conversion_driver.h"

#include <cstring>
#include <string_view>

#include "convert/byte_order_mark.h"
#include "convert/measuring_sink.h"
#include "convert/writing_sink.h"
#include "formats/registry/format_registry.h"
#include "reader/document_reader.h"
#include "reader/separators.h"

namespace vorelkaw {
namespace {

constexpr int16_t kPlainTextSize = 10;
constexpr int16_t kRunningTextWidth = 10;

std::string_view TextOf(const std::array<char, kTextBufferSize>& text) {
  return std::string_view(text.data(), strnlen(text.data(), text.size()));
}

// Pass 1: counts rows, columns, widths, kinds and text sizes, then asks whether the sheet is
// possible before any output exists. `start` receives where the document's text begins, past a
// byte-order mark.
StatusCode MeasureDocument(ConversionState& state, const FormatLimits& limits, BufferedFile input,
                           int64_t& start) {
  ReaderState& reader = state.reader;
  // Neither an empty input nor a stop request at 0 percent ends the conversion here.
  int16_t ignoredAnswer = 0;
  (void)ProgressStart(reader.progress, state.files, input, ignoredAnswer);
  // Taking the size goes to the end and back: read from anywhere else, pass 1 would measure
  // another document than pass 2 writes.
  if (state.files.BufTell(input) != 0) return ST_READ_ERROR;
  if (StatusCode skipped = SkipByteOrderMark(state, input, start); skipped != ST_OK) {
    return skipped;
  }
  // Input offsets count the bytes of a mark that progress never saw.
  reader.reading.progressToOffset += start;
  MeasuredLayout& measured = state.measured;
  MeasuringSink sink(state.platform, reader.separators, measured, limits, state.workbook.tables);
  // Only the texts of pass 1 tell an automatic set, and before any is written.
  if (state.textCharset == Charset::kAuto) reader.textEvidence = &state.textEvidence;
  const StatusCode status = ReadDocument(reader, input, sink);
  reader.textEvidence = nullptr;
  if (status != ST_OK) return status;

  measured.countedRows = measured.totalRows;
  // One row more than the document fills, and never an empty sheet.
  if (measured.totalRows == 0) measured.totalRows = 1;
  if (measured.totalRows < INT32_MAX) ++measured.totalRows;
  if (measured.maxColumns == 0) {
    measured.columnWidths[0] = kRunningTextWidth;
    measured.maxColumns = 1;
  }
  return CheckFormatLimits(limits, measured.totalRows, measured.maxColumns);
}

SheetLayout LayoutOf(const ConversionState& state) {
  SheetLayout layout;
  layout.columns = state.measured.maxColumns;
  layout.rows = state.measured.totalRows;
  layout.widths = state.measured.columnWidths;
  layout.kinds = state.measured.columnKinds;
  layout.header = TextOf(state.reader.headerText);
  layout.footer = TextOf(state.reader.footerText);
  layout.textCharset = state.textCharset;
  layout.headedTables = state.measured.headedTables;
  return layout;
}

// Pass 2 between Begin and End: running text goes out line by line, each table once it is
// complete, with the document-wide widths and kinds. ST_READ_ERROR when the document does not
// fill the rows pass 1 counted: the input changed in between.
StatusCode WriteBody(ConversionState& state, SheetWriter& writer, BufferedFile input,
                     int64_t start) {
  ReaderState& reader = state.reader;
  // Progress counts the bytes of both passes; input offsets start again at `start`.
  reader.reading.progressToOffset = start - reader.progress.progressDone;
  WritingSink sink(state.platform, reader.separators, state.measured, writer);
  if (StatusCode status = ReadDocument(reader, input, sink); status != ST_OK) return status;
  return sink.CheckRowsUsed();
}

// Pass 2 on the input pass 1 read, from where its text begins again: the document is never
// reopened by name, which might by now denote another file.
StatusCode WriteDocument(ConversionState& state, SheetWriter& writer, BufferedFile input,
                         int64_t start, const char* tempName) {
  if (state.files.BufSeek(input, start, 0) != start) return ST_READ_ERROR;
  if (StatusCode status = writer.Open(tempName); status != ST_OK) return status;
  StatusCode status = writer.Begin(LayoutOf(state));
  if (status == ST_OK) status = WriteBody(state, writer, input, start);
  if (status == ST_OK) status = writer.End();
  if (status != ST_OK) {
    (void)writer.Close();  // the first failure is the one to report
    return status;
  }
  return writer.Close();
}

}  // namespace

StatusCode InitConversion(ConversionState& state) {
  SeparatorSettings& separators = state.reader.separators;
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

void ResetForSecondPass(ReaderState& reader) {
  reader.bold = 0;
  reader.italic = 0;
  reader.underline = 0;
  reader.currentSize = kPlainTextSize;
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
  const OutputFormatRow* row = FormatNumbered(format);
  if (row == nullptr) return ST_BAD_FORMAT;
  const WriterFactory makeWriter = row->findWriter != nullptr ? row->findWriter() : nullptr;
  if (makeWriter == nullptr) return ST_BAD_FORMAT;
  WriterOptions options(state.platform, state.files);
  options.reservedOutput = state.reservedOutput;
  options.fixedPageTexts = state.fixedPageTexts;
  options.workbook = state.workbook;
  options.keepFormulas = state.keepFormulas;
  SheetWriter& writer = makeWriter(state.writer, options);
  return ConvertWithWriter(state, writer, row->limits, inputName, tempName);
}

StatusCode ConvertWithWriter(ConversionState& state, SheetWriter& writer,
                             const FormatLimits& limits, const char* inputName,
                             const char* tempName) {
  state.started = true;
  if (StatusCode status = InitConversion(state); status != ST_OK) return status;
  BufferedFile input = -1;
  if (StatusCode status = OpenInput(state, inputName, input); status != ST_OK) return status;
  int64_t start = 0;  // where the document's text begins, past a byte-order mark
  StatusCode status = MeasureDocument(state, limits, input, start);
  if (status == ST_OK) {
    if (state.textCharset.has_value()) {
      state.textCharset = SettledCharset(*state.textCharset, state.textEvidence);
    }
    ReaderState& reader = state.reader;
    reader.largeSizeThreshold = ChooseSizeThreshold(reader.sizeHistogram);
    ResetForSecondPass(reader);
    status = WriteDocument(state, writer, input, start, tempName);
  }
  CloseInput(state, input);
  if (status != ST_OK) return status;
  return ProgressEnd(state.reader.progress) != 0 ? ST_CANCELLED : ST_OK;
}

}  // namespace vorelkaw
