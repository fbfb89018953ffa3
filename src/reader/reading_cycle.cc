#include "reader/reading_cycle.h"

#include "reader/code_table.h"
#include "reader/separators.h"
#include "reader/character_codes.h"

namespace vorelkaw {

StatusCode ReadNextCode(ConversionState& state, BufferedFile file, int16_t pass, int16_t& length,
                        RunCounters& counters, Escape& escape, bool& shared) {
  shared = false;
  const int16_t before = length;
  if (StatusCode status = ReadTextRun(state, file, length); status != ST_OK) return status;
  AccountRun(state, counters, static_cast<int16_t>(length - before), pass);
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
