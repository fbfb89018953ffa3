// The escape-sequence scanner: cuts the input into text runs (bytes up to an ESC) and escape
// bodies (GS, three code characters, parameters split by US, RS), and splits the bodies.
// Every byte read as a run or a body is reported to progress; the host may cancel there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "reader/code_table.h"
#include "reader/progress.h"
#include "reader/reader_state.h"
#include "support/buffered_file.h"
#include "support/byte_search.h"
#include "support/status.h"

namespace vorelkaw {

inline constexpr char kEscape = 0x1B;
inline constexpr char kGroupSeparator = 0x1D;
inline constexpr char kRecordSeparator = 0x1E;
inline constexpr char kUnitSeparator = 0x1F;

// A body's parameters begin after its GS and the three code characters.
inline constexpr int16_t kFirstParameter = 4;

// A line or cell holds at most this many characters of input text.
inline constexpr int16_t kMaxInputText = 236;

// One parsed escape sequence. The parameter texts point into its body, which lies in the input's
// buffer or in ReaderState::escapeBody: they stay valid until the next read from the input.
struct Escape {
  int16_t id = 0;          // CodeId; kCodeBad for an unknown code
  int16_t paramCount = 0;  // 0 for an unknown code
  std::array<const char*, kMaxParameters> params{};
  // For an NTB, whose parameters stay as they stand: the NUL in place of its RS.
  const char* paramsEnd = nullptr;
  // For an NTB: its body is the one RememberedTabs holds, and SetTabs applies what that holds.
  bool tabsRemembered = false;
};

// Reads bytes up to and including `stop` into `destination`, at most `limit` of them, through
// the file layer's buffers. When `limit` bytes came without `stop` (or `limit` is 0 or less),
// the byte after them decides: none is the end of the input, a byte is more than the buffer may
// hold. Returns ST_OK, ST_END_OF_INPUT, ST_READ_ERROR or ST_TOO_COMPLEX; `stored` is the number
// of bytes read.
StatusCode ReadThroughBuffers(FileLayer& files, BufferedFile file, char* destination, int16_t limit,
                              char stop, int16_t& stored);

// The input's buffered bytes as the reading cycle takes its text runs and escape bodies from
// them: looked at once and delivered to the file layer at once, when the cycle hands a code on
// or before the file is read through the file layer itself (a refill, an ACS). Most runs and
// bodies lie in the bytes already buffered, and the file layer's checks and updates then come
// once for all of them.
class BufferedInput {
 public:
  BufferedInput(FileLayer& files, BufferedFile file) : files_(files), file_(file) { Look(); }
  BufferedInput(const BufferedInput&) = delete;
  BufferedInput& operator=(const BufferedInput&) = delete;
  ~BufferedInput() { Deliver(); }

  FileLayer& files() { return files_; }
  BufferedFile file() const { return file_; }
  // The end of the bytes looked at, which may be read though not taken.
  const char* LookedEnd() const { return end_; }

  // Hands the bytes taken to the file layer and looks at none until Look: before a call that
  // reads the file itself.
  void Deliver() {
    if (at_ != start_) files_.BufDeliverPeeked(file_, static_cast<int16_t>(at_ - start_));
    start_ = at_;
    end_ = at_;
  }

  // Looks at what the file's buffer holds now (after Deliver).
  void Look() {
    start_ = nullptr;
    const int16_t count = files_.BufPeek(file_, start_);
    at_ = start_;
    end_ = start_ + count;
  }

  // Takes the next byte looked at when it is `wanted`.
  bool TakeIf(char wanted) {
    if (at_ == end_ || *at_ != wanted) return false;
    ++at_;
    return true;
  }

  // As FileLayer::BufTakeThrough over the bytes looked at: copies up to and including the first
  // `stop` within `limit` of them and returns their number, or 0, taking nothing. `nulFree` as
  // CopyThroughByte tells it.
  int16_t CopyThrough(char* destination, int16_t limit, char stop, bool& nulFree) {
    const ptrdiff_t room = Room(limit);
    nulFree = false;
    if (room <= 0) return 0;
    return Take(CopyThroughByte(destination, at_, static_cast<size_t>(room), stop, nulFree));
  }

  // Takes the `size` bytes looked at next when they are those of `bytes` (at least a word of
  // them), points `start` at them and returns true; else takes nothing. Their first word is
  // compared inline, so bytes that differ early cost no call.
  bool TakeIfEqual(const char* bytes, int16_t size, char*& start) {
    constexpr auto kWord = static_cast<int16_t>(sizeof(uint64_t));
    if (size < kWord || end_ - at_ < size) return false;
    uint64_t looked = 0;
    uint64_t wanted = 0;
    std::memcpy(&looked, at_, sizeof looked);
    std::memcpy(&wanted, bytes, sizeof wanted);
    if (looked != wanted ||
        std::memcmp(at_ + kWord, bytes + kWord, static_cast<size_t>(size - kWord)) != 0) {
      return false;
    }
    start = at_;
    at_ += size;
    return true;
  }

