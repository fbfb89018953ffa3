// The statuses every operation of the library reports, with what the catalogue says of each.
#pragma once

#include <cstdint>

#include "support/status_catalogue.h"

namespace vorelkaw {

// Result of every operation that can fail. Values are fixed: hosts and stored logs rely on
// them. ST_END_OF_INPUT is the normal end of the document and never leaves the conversion.
enum [[nodiscard]] StatusCode : int16_t{
#define VORELKAW_STATUS_ENUMERATOR(number, name, message, returnCode, hasInputPosition) \
  name = number,
    VORELKAW_STATUSES(VORELKAW_STATUS_ENUMERATOR)
#undef VORELKAW_STATUS_ENUMERATOR
};

// The message text of a status: the catalogue's text, or "Unknown error" for a value outside
// it. The text is constant data and stays valid for ever.
const char* StatusMessage(int16_t status);

// The enumerator's name ("ST_WRITE_ERROR"), or "ST_UNKNOWN" for a value outside the catalogue.
const char* StatusName(int16_t status);

// The host's return code for a status; 5 for a value outside the catalogue.
int16_t StatusReturnCode(int16_t status);

// Whether a failure with this status can be placed in the input; true outside the catalogue.
bool StatusHasInputPosition(int16_t status);

}  // namespace vorelkaw
