// The status catalogue as one list: each status on one line with its number, its enumerator,
// its message, the return code a host receives for it, and whether a failure with it can carry
// the place in the input where it arose. Everything the library says about a status is read
// from here; a new status is a new line at the end, never a renumbering.
//
// VORELKAW_STATUS(number, name, message, returnCode, hasInputPosition)
//
// Return codes: 0 success or stopped by the host; 1 a file name or file problem; 2 read error;
// 4 write error; 5 malformed input or unaccepted selector; 8 out of memory; 11 too large or too
// complex for the output format. A file that cannot be opened, created or written has no place
// in the input, even when the failure arose while a line was being written.
#pragma once

// clang-format off
#define VORELKAW_STATUSES(VORELKAW_STATUS)                                                       \
  VORELKAW_STATUS(0,    ST_OK,                 "Success",                                       0,  true)  \
  VORELKAW_STATUS(1,    ST_END_OF_INPUT,       "Unknown error",                                 5,  true)  \
  VORELKAW_STATUS(102,  ST_BAD_FORMAT,         "Unknown error",                                 5,  true)  \
  VORELKAW_STATUS(4401, ST_NO_OUTPUT_NAME,     "No output file name specified",                 1,  false) \
  VORELKAW_STATUS(4402, ST_CANT_CREATE_OUTPUT, "Can't create output file",                      1,  false) \
  VORELKAW_STATUS(4403, ST_CANT_FIND_INPUT,    "Can't find input file",                         1,  false) \
  VORELKAW_STATUS(4404, ST_WRITE_ERROR,        "File write error",                              4,  false) \
  VORELKAW_STATUS(4405, ST_READ_ERROR,         "File read error",                               2,  true)  \
  VORELKAW_STATUS(4406, ST_TOO_MANY_ROWS,      "Too many rows for lotus to handle",             11, true)  \
  VORELKAW_STATUS(4407, ST_TOO_MANY_COLUMNS,   "Too many columns for lotus to handle",          11, true)  \
  VORELKAW_STATUS(4408, ST_TOO_MANY_CELLS,     "Too many cells for lotus to handle",            11, true)  \
  VORELKAW_STATUS(4409, ST_BAD_ESCAPE,         "Bad Rovu-dur-Odoz escape sequence",             5,  true)  \
  VORELKAW_STATUS(4410, ST_BAD_NTB_HEX,        "Bad hex digit in NTB escape sequence",          5,  true)  \
  VORELKAW_STATUS(4411, ST_NOMEM_ENTRY,        "malloc failed (creating entry): Out of memory", 8,  true)  \
  VORELKAW_STATUS(4412, ST_NOMEM_ROW,          "malloc failed (adding row): Out of memory",     8,  true)  \
  VORELKAW_STATUS(4413, ST_NOMEM_STRING,       "malloc failed (adding string): Out of memory",  8,  true)  \
  VORELKAW_STATUS(4414, ST_NO_INPUT_NAME,      "No input file name specified",                  1,  false) \
  VORELKAW_STATUS(4415, ST_CANCELLED,          "Conversion terminated by caller",               0,  true)  \
  VORELKAW_STATUS(4416, ST_OUT_OF_MEMORY,      "Out of memory",                                 8,  true)  \
  VORELKAW_STATUS(4417, ST_TOO_COMPLEX,        "File is too complex",                           11, true)  \
  VORELKAW_STATUS(4418, ST_BAD_OPTION,         "Bad option",                                    5,  false)
// clang-format on
