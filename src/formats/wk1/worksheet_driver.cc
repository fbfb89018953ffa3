#include "formats/wk1/worksheet_driver.h"

#include <cstring>
#include <string_view>

#include "convert/conversion_state.h"
#include "formats/wk1/cell_records.h"
#include "formats/wk1/prologue.h"
#include "formats/wk1/record_output.h"

namespace vorelkaw {
namespace {

constexpr int16_t kMaxRows = 8192;
constexpr int16_t kMaxColumns = 255;
constexpr int32_t kMaxCells = 65536;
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
                         TextOf(state.footerText), state.textCharset);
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
    if (rows > kMaxRows) return ST_TOO_MANY_ROWS;
    if (columns > kMaxColumns) return ST_TOO_MANY_COLUMNS;
    if (static_cast<int32_t>(rows) * columns > kMaxCells) return ST_TOO_MANY_CELLS;
    return ST_OK;
  }
};

}  // namespace

OutputDriver& TheWorksheetDriver() {
  static WorksheetDriver driver;
  return driver;
}

}  // namespace vorelkaw
