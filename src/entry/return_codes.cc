#include "entry/return_codes.h"

#include "support/status.h"

namespace vorelkaw {
namespace {

int16_t ReturnCodeOf(int16_t status) {
  switch (status) {
    case ST_OK:
    case ST_CANCELLED:
      return 0;
    case ST_NO_OUTPUT_NAME:
    case ST_CANT_CREATE_OUTPUT:
    case ST_CANT_FIND_INPUT:
    case ST_NO_INPUT_NAME:
      return 1;
    case ST_READ_ERROR:
      return 2;
    case ST_WRITE_ERROR:
      return 4;
    case ST_NOMEM_ENTRY:
    case ST_NOMEM_ROW:
    case ST_NOMEM_STRING:
    case ST_OUT_OF_MEMORY:
      return 8;
    case ST_TOO_MANY_ROWS:
    case ST_TOO_MANY_COLUMNS:
    case ST_TOO_MANY_CELLS:
    case ST_TOO_COMPLEX:
      return 11;
    default:  // ST_BAD_FORMAT, ST_BAD_ESCAPE, ST_BAD_NTB_HEX and anything unknown
      return 5;
  }
}

}  // namespace

HostResult StatusToReturnCode(int16_t status) {
  return HostResult{ReturnCodeOf(status), StatusMessage(status)};
}

}  // namespace vorelkaw
