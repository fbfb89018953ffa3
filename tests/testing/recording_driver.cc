/*
 * Each overridden operation copies its arguments into a DriverCall and hands it to Record, which
 * keeps the call, counts it and picks the status to return. Calls stay in the order made, and the
 * logs are worked out from that list on demand. FailAt and Record share the counts and faults, one
 * slot per operation, so a fault armed for one operation leaves the others alone.
 */
#include "testing/recording_driver.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorelkaw::testing {
namespace {

// Enumerators count up from 0 and serve as array indexes, so adding one means raising kOperations
// too.
size_t Slot(DriverOp op) { return static_cast<size_t>(op); }

DriverCall CallOf(DriverOp op) {
  DriverCall call;
  call.op = op;
  return call;
}

std::string Quoted(const DriverCall& call) {
  return call.hasText ? "\"" + call.text + "\"" : "null";
}

}  // namespace

std::string Describe(const DriverCall& call) {
  switch (call.op) {
    case DriverOp::kOpen:
      return "open " + Quoted(call);
    case DriverOp::kClose:
      return "close";
    case DriverOp::kBegin:
      return "begin " + std::to_string(call.columns) + "x" + std::to_string(call.rows);
    case DriverOp::kPutCell:
      return "putCell " + std::to_string(call.column) + "," + std::to_string(call.row) + " k" +
             std::to_string(call.kind) + " w" + std::to_string(call.width) + " a" +
             std::to_string(call.attributes) + " " + Quoted(call);
    case DriverOp::kEnd:
      return "end";
    case DriverOp::kCheckLimits:
      return "checkLimits " + std::to_string(call.rows) + "x" + std::to_string(call.columns);
  }
  return "?";
}

void RecordingDriver::FailAt(DriverOp op, int n, StatusCode status) {
  // The target is the count so far plus n: with 3 calls already made, n = 2 strikes the 5th.
  faults_[Slot(op)] = {counts_[Slot(op)] + n, status};
}

void RecordingDriver::Clear() {
  calls_.clear();
  counts_.fill(0);
  // Faults hold absolute counts, so they have to go whenever the counts restart.
  faults_.fill(Fault{});
  beforeOpen_ = nullptr;
}

std::vector<DriverCall> RecordingDriver::Cells() const {
  // Returns copies, which stay valid after Clear or further calls, unlike the reference from
  // Calls().
  std::vector<DriverCall> cells;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(cells),
               [](const DriverCall& call) { return call.op == DriverOp::kPutCell; });
  return cells;
}

int RecordingDriver::Count(DriverOp op) const { return counts_[Slot(op)]; }

std::vector<std::string> RecordingDriver::Log() const {
  std::vector<std::string> lines;
  for (const DriverCall& call : calls_) lines.push_back(Describe(call));
  return lines;
}

std::vector<std::string> RecordingDriver::CellLog() const {
  std::vector<std::string> lines;
  for (const DriverCall& call : Cells()) lines.push_back(Describe(call));
  return lines;
}

StatusCode RecordingDriver::Record(DriverCall call) {
  // Taken before the call is moved into the list.
  const size_t slot = Slot(call.op);
  calls_.push_back(std::move(call));
  ++counts_[slot];
  // The count is raised first, so the unarmed n = 0 never matches, and equality makes a fault
  // strike once.
  return counts_[slot] == faults_[slot].n ? faults_[slot].status : ST_OK;
}

StatusCode RecordingDriver::open(ConversionState&, const char* name) {
  // Calling an empty std::function would throw, hence the test.
  if (beforeOpen_) beforeOpen_();
  DriverCall call = CallOf(DriverOp::kOpen);
  call.hasText = name != nullptr;
  if (name != nullptr) call.text = name;
  return Record(std::move(call));
}

StatusCode RecordingDriver::close(ConversionState&) { return Record(CallOf(DriverOp::kClose)); }

StatusCode RecordingDriver::begin(ConversionState&, int16_t columns, int16_t rows,
                                  const int16_t* widths) {
  DriverCall call = CallOf(DriverOp::kBegin);
  call.columns = columns;
  call.rows = rows;
  // Copies all 40 widths whatever `columns` says, so the array must be that long; null leaves
  // zeros.
  if (widths != nullptr) std::copy_n(widths, call.widths.size(), call.widths.begin());
  return Record(std::move(call));
}

StatusCode RecordingDriver::putCell(ConversionState&, const char* text, int16_t column, int16_t row,
                                    int16_t kind, int16_t width, uint16_t attributes) {
  DriverCall call = CallOf(DriverOp::kPutCell);
  call.hasText = text != nullptr;
  if (text != nullptr) call.text = text;
  call.column = column;
  call.row = row;
  call.kind = kind;
  call.width = width;
  call.attributes = attributes;
  return Record(std::move(call));
}

StatusCode RecordingDriver::end(ConversionState&) { return Record(CallOf(DriverOp::kEnd)); }

StatusCode RecordingDriver::checkLimits(ConversionState&, int16_t rows, int16_t columns) {
  DriverCall call = CallOf(DriverOp::kCheckLimits);
  call.rows = rows;
  call.columns = columns;
  return Record(std::move(call));
}

}  // namespace vorelkaw::testing
