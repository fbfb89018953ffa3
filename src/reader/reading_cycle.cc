#include "reader/reading_cycle.h"

#include "reader/character_codes.h"
#include "reader/code_table.h"
#include "reader/separators.h"

namespace vorelkaw {

StatusCode ReadNextCode(ConversionState& state, BufferedFile file, int16_t pass, int16_t& length,
                        RunCounters& counters, Escape& escape, bool& shared) {
  shared = false;
  const int16_t before = length;
  const StatusCode runStatus = ReadTextRun(state, file, length);
  if (runStatus != ST_OK && runStatus != ST_END_OF_INPUT) return runStatus;
  // The run the end of the input cuts short counts like any other: its line or cell is kept.
  AccountRun(state, counters, static_cast<int16_t>(length - before), pass);
  if (runStatus != ST_OK) return runStatus;
  int16_t bodyLength = 0;
  if (StatusCode status = ReadEscapeBody(state, file, bodyLength); status != ST_OK) return status;
  if (StatusCode status = ParseEscape(state.escapeBody.data(), bodyLength, escape);
      status != ST_OK) {
    return status;
  }
  shared = true;
  if (ApplyAttributeCode(state, escape)) return ST_OK;
  if (escape.id == kCodeAcs) return AppendSpecialChar(state, file, escape, length);
  return ApplySeparatorCode(state, escape, shared);
}

void ClearText(ConversionState& state, int16_t& length) {
  state.textBuffer[0] = '\0';
  length = 0;
}

}  // namespace vorelkaw
