// The cycle both readers run: a text run, then the escape sequence that ends it, then the codes
// whose handling the running text and table regions share.
#pragma once

#include <cstdint>

#include "driver/conversion_state.h"
#include "reader/attributes.h"
#include "reader/scanner.h"

namespace vorelkaw {

// Appends the next text run to state.textBuffer (`length` in/out), counts its characters in
// `counters`, then reads and parses the escape sequence that ends it. The first failure of
// ReadTextRun, ReadEscapeBody or ParseEscape.
StatusCode ReadNextEscape(ConversionState& state, BufferedFile file, int16_t pass,
                          int16_t& length, RunCounters& counters, Escape& escape);

// Acts on the codes with the same meaning in running text and tables: attributes, sizes, ACS
// and the number conventions. Sets `handled` to false for any other code. The status of ACS or
// of a separator code.
StatusCode ApplySharedCode(ConversionState& state, BufferedFile file, const Escape& escape,
                           int16_t& length, bool& handled);

// Empties state.textBuffer and sets `length` to 0.
void ClearText(ConversionState& state, int16_t& length);

}  // namespace vorelkaw
