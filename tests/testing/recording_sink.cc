/*
 * Turns each sink call into a line of text or a joined row, then counts it per operation and
 * answers with ST_OK or an armed fault. Record logs and passes on to Tally, which alone decides
 * the status. Recording comes first, so a failed call still shows up.
 */
#include "testing/recording_sink.h"

#include <utility>

namespace vorelkaw::testing {

void RecordingSink::FailAt(SinkOp op, int n, StatusCode status) {
  const auto slot = static_cast<size_t>(op);
  // The target is an absolute count: after 3 calls, n = 2 arms the fifth.
  faults_[slot] = {counts_[slot] + n, status};
}

void RecordingSink::Clear() {
  log_.clear();
  rows_.clear();
  counts_.fill(0);
  faults_.fill(Fault{});
  rowsTaken_ = 0;
}

std::vector<std::string> RecordingSink::LineLog() const {
  std::vector<std::string> lines;
  for (const std::string& line : log_) {
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("line ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

StatusCode RecordingSink::Record(SinkOp op, std::string line) {
  log_.push_back(std::move(line));
  return Tally(op);
}

StatusCode RecordingSink::Tally(SinkOp op) {
  const auto slot = static_cast<size_t>(op);
  ++counts_[slot];
  // Counts are at least 1 here, so an unarmed fault, with n = 0, never matches.
  return counts_[slot] == faults_[slot].n ? faults_[slot].status : ST_OK;
}

StatusCode RecordingSink::PutLine(const char* text, int16_t width, uint16_t attributes) {
  const StatusCode status =
      Record(SinkOp::kPutLine, "line w" + std::to_string(width) + " a" +
                                   std::to_string(attributes) + " \"" + text + "\"");
  if (status == ST_OK) ++rowsTaken_;
  return status;
}

StatusCode RecordingSink::OpenRow(int32_t rowsOpened) {
  return Record(SinkOp::kOpenRow, "openRow " + std::to_string(rowsOpened));
}

StatusCode RecordingSink::PutRow(const Table& /*table*/, const TableRow& row) {
  std::string texts;
  for (const TableEntry* entry = row.firstEntry; entry != nullptr; entry = entry->next) {
    if (entry != row.firstEntry) texts += '|';
    // A null text becomes "~", which keeps it distinct from an empty string.
    texts += entry->text == nullptr ? "~" : entry->text;
  }
  rows_.push_back(std::move(texts));
  return Tally(SinkOp::kPutRow);
}

StatusCode RecordingSink::PutCell(int32_t regionRow, int16_t column, std::string_view text,
                                  uint16_t /*attributes*/) {
  return Record(SinkOp::kPutCell, "cell " + std::to_string(regionRow) + " " +
                                      std::to_string(column) + " \"" + std::string(text) + "\"");
}

StatusCode RecordingSink::PutTable(Table& table) {
  const StatusCode status =
      Record(SinkOp::kPutTable, "table " + std::to_string(table.rowCount) + " rows");
  // A failed table adds no rows.
  if (status == ST_OK) rowsTaken_ += table.rowCount;
  return status;
}

}  // namespace vorelkaw::testing
