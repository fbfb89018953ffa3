#include "reader/reading_cycle.h"

#include "reader/character_codes.h"
#include "reader/code_table.h"
#include "reader/separators.h"

namespace vorelkaw {
namespace {

// One step of the cycle, its run and body taken from `input`; `shared` tells whether the code
// was one the cycle acts on itself.
StatusCode ReadOneCode(ConversionState& state, BufferedInput& input, int16_t pass, int16_t& length,
                       RunCounters& counters, Escape& escape, bool& shared) {
  shared = false;
  const int16_t before = length;
  const int64_t runOffset = state.progress.progressDone + state.reading.progressToOffset;
  const StatusCode runStatus = ReadTextRun(state, input, length);
  if (runStatus != ST_OK) {
    state.reading.itemOffset = runOffset;
    if (runStatus != ST_END_OF_INPUT) return runStatus;
  } else {
    // The run's last byte is the ESC that opens the escape sequence.
    state.reading.itemOffset = state.progress.progressDone + state.reading.progressToOffset - 1;
  }
  // The run the end of the input cuts short counts like any other: its line or cell is kept.
  AccountRun(state, counters, static_cast<int16_t>(length - before), pass);
  if (runStatus != ST_OK) return runStatus;
  char* body = nullptr;
  int16_t bodyLength = 0;
  if (StatusCode status = ReadEscapeBody(state, input, body, bodyLength); status != ST_OK) {
    return status;
  }
  if (StatusCode status = ParseEscape(body, bodyLength, escape); status != ST_OK) {
    return status;
  }
  shared = true;
  if (ApplyAttributeCode(state, escape)) return ST_OK;
  if (escape.id == kCodeAcs) {
    // ACS drops input bytes through the file layer itself.
    input.Deliver();
    const StatusCode status = AppendSpecialChar(state, input.file(), escape, length);
    input.Look();
    return status;
  }
  return ApplySeparatorCode(state, escape, shared);
}

}  // namespace

StatusCode ReadNextCode(ConversionState& state, BufferedFile file, int16_t pass, int16_t& length,
                        RunCounters& counters, Escape& escape) {
  // Nearly every code of formatted text is an attribute or a separator: they are acted on here,
  // without a return to the reader for each, and the runs and bodies of all of them are taken
  // from one look at the input's buffer, delivered to the file layer on return (or when a code
  // or a refill reads the file itself).
  BufferedInput input(state.files, file);
  while (true) {
    bool shared = false;
    const StatusCode status = ReadOneCode(state, input, pass, length, counters, escape, shared);
    if (status != ST_OK || !shared) return status;
  }
}

StatusCode NoteFailedLine(ConversionState& state, StatusCode status, int16_t pass,
                          int32_t rowsBefore) {
  if (status == ST_OK || status == ST_END_OF_INPUT) return status;
  const int32_t rowsWritten = pass == kMeasuringPass ? state.totalRows : state.outputRow;
  state.reading.failedLine = rowsWritten + rowsBefore + 1;
  return status;
}

void ClearText(ConversionState& state, int16_t& length) {
  state.textBuffer[0] = '\0';
  length = 0;
}

}  // namespace vorelkaw
