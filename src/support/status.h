// The status catalogue: every result an operation of the library can report.
#pragma once

#include <cstdint>

namespace vorelkaw {

// Result of every operation that can fail. Values are fixed: hosts and stored logs rely on
// them, so new statuses are appended, never renumbered.
enum [[nodiscard]] StatusCode : int16_t{
    ST_OK = 0,
    ST_END_OF_INPUT = 1,  // the normal end of the document; never leaves the driver
    ST_BAD_FORMAT = 102,
    ST_NO_OUTPUT_NAME = 4401,
    ST_CANT_CREATE_OUTPUT = 4402,
    ST_CANT_FIND_INPUT = 4403,
    ST_WRITE_ERROR = 4404,
    ST_READ_ERROR = 4405,
    ST_TOO_MANY_ROWS = 4406,
    ST_TOO_MANY_COLUMNS = 4407,
    ST_TOO_MANY_CELLS = 4408,
    ST_BAD_ESCAPE = 4409,
    ST_BAD_NTB_HEX = 4410,
    ST_NOMEM_ENTRY = 4411,
    ST_NOMEM_ROW = 4412,
    ST_NOMEM_STRING = 4413,
    ST_NO_INPUT_NAME = 4414,
    ST_CANCELLED = 4415,
    ST_OUT_OF_MEMORY = 4416,
    ST_TOO_COMPLEX = 4417,
    ST_BAD_OPTION = 4418,  // an option name or value a conversion call does not accept
};

// The message text of a status: "Success" for ST_OK, the catalogue's text for 4401 to 4418 and
// "Unknown error" for everything else. The text is constant data and stays valid for ever.
const char* StatusMessage(int16_t status);

// The enumerator's name ("ST_WRITE_ERROR"), or "ST_UNKNOWN" for a value outside the catalogue.
const char* StatusName(int16_t status);

}  // namespace vorelkaw
