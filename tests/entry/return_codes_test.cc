/*
 * Checks the conversion from internal status to the host's return code and message, first through
 * a table of pairs, then against two literal texts.
 */
#include "entry/return_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/status.h"

namespace vorelkaw {
namespace {

TEST(ReturnCodes, EveryStatusMapsToItsGroup) {
  struct Case {
    int16_t status;
    int16_t returnCode;
  };
  // Several statuses share one code, so the code alone can't tell them apart: ST_CANCELLED gives 0
  // just as ST_OK does.
  const Case cases[] = {
      {ST_OK, 0},
      {ST_CANCELLED, 0},
      {ST_NO_OUTPUT_NAME, 1},
      {ST_CANT_CREATE_OUTPUT, 1},
      {ST_CANT_FIND_INPUT, 1},
      {ST_NO_INPUT_NAME, 1},
      {ST_READ_ERROR, 2},
      {ST_WRITE_ERROR, 4},
      {ST_BAD_FORMAT, 5},
      {ST_BAD_ESCAPE, 5},
      {ST_BAD_NTB_HEX, 5},
      {ST_END_OF_INPUT, 5},
      {4400, 5},
      {ST_BAD_OPTION, 5},
      {ST_NOMEM_ENTRY, 8},
      {ST_NOMEM_ROW, 8},
      {ST_NOMEM_STRING, 8},
      {ST_OUT_OF_MEMORY, 8},
      {ST_TOO_MANY_ROWS, 11},
      {ST_TOO_MANY_COLUMNS, 11},
      {ST_TOO_MANY_CELLS, 11},
      {ST_TOO_COMPLEX, 11},
  };
  for (const Case& c : cases) {
    // Every row runs the same expectations, so the trace names the status whose row failed.
    SCOPED_TRACE(c.status);
    const HostResult result = StatusToReturnCode(c.status);
    EXPECT_EQ(result.returnCode, c.returnCode);
    EXPECT_EQ(std::string(result.message), StatusMessage(c.status));
  }
  // The loop compares with StatusMessage, so a changed text could pass there; these literals pin
  // the wording.
  EXPECT_EQ(std::string(StatusToReturnCode(ST_BAD_FORMAT).message), "Unknown error");
  EXPECT_EQ(std::string(StatusToReturnCode(ST_OK).message), "Success");
}

}  // namespace
}  // namespace vorelkaw
