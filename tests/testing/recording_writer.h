// A SheetWriter for tests: records every call with its arguments (texts copied) and can be told
// to fail the n-th call of an operation with a chosen status.
//
//   RecordingWriter writer;
//   writer.FailAt(WriterOp::kPutCell, 2, ST_WRITE_ERROR);
//   ...
//   EXPECT_EQ(writer.CellLog(), (std::vector<std::string>{"putCell 0,0 k5 w9 a0 \"Qty\""}));
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet_writer.h"

namespace vorelkaw::testing {

enum class WriterOp : uint8_t { kOpen, kClose, kBegin, kPutCell, kEnd };

struct WriterCall {
  WriterOp op = WriterOp::kOpen;
  bool hasText = false;  // putCell: always; open: the name was not null
  std::string text;      // putCell's text or open's name
  int32_t column = 0;    // putCell
  int32_t row = 0;
  int32_t region = 0;
  int16_t kind = 0;
  int16_t width = 0;
  uint16_t attributes = 0;
  CellValue value;
  int32_t columns = 0;  // begin
  int32_t rows = 0;
  std::array<int16_t, kMeasuredColumns> widths{};
};

// One line per call, e.g. `putCell 0,3 k5 w9 a1 "Qty"` (column,row), `begin 2x7`
// (columns x rows), `open "name"`.
std::string Describe(const WriterCall& call);

class RecordingWriter final : public SheetWriter {
 public:
  // The n-th call (1-based, counted from construction or Clear) of `op` returns `status`
  // instead of ST_OK; it is recorded all the same. A later FailAt for the same op replaces it.
  void FailAt(WriterOp op, int n, StatusCode status);
  // Runs `action` when Open is called, before it is recorded: between the passes of a
  // conversion, where a test can change the input. An empty action does nothing.
  void BeforeOpen(std::function<void()> action) { beforeOpen_ = std::move(action); }
  // Forgets the calls, the counts, the faults and the action before open.
  void Clear();

  const std::vector<WriterCall>& Calls() const { return calls_; }
  std::vector<WriterCall> Cells() const;  // the PutCell calls only
  int Count(WriterOp op) const;
  // Describe() of every call, or of the PutCell calls only.
  std::vector<std::string> Log() const;
  std::vector<std::string> CellLog() const;

  StatusCode Open(const char* name) override;
  StatusCode Close() override;
  StatusCode Begin(const SheetLayout& layout) override;
  StatusCode PutCell(const SheetCell& cell) override;
  StatusCode End() override;

 private:
  struct Fault {
    int n = 0;
    StatusCode status = ST_OK;
  };
  static constexpr size_t kOperations = 5;

  StatusCode Record(WriterCall call);

  std::vector<WriterCall> calls_;
  std::array<int, kOperations> counts_{};
  std::array<Fault, kOperations> faults_{};
  std::function<void()> beforeOpen_;
};

}  // namespace vorelkaw::testing
