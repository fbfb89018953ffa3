// The escape-sequence scanner: cuts the input into text runs (bytes up to an ESC) and escape
// bodies (GS, three code characters, parameters split by US, RS), and splits the bodies.
// Every byte read as a run or a body is reported to progress; the host may cancel there.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/conversion_state.h"
#include "support/buffered_file.h"
#include "support/status.h"

namespace vorelkaw {

inline constexpr char kEscape = 0x1B;
inline constexpr char kGroupSeparator = 0x1D;
inline constexpr char kRecordSeparator = 0x1E;
inline constexpr char kUnitSeparator = 0x1F;

// A line or cell holds at most this many characters of input text.
inline constexpr int16_t kMaxInputText = 236;

// One parsed escape sequence. The parameter texts point into ConversionState::escapeBody and
// stay valid until the next ReadEscapeBody.
struct Escape {
  int16_t id = 0;          // CodeId; kCodeBad for an unknown code
  int16_t paramCount = 0;  // 0 for an unknown code
  std::array<const char*, kMaxParameters> params{};
};

// Appends the next text run to state.textBuffer at position `length` (the length of the text
// already there, which counts towards the kMaxInputText limit) and reads its ESC. On ST_OK the
// ESC is replaced by a NUL and `length` is the new length of the visible text (a NUL byte in the
// run hides what follows it); the bytes read, ESC included, have been reported to progress.
// Returns ST_END_OF_INPUT at the end of the file (the partial run is dropped), ST_READ_ERROR,
// ST_TOO_COMPLEX when the text would pass kMaxInputText characters, or ST_CANCELLED when the
// host stops at the progress report. Requires: 0 <= length < kTextBufferSize.
StatusCode ReadTextRun(ConversionState& state, BufferedFile file, int16_t& length);

// Reads the escape body after an ESC, up to and including its RS, into state.escapeBody and
// reports its bytes to progress. On ST_OK `length` is the body's length, RS included.
// ST_END_OF_INPUT, ST_READ_ERROR, ST_TOO_COMPLEX (no RS among the first kEscapeBodySize bytes)
// or ST_CANCELLED.
StatusCode ReadEscapeBody(ConversionState& state, BufferedFile file, int16_t& length);

// Identifies the code of a body from ReadEscapeBody and, for a known code, splits its
// parameters in place (each US and the RS become NULs). ST_BAD_ESCAPE when the body does not
// begin with GS or a known code has a parameter count other than its table's; ST_TOO_COMPLEX
// when a known code carries more than kMaxParameters parameters. Unknown codes are never split
// and never an error. Requires: body[length - 1] is RS.
StatusCode ParseEscape(char* body, int16_t length, Escape& escape);

// Reads and drops `count` bytes (none for a count of 0 or less); they are not reported to
// progress. ST_END_OF_INPUT or ST_READ_ERROR when they cannot all be read.
StatusCode SkipInputBytes(ConversionState& state, BufferedFile file, int16_t count);

// The value of a parameter: blanks and tabs skipped, an optional sign, then the decimal digits
// up to the first other character (none gives 0), reduced to its low 16 bits. Independent of
// the process locale.
int16_t ParameterValue(const char* text);
// The same for a text that is not NUL-terminated.
int16_t DecimalValue(std::string_view text);

}  // namespace vorelkaw
