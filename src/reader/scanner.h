// The escape-sequence scanner: cuts the input into text runs (bytes up to an ESC) and escape
// bodies (GS, three code characters, parameters split by US, RS), and splits the bodies.
// Every byte read as a run or a body is reported to progress; the host may cancel there.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/conversion_state.h"
#include "driver/progress.h"
#include "support/buffered_file.h"
#include "support/byte_search.h"
#include "support/status.h"

namespace vorelkaw {

inline constexpr char kEscape = 0x1B;
inline constexpr char kGroupSeparator = 0x1D;
inline constexpr char kRecordSeparator = 0x1E;
inline constexpr char kUnitSeparator = 0x1F;

// A line or cell holds at most this many characters of input text.
inline constexpr int16_t kMaxInputText = 236;

// One parsed escape sequence. The parameter texts point into its body, which lies in the input's
// buffer or in ConversionState::escapeBody: they stay valid until the next read from the input.
struct Escape {
  int16_t id = 0;          // CodeId; kCodeBad for an unknown code
  int16_t paramCount = 0;  // 0 for an unknown code
  std::array<const char*, kMaxParameters> params{};
};

// Reads bytes up to and including `stop` into `destination`, at most `limit` of them, through
// the file layer's buffers. When `limit` bytes came without `stop` (or `limit` is 0 or less),
// the byte after them decides: none is the end of the input, a byte is more than the buffer may
// hold. Returns ST_OK, ST_END_OF_INPUT, ST_READ_ERROR or ST_TOO_COMPLEX; `stored` is the number
// of bytes read.
StatusCode ReadThroughBuffers(FileLayer& files, BufferedFile file, char* destination, int16_t limit,
                              char stop, int16_t& stored);

// ReadThroughBuffers, without a call for the common run or body that ends in the bytes already
// buffered.
inline StatusCode ReadThrough(FileLayer& files, BufferedFile file, char* destination, int16_t limit,
                              char stop, int16_t& stored) {
  stored = files.BufTakeThrough(file, destination, limit, stop);
  if (stored != 0) return ST_OK;
  return ReadThroughBuffers(files, file, destination, limit, stop, stored);
}

// Ends the run of `textBytes` bytes at `destination` with a NUL and adds its visible part (a NUL
// byte in the run hides what follows it) to `length`.
inline void CloseTextRun(char* destination, size_t textBytes, int16_t& length) {
  destination[textBytes] = '\0';
  const char* hidden = FindByte(destination, textBytes, '\0');
  const size_t visible = hidden != nullptr ? static_cast<size_t>(hidden - destination) : textBytes;
  length = static_cast<int16_t>(length + static_cast<int16_t>(visible));
}

// The last run of the input, `stored` bytes that no ESC ends: ST_TOO_COMPLEX when they take the
// text beyond kMaxInputText characters, else the run joins the text as any other and the answer
// is ST_END_OF_INPUT. Its bytes are not reported to progress.
StatusCode CloseLastTextRun(char* destination, int16_t stored, int16_t& length);

// Appends the next text run to state.textBuffer at position `length` (the length of the text
// already there, which counts towards the kMaxInputText limit) and reads its ESC. On ST_OK the
// ESC is replaced by a NUL and `length` is the new length of the visible text (a NUL byte in the
// run hides what follows it); the bytes read, ESC included, have been reported to progress.
// Returns ST_END_OF_INPUT at the end of the file, with the run that the end cut short appended
// as on ST_OK (an unfinished line or cell keeps its text), ST_READ_ERROR, ST_TOO_COMPLEX when
// the text would pass kMaxInputText characters, or ST_CANCELLED when the host stops at the
// progress report. Requires: 0 <= length < kTextBufferSize.
// Inline, as ReadEscapeBody: both come once for every escape sequence of the input.
inline StatusCode ReadTextRun(ConversionState& state, BufferedFile file, int16_t& length) {
  char* const destination = state.textBuffer.data() + length;
  // The run's ESC takes the place after the last character the line may hold.
  const auto limit = static_cast<int16_t>(kMaxInputText + 1 - length);
  int16_t stored = 0;
  if (StatusCode status = ReadThrough(state.files, file, destination, limit, kEscape, stored);
      status != ST_OK) {
    return status == ST_END_OF_INPUT ? CloseLastTextRun(destination, stored, length) : status;
  }
  if (ProgressStep(state.progress, stored) != 0) return ST_CANCELLED;
  CloseTextRun(destination, static_cast<size_t>(stored - 1), length);
  return ST_OK;
}

// Reads the escape body after an ESC, up to and including its RS, and reports its bytes to
// progress. On ST_OK `body` points at it and `length` is its length, RS included. A body wholly
// in the bytes already buffered is left where it lies; one that a refill cuts is copied into
// state.escapeBody. ST_END_OF_INPUT, ST_READ_ERROR, ST_TOO_COMPLEX (no RS among the first
// kEscapeBodySize bytes) or ST_CANCELLED.
inline StatusCode ReadEscapeBody(ConversionState& state, BufferedFile file, char*& body,
                                 int16_t& length) {
  int16_t stored = state.files.BufSpanThrough(file, kEscapeBodySize, kRecordSeparator, body);
  if (stored == 0) {
    body = state.escapeBody.data();
    if (StatusCode status =
            ReadThroughBuffers(state.files, file, body, kEscapeBodySize, kRecordSeparator, stored);
        status != ST_OK) {
      return status;
    }
  }
  if (ProgressStep(state.progress, stored) != 0) return ST_CANCELLED;
  length = stored;
  return ST_OK;
}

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
