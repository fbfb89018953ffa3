// A RowSink for reader tests: records every line, opened row and table region, and can be told
// to fail the n-th call of one of them with a chosen status.
//
//   RecordingSink sink;
//   sink.FailAt(SinkOp::kPutLine, 2, ST_WRITE_ERROR);
//   ...
//   EXPECT_EQ(sink.LineLog(), (std::vector<std::string>{"line w9 a0 \"Qty\""}));
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/row_sink.h"

namespace vorelkaw::testing {

enum class SinkOp : uint8_t { kPutLine, kOpenRow, kPutTable, kPutRow, kPutCell };

class RecordingSink final : public RowSink {
 public:
  // The n-th call (1-based, counted from construction or Clear) of `op` returns `status`
  // instead of ST_OK; it is recorded all the same.
  void FailAt(SinkOp op, int n, StatusCode status);
  // Forgets the calls, the counts, the faults and the rows taken.
  void Clear();

  // Every call: `line w9 a1 "text"`, `openRow 3`, `table 2 rows`.
  const std::vector<std::string>& Log() const { return log_; }
  // The lines only.
  std::vector<std::string> LineLog() const;
  int Count(SinkOp op) const { return counts_[static_cast<size_t>(op)]; }
  // The rows handed on, each as its texts between "|" ("~" for an empty cell); not in Log.
  const std::vector<std::string>& HandedRows() const { return rows_; }

  StatusCode PutLine(const char* text, int16_t width, uint16_t attributes) override;
  StatusCode OpenRow(int32_t rowsOpened) override;
  StatusCode PutRow(const Table& table, const TableRow& row) override;
  bool HoldsRows() const override { return false; }
  LaterRows TakesLaterRows() const override { return laterRows_; }
  // Logged as `cell 1 0 "text"` (row, column, text).
  StatusCode PutCell(int32_t regionRow, int16_t column, std::string_view text,
                     uint16_t attributes) override;
  void TakeLaterRows(LaterRows laterRows) { laterRows_ = laterRows; }
  StatusCode PutTable(Table& table) override;
  // One row for each line and for each row of a region, as a sheet takes them.
  int32_t RowsTaken() const override { return rowsTaken_; }

 private:
  struct Fault {
    int n = 0;
    StatusCode status = ST_OK;
  };

  StatusCode Record(SinkOp op, std::string line);

  StatusCode Tally(SinkOp op);

  std::vector<std::string> log_;
  std::vector<std::string> rows_;
  std::array<int, 5> counts_{};
  std::array<Fault, 5> faults_{};
  int32_t rowsTaken_ = 0;
  LaterRows laterRows_ = LaterRows::kHanded;
};

}  // namespace vorelkaw::testing
