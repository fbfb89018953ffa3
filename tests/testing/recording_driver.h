// An OutputDriver for tests: records every call with its arguments (texts copied) and can be
// told to fail the n-th call of an operation with a chosen status.
//
//   RecordingDriver driver;
//   state.driver = &driver;
//   driver.FailAt(DriverOp::kPutCell, 2, ST_WRITE_ERROR);
//   ...
//   EXPECT_EQ(driver.CellLog(), (std::vector<std::string>{"0,0 k5 w9 a0 \"Qty\""}));
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet_writer.h"

namespace vorelkaw::testing {

enum class DriverOp : uint8_t { kOpen, kClose, kBegin, kPutCell, kEnd, kCheckLimits };

struct DriverCall {
  DriverOp op = DriverOp::kOpen;
  bool hasText = false;  // putCell: the text was not null; open: the name was not null
  std::string text;      // putCell's text or open's name
  int16_t column = 0;    // putCell
  int16_t row = 0;
  int16_t kind = 0;
  int16_t width = 0;
  uint16_t attributes = 0;
  int16_t columns = 0;  // begin, checkLimits
  int16_t rows = 0;
  std::array<int16_t, 40> widths{};  // begin
};

// One line per call, e.g. `putCell 0,3 k5 w9 a1 "Qty"` (column,row; null text: `null`),
// `begin 2x7`, `checkLimits 7x2` (rows first, as the operation takes them), `open "name"`.
std::string Describe(const DriverCall& call);

class RecordingDriver final : public OutputDriver {
 public:
  // The n-th call (1-based, counted from construction or Clear) of `op` returns `status`
  // instead of ST_OK; it is recorded all the same. A later FailAt for the same op replaces it.
  void FailAt(DriverOp op, int n, StatusCode status);
  // Runs `action` when open is called, before it is recorded: between the passes of a
  // conversion, where a test can change the input. An empty action does nothing.
  void BeforeOpen(std::function<void()> action) { beforeOpen_ = std::move(action); }
  // Forgets the calls, the counts, the faults and the action before open.
  void Clear();

  const std::vector<DriverCall>& Calls() const { return calls_; }
  std::vector<DriverCall> Cells() const;  // the putCell calls only
  int Count(DriverOp op) const;
  // Describe() of every call, or of the putCell calls only.
  std::vector<std::string> Log() const;
  std::vector<std::string> CellLog() const;

  StatusCode open(ConversionState& state, const char* name) override;
  StatusCode close(ConversionState& state) override;
  StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                   const int16_t* widths) override;
  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width, uint16_t attributes) override;
  StatusCode end(ConversionState& state) override;
  StatusCode checkLimits(ConversionState& state, int16_t rows, int16_t columns) override;

 private:
  struct Fault {
    int n = 0;
    StatusCode status = ST_OK;
  };
  static constexpr size_t kOperations = 6;

  StatusCode Record(DriverCall call);

  std::vector<DriverCall> calls_;
  std::array<int, kOperations> counts_{};
  std::array<Fault, kOperations> faults_{};
  std::function<void()> beforeOpen_;
};

}  // namespace vorelkaw::testing
