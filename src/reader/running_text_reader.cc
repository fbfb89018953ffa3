#include "reader/running_text_reader.h"

#include <cstdint>
#include <cstring>

#include "reader/code_table.h"
#include "reader/comments.h"
#include "reader/reading_cycle.h"
#include "reader/row_limit.h"
#include "reader/tab_settings.h"

namespace vorelkaw {
namespace {

constexpr int16_t kRunningTextKind = 5;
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
void AppendSpaces(ConversionState& state, Line& line, int16_t count) {
  if (count <= 0 || line.length + count > kSpacesRoom) return;
  char* const end = state.textBuffer.data() + line.length;
  std::memset(end, ' ', static_cast<size_t>(count));
  end[count] = '\0';
  line.length = static_cast<int16_t>(line.length + count);
}

void AppendHyphen(ConversionState& state, Line& line) {
  if (line.length >= kHyphenRoom) return;
  state.textBuffer[static_cast<size_t>(line.length)] = '-';
  ++line.length;
  state.textBuffer[static_cast<size_t>(line.length)] = '\0';
}

void StartLine(ConversionState& state, Line& line) {
  ClearText(state, line.length);
  AppendSpaces(state, line, line.indent);
  line.counters = RunCounters{};
}

// Counts the line (pass 1) or writes it (pass 2). The majority is taken over `measured`
// characters, the length after the last text run, so an SHL's hyphen counts in neither.
StatusCode EndLine(ConversionState& state, const Table& table, Line& line, int16_t pass,
                   int16_t measured) {
  if (pass == 1) {
    // Checked before the line is counted, so that a refusal places it on the line it ends.
    if (StatusCode status = CheckRowsSoFar(state, int32_t{state.totalRows} + 1); status != ST_OK) {
      return status;
    }
    if (state.totalRows < INT16_MAX) ++state.totalRows;
  } else {
    if (StatusCode status = state.driver->putCell(
            state, state.textBuffer.data(), 0, state.outputRow, kRunningTextKind, table.widths[0],
            AttributesByMajority(measured, line.counters));
        status != ST_OK) {
      return status;
    }
    ++state.outputRow;
  }
  StartLine(state, line);
  return ST_OK;
}

// HFX: the text since HF1 or HF2 is the header (placement 4 or 5) or the footer.
void StoreHeaderOrFooter(ConversionState& state, const Line& line, const Escape& escape) {
  const int16_t placement = ParameterValue(escape.params[kPlacementParameter]);
  auto& target = placement == 4 || placement == 5 ? state.headerText : state.footerText;
  std::memcpy(target.data(), state.textBuffer.data(), static_cast<size_t>(line.length) + 1);
}

// Acts on the codes that only running text gives a meaning; `tableStarts` is set at a comment
// that opens a table region.
StatusCode ApplyLineCode(ConversionState& state, Table& table, Line& line, int16_t pass,
                         const Escape& escape, bool& tableStarts) {
  // ReadNextCode returns only the codes of kReaderCodes: a code given a case here joins them.
  switch (escape.id) {
    case kCodeCmt:
    case kCodeXmt:
      return StartTableIfOpened(table, escape, tableStarts);
    case kCodeNtb:
      return SetTabs(table, escape);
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
      return EndLine(state, table, line, pass, line.length);
    case kCodeSnl:
      return EndLine(state, table, line, pass, line.length);
    case kCodeShl: {
      const int16_t measured = line.length;
      AppendHyphen(state, line);
      line.indent = 0;
      return EndLine(state, table, line, pass, measured);
    }
    default:
      return ST_OK;
  }
}

// At the end of the input, a line that holds text from a text run counts and is written like
// any other; blanks of an indent or padding alone make no line.
StatusCode EndLastLine(ConversionState& state, const Table& table, Line& line, int16_t pass) {
  if (line.counters.textCount == 0) return ST_END_OF_INPUT;
  // A line end would have followed one more text run, which a line this long cannot take.
  if (line.length > kMaxInputText) return ST_TOO_COMPLEX;
  if (StatusCode status = EndLine(state, table, line, pass, line.length); status != ST_OK) {
    return status;
  }
  return ST_END_OF_INPUT;
}

}  // namespace

StatusCode ReadRunningText(ConversionState& state, BufferedFile input, Table& table, int16_t pass) {
  Line line;
  StartLine(state, line);
  Escape escape;
  bool tableStarts = false;
  while (!tableStarts) {
    StatusCode status = ReadNextCode(state, input, pass, line.length, line.counters, escape);
    if (status == ST_OK) status = ApplyLineCode(state, table, line, pass, escape, tableStarts);
    if (status == ST_END_OF_INPUT) status = EndLastLine(state, table, line, pass);
    if (status != ST_OK) return NoteFailedLine(state, status, pass, 0);
  }
  return ST_OK;
}

}  // namespace vorelkaw