  // Takes the body looked at next when it is `size` bytes long: when the first `stop` among the
  // bytes looked at is the last of those `size`, which lie within a word. Points `start` at them
  // and returns true; else takes nothing.
  bool TakeIfEndsAt(int16_t size, char stop, char*& start) {
    if (end_ - at_ < static_cast<ptrdiff_t>(sizeof(uint64_t))) return false;
    uint64_t looked = 0;
    std::memcpy(&looked, at_, sizeof looked);
    if (StopInWord(looked, stop) != static_cast<size_t>(size - 1)) return false;
    start = at_;
    at_ += size;
    return true;
  }

  // As FileLayer::BufSpanThrough over the bytes looked at: takes up to and including the first
  // `stop` within `limit` of them, points `start` at them and returns their number, or 0.
  int16_t SpanThrough(int16_t limit, char stop, char*& start) {
    const ptrdiff_t room = Room(limit);
    if (room <= 0) return 0;
    start = at_;
    return Take(LengthThroughByte(at_, static_cast<size_t>(room), stop));
  }

  // SpanThrough when the `stop` lies among the first kWordSearch bytes looked at, else 0.
  int16_t SpanThroughNear(int16_t limit, char stop, char*& start) {
    const ptrdiff_t room = Room(limit);
    if (room <= 0) return 0;
    start = at_;
    return Take(NearLengthThroughByte(at_, static_cast<size_t>(room), stop));
  }

 private:
  // How many of the bytes looked at and not taken a search within `limit` of them may read.
  ptrdiff_t Room(int16_t limit) const { return limit < end_ - at_ ? limit : end_ - at_; }

  int16_t Take(size_t step) {
    at_ += step;
    return static_cast<int16_t>(step);
  }

