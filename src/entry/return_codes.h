// The host's view of a status: a small return code and the status's message.
#pragma once

#include <cstdint>

namespace vorelkaw {

struct HostResult {
  int16_t returnCode;
  const char* message;  // constant text, valid for ever
};

// 0 success or stopped by the host; 1 a file name or file problem; 2 read error; 4 write
// error; 5 malformed input, unaccepted selector or any status not in the catalogue; 8 out of
// memory; 11 too large or too complex for a worksheet.
HostResult StatusToReturnCode(int16_t status);

}  // namespace vorelkaw
