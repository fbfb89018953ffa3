// The cycle both readers run: a text run, then the escape sequence that ends it, then the codes
// whose handling the running text and table regions share.
#pragma once

#include <cstdint>

#include "reader/attributes.h"
#include "reader/reader_state.h"
#include "reader/row_sink.h"
#include "reader/scanner.h"

namespace vorelkaw {

// Runs the cycle up to the next code the caller acts on: appends each text run to
// state.textBuffer (`length` in/out), counts its characters in `counters`, reads and parses the
// escape sequence that ends it and acts on it when the code means the same in running text and
// tables (attributes, sizes, ACS, number conventions), reading past those that no reader acts
// on. On ST_OK `escape` is a code a reader acts on. The first failure of the scanner, of ACS or of
// a separator code. At ST_END_OF_INPUT the text read before the end is in state.textBuffer and
// counted, so the caller can finish its line or cell; an escape sequence the end cut off is
// dropped. Records in state.reading the input offset of the last escape sequence, or of the text
// run when reading the run did not succeed. The runs and bodies are taken from `input`, whose
// look at the file's buffer lasts from one call to the next: a reader keeps one for all its
// codes, and nothing may read the file past it meanwhile.
StatusCode ReadNextCode(ReaderState& state, BufferedInput& input, int16_t& length,
                        RunCounters& counters, Escape& escape);

// Returns `status`. For a failure (neither ST_OK nor ST_END_OF_INPUT) first records in
// state.reading the line of the sheet row being built: the rows `sink` has taken, `rowsBefore`
// rows of the table being read before it, and the row itself.
StatusCode NoteFailedLine(ReaderState& state, StatusCode status, const RowSink& sink,
                          int32_t rowsBefore);

// Empties state.textBuffer and sets `length` to 0.
void ClearText(ReaderState& state, int16_t& length);

}  // namespace vorelkaw
