// The host's view of a status: a small return code and the status's message.
#pragma once

#include <cstdint>

namespace vorelkaw {

struct HostResult {
  int16_t returnCode;
  const char* message;  // constant text, valid for ever
  // Where in the input the failure arose: the offset of the escape sequence or text run being
  // read, and the line, from 1, of the worksheet row being built; -1 and 0 when it has no
  // input position.
  int64_t inputOffset = -1;
  int32_t line = 0;
};

// The return code and message the status catalogue gives `status`; 5 and "Unknown error" for
// a value outside it.
HostResult StatusToReturnCode(int16_t status);

}  // namespace vorelkaw
