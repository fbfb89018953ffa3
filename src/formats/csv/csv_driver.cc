#include "formats/csv/csv_driver.h"

#include <cstring>

#include "cells/cell_classification.h"
#include "cells/utf8_text.h"
#include "convert/conversion_state.h"
#include "formats/csv/csv_fields.h"

namespace vorelkaw {
namespace {

constexpr std::string_view kSeparator = ",";
constexpr std::string_view kLineEnd = "\r\n";

// The place of the next field: which line is open and how many fields it holds.
class CsvSession final : public OutputSession {
 public:
  int32_t columns = 1;
  int32_t openRow = -1;  // -1 before the first cell
  int32_t fieldsWritten = 0;
  Utf8Text label;
};

CsvSession& SessionOf(ConversionState& state) { return state.outputSession.As<CsvSession>(); }

OutputSink Sink(ConversionState& state) { return OutputSink{state.files, state.output}; }

// Empty fields up to the one at `column` (not included), with their separators.
StatusCode SkipTo(const OutputSink& sink, CsvSession& session, int32_t column) {
  for (; session.fieldsWritten < column; ++session.fieldsWritten) {
    if (session.fieldsWritten > 0) {
      if (StatusCode st = PutText(sink, kSeparator); st != ST_OK) return st;
    }
  }
  return ST_OK;
}

// Fills the open line with empty fields and ends it.
StatusCode EndLine(const OutputSink& sink, CsvSession& session) {
  if (StatusCode st = SkipTo(sink, session, session.columns); st != ST_OK) return st;
  session.fieldsWritten = 0;
  return PutText(sink, kLineEnd);
}

// Ends the open line and writes the lines of empty fields of the rows up to `row`, which opens.
StatusCode OpenLine(const OutputSink& sink, CsvSession& session, int32_t row) {
  if (session.openRow >= 0) {
    if (StatusCode st = EndLine(sink, session); st != ST_OK) return st;
  }
  for (int32_t empty = session.openRow + 1; empty < row; ++empty) {
    if (StatusCode st = EndLine(sink, session); st != ST_OK) return st;
  }
  session.openRow = row;
  return ST_OK;
}

StatusCode PutCellText(ConversionState& state, CsvSession& session, const char* text) {
  CellValue value;
  if (StatusCode st = ClassifyCell(state.platform, state.separators, text, value); st != ST_OK) {
    return st;
  }
  const OutputSink sink = Sink(state);
  std::array<char, kNumberTextSize> number;
  switch (value.kind) {
    case CellKind::kInteger:
      return PutField(sink, NumberText(value.integer, number));
    case CellKind::kNumber:
      return PutField(sink, NumberText(value.number, number));
    case CellKind::kLabel:
      break;
  }
  const Charset charset = TextCharsetFor(state.textCharset);
  if (StatusCode st = session.label.Assign(state.platform, charset, text); st != ST_OK) return st;
  const std::string_view label = session.label.view();
  return PutField(sink, label, !state.keepFormulas && RunsAsFormula(label));
}

class CsvDriver final : public OutputDriver {
 public:
  StatusCode open(ConversionState& state, const char* name) override {
    state.outputSession.Emplace<CsvSession>();
    return OpenOutputFile(state.files, name, state.reservedOutput, state.output);
  }

  StatusCode close(ConversionState& state) override {
    state.outputSession.Reset();
    return CloseOutputFile(state.files, state.output);
  }

  StatusCode begin(ConversionState& state, int16_t columns, int16_t /*rows*/,
                   const int16_t* /*widths*/) override {
    SessionOf(state).columns = columns;
    return ST_OK;
  }

  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t /*kind*/, int16_t /*width*/, uint16_t /*attributes*/) override {
    if (text == nullptr || text[0] == '\0') return ST_OK;
    CsvSession& session = SessionOf(state);
    const OutputSink sink = Sink(state);
    if (row != session.openRow) {
      if (StatusCode st = OpenLine(sink, session, row); st != ST_OK) return st;
    }
    if (StatusCode st = SkipTo(sink, session, column); st != ST_OK) return st;
    if (column > 0) {
      if (StatusCode st = PutText(sink, kSeparator); st != ST_OK) return st;
    }
    session.fieldsWritten = column + 1;
    return PutCellText(state, session, text);
  }

  StatusCode end(ConversionState& state) override {
    CsvSession& session = SessionOf(state);
    if (session.openRow < 0) return ST_OK;
    return EndLine(Sink(state), session);
  }

  StatusCode checkLimits(ConversionState& /*state*/, int16_t rows, int16_t columns) override {
    return CheckFormatLimits(kCsvLimits, rows, columns);
  }
};

}  // namespace

OutputDriver& TheCsvDriver() {
  static CsvDriver driver;
  return driver;
}

}  // namespace vorelkaw