  FileLayer& files_;
  BufferedFile file_;
  // The bytes looked at: from start_ up to at_ taken and not yet delivered, from at_ to end_ not
  // taken.
  char* start_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// ReadThroughBuffers on `input`'s file: what `input` took is delivered first, and it looks at
// the file's buffer again after.
inline StatusCode ReadThroughFile(BufferedInput& input, char* destination, int16_t limit, char stop,
                                  int16_t& stored) {
  input.Deliver();
  const StatusCode status =
      ReadThroughBuffers(input.files(), input.file(), destination, limit, stop, stored);
  input.Look();
  return status;
}

// ReadThroughFile, without a call for the common run or body that ends in the bytes `input`
// looks at; `nulFree` tells when the bytes before `stop` are known to hold no NUL (never for
// bytes read through the file layer).
inline StatusCode ReadThrough(BufferedInput& input, char* destination, int16_t limit, char stop,
                              int16_t& stored, bool& nulFree) {
  stored = input.CopyThrough(destination, limit, stop, nulFree);
  if (stored != 0) return ST_OK;
  return ReadThroughFile(input, destination, limit, stop, stored);
}

// Ends the run of `textBytes` bytes at `destination` with a NUL and adds its visible part (a NUL
// byte in the run hides what follows it) to `length`. `readable` bytes from `destination` may be
// read: where they hold the word after the NUL, the run's start is searched eight bytes at a time
// (runs are mostly a word or two), the NUL just written ending the search at the latest.
inline void CloseTextRun(char* destination, size_t textBytes, size_t readable, int16_t& length) {
  destination[textBytes] = '\0';
  size_t visible = 0;
  if (textBytes + sizeof(uint64_t) <= readable) {
    for (; visible < kShortSearch; visible += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, destination + visible, sizeof word);
      const size_t hidden = StopInWord(word, '\0');
      if (hidden < sizeof word) {
        visible += hidden;
        break;
      }
    }
    if (visible >= kShortSearch) {
      const void* hidden = std::memchr(destination + visible, '\0', textBytes + 1 - visible);
      visible = static_cast<size_t>(static_cast<const char*>(hidden) - destination);
    }
  } else {
    const char* hidden = FindByte(destination, textBytes, '\0');
    visible = hidden != nullptr ? static_cast<size_t>(hidden - destination) : textBytes;
  }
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
inline StatusCode ReadTextRun(ReaderState& state, BufferedInput& input, int16_t& length) {
  char* const destination = state.textBuffer.data() + length;
  // Codes mostly follow each other with nothing between them: the run is its ESC alone.
  if (length <= kMaxInputText && input.TakeIf(kEscape)) {
    if (ProgressStep(state.progress, 1) != 0) return ST_CANCELLED;
    *destination = '\0';
    return ST_OK;
  }
  // The run's ESC takes the place after the last character the line may hold.
  const auto limit = static_cast<int16_t>(kMaxInputText + 1 - length);
  int16_t stored = 0;
  bool nulFree = false;
  if (StatusCode status = ReadThrough(input, destination, limit, kEscape, stored, nulFree);
      status != ST_OK) {
    return status == ST_END_OF_INPUT ? CloseLastTextRun(destination, stored, length) : status;
  }
  if (ProgressStep(state.progress, stored) != 0) return ST_CANCELLED;
  // The search for the ESC has seen the run's first words: a run that ends in them and holds no
  // NUL is visible whole.
  if (nulFree) {
    destination[stored - 1] = '\0';
    length = static_cast<int16_t>(length + stored - 1);
    return ST_OK;
  }
  CloseTextRun(destination, static_cast<size_t>(stored - 1),
               state.textBuffer.size() - static_cast<size_t>(length), length);
  return ST_OK;
}

// Reads the escape body after an ESC, up to and including its RS, and reports its bytes to
// progress. On ST_OK `body` points at it and `length` is its length, RS included. A body wholly
// in the bytes `input` looks at is left where it lies, in the file's buffer (the caller's until
// the next read of the file once `input` has delivered it); one that a refill cuts is copied
// into state.escapeBody. ST_END_OF_INPUT, ST_READ_ERROR, ST_TOO_COMPLEX (no RS among the first
// kEscapeBodySize bytes) or ST_CANCELLED.
inline StatusCode ReadEscapeBody(ReaderState& state, BufferedInput& input, char*& body,
                                 int16_t& length) {
  // Most codes of a table carry no parameters (TAB, HNL): the body is GS, the three characters and
  // the RS, taken without a search. Documents repeat their tab settings again and again: a body
  // equal to the remembered NTB's, RS included, is taken whole without a search for its RS.
  // No NTB body ends within the first words the search looks at, so the remembered one is
  // compared only when no RS lies in them.
  const RememberedTabs& remembered = state.rememberedTabs;
  int16_t stored = 0;
  if (input.TakeIfEndsAt(kFirstParameter + 1, kRecordSeparator, body)) {
    stored = kFirstParameter + 1;
  } else {
    stored = input.SpanThroughNear(kEscapeBodySize, kRecordSeparator, body);
    if (stored == 0) {
      stored = input.TakeIfEqual(remembered.body.data(), remembered.bodyLength, body)
                   ? remembered.bodyLength
                   : input.SpanThrough(kEscapeBodySize, kRecordSeparator, body);
    }
  }
  if (stored == 0) {
    body = state.escapeBody.data();
    if (StatusCode status = ReadThroughFile(input, body, kEscapeBodySize, kRecordSeparator, stored);
        status != ST_OK) {
      return status;
    }
  }
  if (ProgressStep(state.progress, stored) != 0) return ST_CANCELLED;
  length = stored;
  return ST_OK;
}

// Identifies the code of a body from ReadEscapeBody and, for a known code, splits its
// parameters in place (each US and the RS become NULs). NTB is the exception: its parameters stay
// as they stand, params[0] pointing at the first, the others after the US bytes that separate them,
// the last ended by the NUL in place of the RS (SetTabs reads them so); an NTB body equal to the
// one `remembered` holds is not even counted, and escape.tabsRemembered tells SetTabs so.
// ST_BAD_ESCAPE when the body does not begin with GS or a known code has a parameter count other
// than its table's; ST_TOO_COMPLEX when a known code carries more than kMaxParameters parameters.
// Unknown codes are never split and never an error. Requires: body[length - 1] is RS.
StatusCode ParseEscape(char* body, int16_t length, const RememberedTabs& remembered,
                       Escape& escape);

// The steps of ParseEscape, for a caller that looks at the code before the parameters. The row
// of the code a body names, or null for an unknown code (a body whose RS comes within the code
// characters names none: no code contains an RS). Requires: body[0] is GS.
const CodeEntry* NamedCode(const char* body, int16_t length);
// ParseEscape of a body that begins with GS and names `entry`'s code.
StatusCode SplitEscape(char* body, int16_t length, const CodeEntry& entry,
                       const RememberedTabs& remembered, Escape& escape);
// The answer SplitEscape would give, without the split and without changing the body: for a code
// whose parameters nobody reads. Bytes from the body up to `readableEnd` (the body's end at
// least) may be read: where they reach far enough, a short body is counted without a loop.
StatusCode CheckParameterCount(const char* body, int16_t length, const CodeEntry& entry,
                               const char* readableEnd);

// Reads and drops `count` bytes (none for a count of 0 or less); they are not reported to
// progress. ST_END_OF_INPUT or ST_READ_ERROR when they cannot all be read.
StatusCode SkipInputBytes(ReaderState& state, BufferedFile file, int16_t count);

// The value of a parameter: blanks and tabs skipped, an optional sign, then the decimal digits
// up to the first other character (none gives 0), reduced to its low 16 bits. Independent of
// the process locale.
int16_t ParameterValue(const char* text);
// The same for a text that is not NUL-terminated.
int16_t DecimalValue(std::string_view text);

}  // namespace vorelkaw
