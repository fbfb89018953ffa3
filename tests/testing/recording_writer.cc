/*
 * Every SheetWriter operation is turned into a WriterCall and passed to Record, which stores it,
 * counts it and returns either ST_OK or the armed status. Tests read the result back as whole
 * calls or as one-line descriptions built from them. Arming a fault depends on the counts Record
 * has reached, so it matters when in a test FailAt is called.
 */
#include "testing/recording_writer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorelkaw::testing {
namespace {

size_t Slot(WriterOp op) { return static_cast<size_t>(op); }

WriterCall CallOf(WriterOp op) {
  WriterCall call;
  call.op = op;
  return call;
}

std::string Quoted(const WriterCall& call) {
  return call.hasText ? "\"" + call.text + "\"" : "null";
}

}  // namespace

// Region, value and column widths are left out of the line, so a test of those has to look at the
// WriterCall itself.
std::string Describe(const WriterCall& call) {
  switch (call.op) {
    case WriterOp::kOpen:
      return "open " + Quoted(call);
    case WriterOp::kClose:
      return "close";
    case WriterOp::kBegin:
      return "begin " + std::to_string(call.columns) + "x" + std::to_string(call.rows);
    case WriterOp::kPutCell:
      return "putCell " + std::to_string(call.column) + "," + std::to_string(call.row) + " k" +
             std::to_string(call.kind) + " w" + std::to_string(call.width) + " a" +
             std::to_string(call.attributes) + " " + Quoted(call);
    case WriterOp::kEnd:
      return "end";
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return "?";
}

void RecordingWriter::FailAt(WriterOp op, int n, StatusCode status) {
  // Counts on from the calls already made: after one PutCell, n = 1 fails the second.
  faults_[Slot(op)] = {counts_[Slot(op)] + n, status};
}

void RecordingWriter::Clear() {
  calls_.clear();
  counts_.fill(0);
  faults_.fill(Fault{});
  // Dropped as well, so an action set for one conversion does not run in the next.
  beforeOpen_ = nullptr;
}

std::vector<WriterCall> RecordingWriter::Cells() const {
  std::vector<WriterCall> cells;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(cells),
               [](const WriterCall& call) { return call.op == WriterOp::kPutCell; });
  return cells;
}

int RecordingWriter::Count(WriterOp op) const { return counts_[Slot(op)]; }

std::vector<std::string> RecordingWriter::Log() const {
  std::vector<std::string> lines;
  for (const WriterCall& call : calls_) lines.push_back(Describe(call));
  return lines;
}

std::vector<std::string> RecordingWriter::CellLog() const {
  std::vector<std::string> lines;
  for (const WriterCall& call : Cells()) lines.push_back(Describe(call));
  return lines;
}

StatusCode RecordingWriter::Record(WriterCall call) {
  // `call` is moved from on the next line, so its slot is read first.
  const size_t slot = Slot(call.op);
  calls_.push_back(std::move(call));
  ++counts_[slot];
  // Only the call that reaches the target fails; the ones after it get ST_OK again until FailAt
  // arms another.
  return counts_[slot] == faults_[slot].n ? faults_[slot].status : ST_OK;
}

StatusCode RecordingWriter::Open(const char* name) {
  // Runs before anything is stored, so the action sees the log without this open.
  if (beforeOpen_) beforeOpen_();
  WriterCall call = CallOf(WriterOp::kOpen);
  // Keeps a null name apart from an empty one: the first is described as null, the second as "".
  call.hasText = name != nullptr;
  if (name != nullptr) call.text = name;
  return Record(std::move(call));
}

StatusCode RecordingWriter::Close() { return Record(CallOf(WriterOp::kClose)); }

StatusCode RecordingWriter::Begin(const SheetLayout& layout) {
  WriterCall call = CallOf(WriterOp::kBegin);
  call.columns = layout.columns;
  call.rows = layout.rows;
  call.widths = layout.widths;
  return Record(std::move(call));
}

StatusCode RecordingWriter::PutCell(const SheetCell& cell) {
  WriterCall call = CallOf(WriterOp::kPutCell);
  call.hasText = true;
  call.text = cell.text;
  call.column = cell.column;
  call.row = cell.row;
  call.region = cell.region;
  call.kind = cell.kind;
  call.width = cell.width;
  call.attributes = cell.attributes;
  call.value = cell.value;
  return Record(std::move(call));
}

StatusCode RecordingWriter::End() { return Record(CallOf(WriterOp::kEnd)); }

}  // namespace vorelkaw::testing
