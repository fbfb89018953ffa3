/*
 * Looks up a status's code and message, leaving the input position at its defaults.
 */
#include "entry/return_codes.h"

#include "support/status.h"

namespace vorelkaw {

HostResult StatusToReturnCode(int16_t status) {
  return HostResult{StatusReturnCode(status), StatusMessage(status)};
}

}  // namespace vorelkaw
