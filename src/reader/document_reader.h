// The whole document, read once: running text and table regions in turn, to the end.
#pragma once

#include "reader/reader_state.h"
#include "reader/row_sink.h"
#include "support/buffered_file.h"
#include "support/status.h"

namespace vorelkaw {

// Reads from `input`'s position to the end of the document: running text up to a table region,
// the region, and so on. Each line goes to `sink` as it ends and each table region once it is
// complete (a region the document ends inside is complete as it stands); the region's rows are
// released after it, whatever happened. ST_OK at the end of the document, else the first
// failure of a reader or of the sink, unchanged.
StatusCode ReadDocument(ReaderState& state, BufferedFile input, RowSink& sink);

}  // namespace vorelkaw
