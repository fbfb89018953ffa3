#include "reader/reading_cycle.h"

#include "reader/code_table.h"
#include "reader/separators.h"
#include "reader/special_chars.h"

namespace vorelkaw {

StatusCode ReadNextEscape(ConversionState& state, BufferedFile file, int16_t pass,
                          int16_t& length, RunCounters& counters, Escape& escape) {
  const int16_t before = length;
  if (StatusCode status = ReadTextRun(state, file, length); status != ST_OK) return status;
  AccountRun(state, counters, static_cast<int16_t>(length - before), pass);
  int16_t bodyLength = 0;
  if (StatusCode status = ReadEscapeBody(state, file, bodyLength); status != ST_OK) return status;
  return ParseEscape(state.escapeBody.data(), bodyLength, escape);
}

StatusCode ApplySharedCode(ConversionState& state, BufferedFile file, const Escape& escape,
                           int16_t& length, bool& handled) {
  handled = true;
  if (ApplyAttributeCode(state, escape)) return ST_OK;
  if (escape.id == kCodeAcs) return AppendSpecialChar(state, file, escape, length);
  return ApplySeparatorCode(state, escape, handled);
}

void ClearText(ConversionState& state, int16_t& length) {
  state.textBuffer[0] = '\0';
  length = 0;
}

}  // namespace vorelkaw
