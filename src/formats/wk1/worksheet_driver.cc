#include "formats/wk1/worksheet_driver.h"

#include <cstring>
#include <string_view>

#include "convert/conversion_state.h"
#include "formats/wk1/cell_records.h"
#include "formats/wk1/prologue.h"
#include "formats/wk1/record_output.h"

namespace vorelkaw {
namespace {

constexpr uint16_t kEndOfFile = 0x01;

RecordSink Sink(ConversionState& state) { return RecordSink{state.files, state.output}; }

std::string_view TextOf(const std::array<char, kTextBufferSize>& text) {
  return std::string_view(text.data(), strnlen(text.data(), text.size()));
}

class WorksheetDriver final : public OutputDriver {
 public:
  StatusCode open(ConversionState& state, const char* name) override {
    return OpenOutputFile(state.files, name, state.reservedOutput, state.output);
  }

  StatusCode close(ConversionState& state) override {
    return CloseOutputFile(state.files, state.output);
  }

  StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                   const int16_t* widths) override {
    return WritePrologue(Sink(state), columns, rows, widths, TextOf(state.headerText),
                         TextOf(state.footerText), state.textCharset, state.fixedPageTexts);
  }

  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width, uint16_t /*attributes*/) override {
    return WriteCell(Sink(state), state.platform, state.separators, text, column, row, kind, width,
                     state.textCharset);
  }

  StatusCode end(ConversionState& state) override {
    return PutRecordHeader(Sink(state), kEndOfFile, 0);
  }

  StatusCode checkLimits(ConversionState& /*state*/, int16_t rows, int16_t columns) override {
    return CheckFormatLimits(kWorksheetLimits, rows, columns);
  }
};

}  // namespace

OutputDriver& TheWorksheetDriver() {
  static WorksheetDriver driver;
  return driver;
}

}  // namespace vorelkaw
