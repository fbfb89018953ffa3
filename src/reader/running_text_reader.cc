#include "reader/running_text_reader.h"

#include <cstdint>
#include <cstring>

#include "reader/code_table.h"
#include "reader/comments.h"
#include "reader/reading_cycle.h"
#include "reader/tab_settings.h"

namespace vorelkaw {
namespace {

// Padding may fill the buffer up to its last place before the NUL.
constexpr int16_t kSpacesRoom = 239;
constexpr int16_t kHyphenRoom = 238;
constexpr int16_t kIndentParameter = 1;
constexpr int16_t kPlacementParameter = 1;

// The line being read. Its length is tracked alongside the text, so no step measures the text.
struct Line {
  int16_t length = 0;
  int16_t indent = 0;
  RunCounters counters;
};

// Appends `count` blanks, or nothing when they would not all fit.
void AppendSpaces(ReaderState& state, Line& line, int16_t count) {
  if (count <= 0 || line.length + count > kSpacesRoom) return;
  char* const end = state.textBuffer.data() + line.length;
  std::memset(end, ' ', static_cast<size_t>(count));
  end[count] = '\0';
  line.length = static_cast<int16_t>(line.length + count);
}

void AppendHyphen(ReaderState& state, Line& line) {
  if (line.length >= kHyphenRoom) return;
  state.textBuffer[static_cast<size_t>(line.length)] = '-';
  ++line.length;
  state.textBuffer[static_cast<size_t>(line.length)] = '\0';
}

void StartLine(ReaderState& state, Line& line) {
  ClearText(state, line.length);
  AppendSpaces(state, line, line.indent);
  line.counters = RunCounters{};
}

// Hands the line on. The majority is taken over `measured` characters, the length after the
// last text run, so an SHL's hyphen counts in neither.
StatusCode EndLine(ReaderState& state, const Table& table, Line& line, RowSink& sink,
                   int16_t measured) {
  if (StatusCode status = sink.PutLine(state.textBuffer.data(), table.widths[0],
                                       AttributesByMajority(measured, line.counters));
      status != ST_OK) {
    return status;
  }
  StartLine(state, line);
  return ST_OK;
}

// HFX: the text since HF1 or HF2 is the header (placement 4 or 5) or the footer.
void StoreHeaderOrFooter(ReaderState& state, const Line& line, const Escape& escape) {
  const int16_t placement = ParameterValue(escape.params[kPlacementParameter]);
  auto& target = placement == 4 || placement == 5 ? state.headerText : state.footerText;
  std::memcpy(target.data(), state.textBuffer.data(), static_cast<size_t>(line.length) + 1);
}

// Acts on the codes that only running text gives a meaning; `tableStarts` is set at a comment
// that opens a table region.
StatusCode ApplyLineCode(ReaderState& state, Table& table, Line& line, RowSink& sink,
                         const Escape& escape, bool& tableStarts) {
  // ReadNextCode returns only the codes of kReaderCodes: a code given a case here joins them.
  switch (escape.id) {
    case kCodeCmt:
    case kCodeXmt:
      return StartTableIfOpened(table, escape, tableStarts);
    case kCodeNtb:
      return SetTabs(state.rememberedTabs, table, escape);
    case kCodeTab:
      AppendSpaces(state, line, table.widths[0]);
      return ST_OK;
    case kCodeStm:
      line.indent = ParameterValue(escape.params[kIndentParameter]);
      return ST_OK;
    case kCodeHf1:
    case kCodeHf2:
      ClearText(state, line.length);
      line.counters.textCount = 0;
      return ST_OK;
    case kCodeHfx:
      StoreHeaderOrFooter(state, line, escape);
      StartLine(state, line);
      return ST_OK;
    case kCodeHnl:
      line.indent = 0;
      return EndLine(state, table, line, sink, line.length);
    case kCodeSnl:
      return EndLine(state, table, line, sink, line.length);
    case kCodeShl: {
      const int16_t measured = line.length;
      AppendHyphen(state, line);
      line.indent = 0;
      return EndLine(state, table, line, sink, measured);
    }
    default:
      return ST_OK;
  }
}

// At the end of the input, a line that holds text from a text run counts and is written like
// any other; blanks of an indent or padding alone make no line.
StatusCode EndLastLine(ReaderState& state, const Table& table, Line& line, RowSink& sink) {
  if (line.counters.textCount == 0) return ST_END_OF_INPUT;
  // A line end would have followed one more text run, which a line this long cannot take.
  if (line.length > kMaxInputText) return ST_TOO_COMPLEX;
  if (StatusCode status = EndLine(state, table, line, sink, line.length); status != ST_OK) {
    return status;
  }
  return ST_END_OF_INPUT;
}

}  // namespace

StatusCode ReadRunningText(ReaderState& state, BufferedFile input, Table& table, RowSink& sink) {
  Line line;
  StartLine(state, line);
  Escape escape;
  bool tableStarts = false;
  // One look at the input's buffer serves the lines one after the other: the sink writes its
  // own file and reads nothing of the input.
  BufferedInput bytes(state.files, input);
  while (!tableStarts) {
    StatusCode status = ReadNextCode(state, bytes, line.length, line.counters, escape);
    if (status == ST_OK) status = ApplyLineCode(state, table, line, sink, escape, tableStarts);
    if (status == ST_END_OF_INPUT) status = EndLastLine(state, table, line, sink);
    if (status != ST_OK) return NoteFailedLine(state, status, sink, 0);
  }
  return ST_OK;
}

}  // namespace vorelkaw
