#include "formats/csv/csv_driver.h"

#include <cstring>
#include <optional>

#include "cells/utf8_text.h"
#include "formats/csv/csv_fields.h"
#include "support/output_sink.h"

namespace vorelkaw {
namespace {

constexpr std::string_view kSeparator = ",";
constexpr std::string_view kLineEnd = "\r\n";

// The place of the next field: which line is open and how many fields it holds.
struct CsvSession {
  int32_t columns = 1;
  int32_t openRow = -1;  // -1 before the first cell
  int32_t fieldsWritten = 0;
  std::optional<Charset> textCharset;  // the document's texts' set, from the layout
  Utf8Text label;
};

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

StatusCode PutCellText(const OutputSink& sink, const WriterOptions& options, CsvSession& session,
                       const SheetCell& cell) {
  const CellValue& value = cell.value;
  std::array<char, kNumberTextSize> number;
  // A number's text has digits, a sign, a point and an exponent, and so never needs quotes.
  switch (value.kind) {
    case CellKind::kInteger:
      return PutText(sink, NumberText(value.integer, number));
    case CellKind::kNumber:
      return PutText(sink, NumberText(value.number, number));
    case CellKind::kLabel:
      break;
  }
  const Charset charset = TextCharsetFor(session.textCharset);
  if (StatusCode st = session.label.Assign(options.platform, charset, cell.text); st != ST_OK) {
    return st;
  }
  const std::string_view label = session.label.view();
  return PutField(sink, label, !options.keepFormulas && RunsAsFormula(label));
}

class CsvWriter final : public SheetWriter {
 public:
  explicit CsvWriter(const WriterOptions& options) : options_(options) {}

  StatusCode Open(const char* name) override {
    session_.emplace();
    return OpenOutputFile(options_.files, name, options_.reservedOutput, output_);
  }

  StatusCode Close() override {
    session_.reset();
    return CloseOutputFile(options_.files, output_);
  }

  StatusCode Begin(const SheetLayout& layout) override {
    session_->columns = layout.columns;
    session_->textCharset = layout.textCharset;
    return ST_OK;
  }

  StatusCode PutCell(const SheetCell& cell) override {
    CsvSession& session = *session_;
    const OutputSink sink = Sink();
    if (cell.row != session.openRow) {
      if (StatusCode st = OpenLine(sink, session, cell.row); st != ST_OK) return st;
    }
    if (StatusCode st = SkipTo(sink, session, cell.column); st != ST_OK) return st;
    if (cell.column > 0) {
      if (StatusCode st = PutText(sink, kSeparator); st != ST_OK) return st;
    }
    session.fieldsWritten = cell.column + 1;
    return PutCellText(sink, options_, session, cell);
  }

  StatusCode End() override {
    CsvSession& session = *session_;
    if (session.openRow < 0) return ST_OK;
    return EndLine(Sink(), session);
  }

 private:
  OutputSink Sink() const { return OutputSink{options_.files, output_}; }

  WriterOptions options_;
  BufferedFile output_ = -1;
  // What the writer keeps while a file is open.
  std::optional<CsvSession> session_;
};

}  // namespace

SheetWriter& MakeCsvWriter(WriterSlot& slot, const WriterOptions& options) {
  return slot.Emplace<CsvWriter>(options);
}

}  // namespace vorelkaw
