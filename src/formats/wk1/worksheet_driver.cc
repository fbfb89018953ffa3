/*
 * Writes one WK1 sheet through the SheetWriter calls: Open, Begin for the prologue, PutCell for
 * the cells, End for the closing record, then Close. The options, the output handle and the
 * character set carry over between calls. Begin must precede PutCell because it stores the
 * character set that labels are translated from.
 */
#include "formats/wk1/worksheet_driver.h"

#include <optional>

#include "formats/wk1/cell_records.h"
#include "formats/wk1/prologue.h"
#include "formats/wk1/record_output.h"
#include "support/output_sink.h"

namespace vorelkaw {
namespace {

constexpr uint16_t kEndOfFile = 0x01;

class WorksheetWriter final : public SheetWriter {
 public:
  explicit WorksheetWriter(const WriterOptions& options) : options_(options) {}

  StatusCode Open(const char* name) override {
    return OpenOutputFile(options_.files, name, options_.reservedOutput, output_);
  }

  StatusCode Close() override { return CloseOutputFile(options_.files, output_); }

  // The limits hold the extent to 16 bits.
  StatusCode Begin(const SheetLayout& layout) override {
    textCharset_ = layout.textCharset;
    return WritePrologue(Sink(), static_cast<int16_t>(layout.columns),
                         static_cast<int16_t>(layout.rows), layout.widths.data(), layout.header,
                         layout.footer, textCharset_, options_.fixedPageTexts);
  }

  StatusCode PutCell(const SheetCell& cell) override {
    return WriteCell(Sink(), cell, textCharset_);
  }

  // This record has no body, so its 4-byte header is the whole of it.
  StatusCode End() override { return PutRecordHeader(Sink(), kEndOfFile, 0); }

 private:
  RecordSink Sink() const { return RecordSink{options_.files, output_}; }

  WriterOptions options_;
  // Starts at -1, the state before Open has run.
  BufferedFile output_ = -1;
  std::optional<Charset> textCharset_;  // the document's texts' set, from the layout
};

}  // namespace

SheetWriter& MakeWorksheetWriter(WriterSlot& slot, const WriterOptions& options) {
  return slot.Emplace<WorksheetWriter>(options);
}

}  // namespace vorelkaw
