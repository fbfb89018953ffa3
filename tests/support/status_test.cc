/*
 * Compares the name and message of each listed status with fixed text, including numbers that have
 * no status of their own.
 */
#include "support/status.h"

#include <gtest/gtest.h>

#include <string>

namespace vorelkaw {
namespace {

TEST(StatusCatalogue, MessagesAndNamesAreExact) {
  struct Case {
    int16_t status;
    const char* name;
    const char* message;
  };
  // ST_END_OF_INPUT and ST_BAD_FORMAT have names but share the message of unknown numbers, so a
  // name other than ST_UNKNOWN does not promise a specific message. The numbers 4400, 4419 and -1
  // check that values without a status, negative ones included, get the fallback pair instead of
  // failing the lookup.
  const Case cases[] = {
      {ST_OK, "ST_OK", "Success"},
      {ST_END_OF_INPUT, "ST_END_OF_INPUT", "Unknown error"},
      {ST_BAD_FORMAT, "ST_BAD_FORMAT", "Unknown error"},
      {ST_NO_OUTPUT_NAME, "ST_NO_OUTPUT_NAME", "No output file name specified"},
      {ST_CANT_CREATE_OUTPUT, "ST_CANT_CREATE_OUTPUT", "Can't create output file"},
      {ST_CANT_FIND_INPUT, "ST_CANT_FIND_INPUT", "Can't find input file"},
      {ST_WRITE_ERROR, "ST_WRITE_ERROR", "File write error"},
      {ST_READ_ERROR, "ST_READ_ERROR", "File read error"},
      {ST_TOO_MANY_ROWS, "ST_TOO_MANY_ROWS", "Too many rows for lotus to handle"},
      {ST_TOO_MANY_COLUMNS, "ST_TOO_MANY_COLUMNS", "Too many columns for lotus to handle"},
      {ST_TOO_MANY_CELLS, "ST_TOO_MANY_CELLS", "Too many cells for lotus to handle"},
      {ST_BAD_ESCAPE, "ST_BAD_ESCAPE", "Bad Rovu-dur-Odoz escape sequence"},
      {ST_BAD_NTB_HEX, "ST_BAD_NTB_HEX", "Bad hex digit in NTB escape sequence"},
      {ST_NOMEM_ENTRY, "ST_NOMEM_ENTRY", "malloc failed (creating entry): Out of memory"},
      {ST_NOMEM_ROW, "ST_NOMEM_ROW", "malloc failed (adding row): Out of memory"},
      {ST_NOMEM_STRING, "ST_NOMEM_STRING", "malloc failed (adding string): Out of memory"},
      {ST_NO_INPUT_NAME, "ST_NO_INPUT_NAME", "No input file name specified"},
      {ST_CANCELLED, "ST_CANCELLED", "Conversion terminated by caller"},
      {ST_OUT_OF_MEMORY, "ST_OUT_OF_MEMORY", "Out of memory"},
      {ST_TOO_COMPLEX, "ST_TOO_COMPLEX", "File is too complex"},
      {4400, "ST_UNKNOWN", "Unknown error"},
      {ST_BAD_OPTION, "ST_BAD_OPTION", "Bad option"},
      {4419, "ST_UNKNOWN", "Unknown error"},
      {-1, "ST_UNKNOWN", "Unknown error"},
  };
  for (const Case& c : cases) {
    // Puts the status number into a failure report, since the loop runs the same two checks for
    // each row.
    SCOPED_TRACE(c.status);
    // Wrapped in std::string so that the characters are compared and not the addresses of two
    // literals.
    EXPECT_EQ(std::string(StatusName(c.status)), c.name);
    EXPECT_EQ(std::string(StatusMessage(c.status)), c.message);
  }
}

}  // namespace
}  // namespace vorelkaw
