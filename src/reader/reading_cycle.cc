#include "reader/reading_cycle.h"

#include "reader/attributes.h"
#include "reader/character_codes.h"
#include "reader/code_table.h"
#include "reader/comments.h"
#include "reader/separators.h"

namespace vorelkaw {
namespace {

// The codes a reader acts on (ApplyLineCode, ApplyCellCode), those the cycle acts on itself
// (attributes, separators, ACS): the parameters of every other code are only counted, and the code
// is read past here.
constexpr uint64_t kActedOnCodes =
    uint64_t{1} << kCodeCmt | uint64_t{1} << kCodeXmt | uint64_t{1} << kCodeNtb |
    uint64_t{1} << kCodeTab | uint64_t{1} << kCodeStm | uint64_t{1} << kCodeHf1 |
    uint64_t{1} << kCodeHf2 | uint64_t{1} << kCodeHfx | uint64_t{1} << kCodeHnl |
    uint64_t{1} << kCodeSnl | uint64_t{1} << kCodeShl | uint64_t{1} << kCodeDtb |
    uint64_t{1} << kCodeAfr | kAttributeCodeSet | kSeparatorCodeSet | uint64_t{1} << kCodeAcs;

bool ReadPast(int16_t id) { return (kActedOnCodes >> id & 1u) == 0; }

// A comment that marks no table is read past here like a code no reader acts on: the readers
// look at comments only for the table markers.
bool ForTheReader(const Escape& escape) {
  if (escape.id != kCodeCmt && escape.id != kCodeXmt) return true;
  return MarksTable(escape);
}

// How far the bytes of a body from ReadEscapeBody may be read: to the end of the bytes `input`
// looks at when the body lies among them, else to the end of its copy in state.escapeBody.
const char* ReadableEnd(const ReaderState& state, const BufferedInput& input, const char* body) {
  const char* const copy = state.escapeBody.data();
  return body == copy ? copy + state.escapeBody.size() : input.LookedEnd();
}

// Shows the texts from `from` to `length` to the evidence the conversion asked for, if any.
void NoteText(ReaderState& state, int16_t from, int16_t length) {
  if (state.textEvidence == nullptr || length <= from) return;
  const auto* text = reinterpret_cast<const uint8_t*>(state.textBuffer.data());
  state.textEvidence->Add(
      std::span<const uint8_t>(text + from, static_cast<size_t>(length - from)));
}

// One step of the cycle, its run and body taken from `input`; `shared` tells whether the code
// was one the cycle acts on itself or one that no reader acts on. The offset of the escape
// sequence is recorded when the step ends in anything but an attribute or a separator, the codes
// after which the cycle goes on: nothing reads it before the cycle returns.
StatusCode ReadOneCode(ReaderState& state, BufferedInput& input, int16_t& length,
                       RunCounters& counters, Escape& escape, bool& shared) {
  shared = false;
  const int16_t before = length;
  const int64_t doneBefore = state.progress.progressDone;
  const StatusCode runStatus = ReadTextRun(state, input, length);
  if (runStatus != ST_OK) {
    state.reading.itemOffset = doneBefore + state.reading.progressToOffset;
    // The run the end of the input cuts short counts like any other: its line or cell is kept.
    if (runStatus == ST_END_OF_INPUT) {
      AccountRun(state, counters, static_cast<int16_t>(length - before));
    }
    return runStatus;
  }
  // The run's last byte is the ESC that opens the escape sequence.
  const int64_t escapeDone = state.progress.progressDone;
  AccountRun(state, counters, static_cast<int16_t>(length - before));
  char* body = nullptr;
  int16_t bodyLength = 0;
  StatusCode status = ReadEscapeBody(state, input, body, bodyLength);
  if (status == ST_OK && body[0] != kGroupSeparator) status = ST_BAD_ESCAPE;
  if (status == ST_OK) {
    const CodeEntry* const entry = NamedCode(body, bodyLength);
    // Nobody reads the parameters of an unknown code or one that nobody acts on: they are
    // counted, not split.
    if (entry == nullptr || ReadPast(entry->id)) {
      if (entry != nullptr) {
        status = CheckParameterCount(body, bodyLength, *entry, ReadableEnd(state, input, body));
      }
      state.reading.itemOffset = escapeDone + state.reading.progressToOffset - 1;
      shared = true;
      return status;
    }
    status = SplitEscape(body, bodyLength, *entry, state.rememberedTabs, escape);
  }
  if (status == ST_OK) {
    shared = true;
    if (ApplyAttributeCode(state, escape)) return ST_OK;
    status = ApplySeparatorCode(state, escape, shared);
    if (status == ST_OK && shared) return ST_OK;
  }
  state.reading.itemOffset = escapeDone + state.reading.progressToOffset - 1;
  if (status != ST_OK) return status;
  if (escape.id == kCodeAcs) {
    shared = true;
    // ACS drops input bytes through the file layer itself.
    input.Deliver();
    status = AppendSpecialChar(state, input.file(), escape, length);
    input.Look();
    return status;
  }
  shared = !ForTheReader(escape);
  return ST_OK;
}

}  // namespace

StatusCode ReadNextCode(ReaderState& state, BufferedInput& input, int16_t& length,
                        RunCounters& counters, Escape& escape) {
  // Nearly every code of formatted text is an attribute or a separator: they are acted on here,
  // without a return to the reader for each.
  // What the runs and special characters of the loop add to the text lies after `from`, each
  // where the one before it ended: the evidence is shown all of it at once.
  const int16_t from = length;
  while (true) {
    bool shared = false;
    const StatusCode status = ReadOneCode(state, input, length, counters, escape, shared);
    if (status != ST_OK || !shared) {
      NoteText(state, from, length);
      return status;
    }
  }
}

StatusCode NoteFailedLine(ReaderState& state, StatusCode status, const RowSink& sink,
                          int32_t rowsBefore) {
  if (status == ST_OK || status == ST_END_OF_INPUT) return status;
  state.reading.failedLine = sink.RowsTaken() + rowsBefore + 1;
  return status;
}

void ClearText(ReaderState& state, int16_t& length) {
  state.textBuffer[0] = '\0';
  length = 0;
}

}  // namespace vorelkaw
