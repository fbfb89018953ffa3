// The character set of a document whose host leaves it to the library: read from the
// document's own bytes before the conversion proper.
#pragma once

#include "charset/charset.h"
#include "convert/conversion_state.h"
#include "support/status.h"

namespace vorelkaw {

// Reads the input `inputName` through state.files up to the first byte that decides it, or to
// its end, and sets `charset` as CharsetDetector says. ST_NO_INPUT_NAME, ST_CANT_FIND_INPUT,
// ST_READ_ERROR; the input is closed again on every path.
StatusCode DetectDocumentCharset(ConversionState& state, const char* inputName, Charset& charset);

}  // namespace vorelkaw
