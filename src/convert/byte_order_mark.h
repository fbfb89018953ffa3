// A UTF-8 byte-order mark at the start of a document says how its text is written; it is no
// text of the document, and read as text it would join the first cell (EF BB BF 42 would be a
// label, not the number 42).
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "support/buffered_file.h"
#include "support/status.h"

namespace vorelkaw {

// Where the document's text begins in `input`, whose position is its start: past a UTF-8
// byte-order mark when the texts are read as UTF-8, named so or to be told from the text (an
// unnamed set keeps every byte, the mark's too), else at 0. Leaves `input` there and puts the
// offset in `start`. ST_OK, or ST_READ_ERROR when the input cannot be read or repositioned.
StatusCode SkipByteOrderMark(ConversionState& state, BufferedFile input, int64_t& start);

}  // namespace vorelkaw
