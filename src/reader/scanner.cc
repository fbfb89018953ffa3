#include "reader/scanner.h"

#include <array>
#include <cstring>

#include "reader/code_table.h"
#include "support/byte_search.h"

namespace vorelkaw {
namespace {

// The code's three characters follow the GS; a body needs them and its RS to name a known code.
constexpr int16_t kCodeStart = 1;
constexpr ptrdiff_t kTabSettingsParameters = 52;
// The parameters of a body no longer than this are counted in two words, without a loop.
constexpr ptrdiff_t kCountedAtOnce = 16;
// The lowest bit of each of the first `n` bytes of a word, for n from 0 to 8.
constexpr std::array<uint64_t, 9> kFirstLanes = {0,
                                                 0x01,
                                                 0x0101,
                                                 0x01'0101,
                                                 0x0101'0101,
                                                 0x01'0101'0101,
                                                 0x0101'0101'0101,
                                                 0x01'0101'0101'0101,
                                                 0x0101'0101'0101'0101};

// The decimal conversion of the text from `at` up to where `atEnd` says, as a parameter value.
template <typename AtEnd>
int16_t ConvertDecimal(const char* at, AtEnd atEnd) {
  while (!atEnd(at) && (*at == ' ' || *at == '\t')) ++at;
  bool negative = false;
  if (!atEnd(at) && (*at == '+' || *at == '-')) {
    negative = *at == '-';
    ++at;
  }
  // Unsigned arithmetic modulo 2^16: any number of digits is well defined and lands on the low
  // 16 bits of the full value.
  uint16_t value = 0;
  for (; !atEnd(at) && *at >= '0' && *at <= '9'; ++at) {
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*at - '0'));
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

// The parameters before `end` (more than none) by the rule of the split, from `lanes`, which holds
// in each byte a count of the US bytes among them: one more than the US bytes, less a US right
// before `end` (an empty last parameter is none). A body holds fewer than 256 bytes, so no byte
// overflows, and one multiplication adds them up.
int ParametersOfLanes(uint64_t lanes, const char* end) {
  const auto separators = static_cast<int>((lanes * 0x0101'0101'0101'0101) >> 56);
  return 1 + separators - (end[-1] == kUnitSeparator ? 1 : 0);
}

// The parameters from `from` up to `end` (more than none), their separators counted a word at a
// time. Kept out of line: inlined, it weighs on the registers of the cycle that every other code
// takes.
[[gnu::noinline]] int CountParameters(const char* from, const char* end) {
  constexpr auto kWord = static_cast<ptrdiff_t>(sizeof(uint64_t));
  uint64_t lanes = 0;
  const char* at = from;
  for (; end - at >= kWord; at += kWord) lanes += ByteMarks(LoadFirstLow(at), kUnitSeparator) >> 7;
  if (at != end) {
    if (end - from >= kWord) {
      // The word that ends at `end`, without the bytes already counted.
      const auto counted = static_cast<unsigned>(kWord - (end - at));
      lanes += ByteMarks(LoadFirstLow(end - kWord), kUnitSeparator) >> 7 >> (8 * counted);
    } else {
      for (; at != end; ++at) lanes += *at == kUnitSeparator ? 1 : 0;
    }
  }
  return ParametersOfLanes(lanes, end);
}

}  // namespace

StatusCode ReadThroughBuffers(FileLayer& files, BufferedFile file, char* destination, int16_t limit,
                              char stop, int16_t& stored) {
  stored = 0;
  while (stored < limit) {
    const int16_t got =
        files.BufReadUntil(file, destination + stored, static_cast<int16_t>(limit - stored), stop);
    if (got == 0) return ST_END_OF_INPUT;
    if (got < 0) return ST_READ_ERROR;
    stored = static_cast<int16_t>(stored + got);
    if (destination[stored - 1] == stop) return ST_OK;
  }
  char next = 0;
  const int16_t got = files.BufRead(file, &next, 1);
  if (got == 1) return ST_TOO_COMPLEX;
  return got == 0 ? ST_END_OF_INPUT : ST_READ_ERROR;
}

StatusCode CloseLastTextRun(char* destination, int16_t stored, int16_t& length) {
  if (stored == 0) return ST_END_OF_INPUT;
  // An ESC after these bytes would have passed the limit, so the end of the input may not.
  if (length + stored > kMaxInputText) return ST_TOO_COMPLEX;
  // Nothing is known beyond the run and its NUL.
  CloseTextRun(destination, static_cast<size_t>(stored), static_cast<size_t>(stored) + 1, length);
  return ST_END_OF_INPUT;
}

const CodeEntry* NamedCode(const char* body, int16_t length) {
  return length > kFirstParameter ? FindCode(body + kCodeStart) : nullptr;
}

StatusCode CheckParameterCount(const char* body, int16_t length, const CodeEntry& entry,
                               const char* readableEnd) {
  const char* const from = body + kFirstParameter;
  const char* const end = body + length - 1;  // the RS
  const ptrdiff_t size = end - from;
  int count = 0;
  if (size <= kCountedAtOnce && readableEnd - from >= kCountedAtOnce) {
    // Two words looked at whatever the size: the bytes after the RS are masked off, and no
    // branch depends on where in the words it lies.
    constexpr auto kWord = static_cast<ptrdiff_t>(sizeof(uint64_t));
    const ptrdiff_t inFirst = size < kWord ? size : kWord;
    const uint64_t lanes = (ByteMarks(LoadFirstLow(from), kUnitSeparator) >> 7 &
                            kFirstLanes[static_cast<size_t>(inFirst)]) +
                           (ByteMarks(LoadFirstLow(from + kWord), kUnitSeparator) >> 7 &
                            kFirstLanes[static_cast<size_t>(size - inFirst)]);
    const int counted = ParametersOfLanes(lanes, end);
    count = size == 0 ? 0 : counted;
  } else {
    count = size == 0 ? 0 : CountParameters(from, end);
    if (count > kMaxParameters) return ST_TOO_COMPLEX;
  }
  if (entry.paramCount != kAnyParameterCount && count != entry.paramCount) return ST_BAD_ESCAPE;
  return ST_OK;
}

StatusCode ParseEscape(char* body, int16_t length, const RememberedTabs& remembered,
                       Escape& escape) {
  if (body[0] != kGroupSeparator) return ST_BAD_ESCAPE;
  escape.id = kCodeBad;
  escape.paramCount = 0;
  const CodeEntry* entry = NamedCode(body, length);
  if (entry == nullptr) return ST_OK;
  return SplitEscape(body, length, *entry, remembered, escape);
}

StatusCode SplitEscape(char* body, int16_t length, const CodeEntry& entry,
                       const RememberedTabs& remembered, Escape& escape) {
  char* const end = body + length - 1;  // the RS
  *end = '\0';
  // Most codes carry no parameters: their bodies end right after the code characters.
  if (end == body + kFirstParameter) {
    if (entry.paramCount > 0) return ST_BAD_ESCAPE;
    escape.id = entry.id;
    return ST_OK;
  }
  char* at = body + kFirstParameter;
  escape.params[0] = at;
  // NTB's 52 parameters are read by the tab settings as they stand in the body; only their number
  // is checked here. Fewer bytes than its separators fail the split's count check as well.
  if (end - at >= kTabSettingsParameters - 1 && entry.id == kCodeNtb) {
    // A body equal to the remembered one counted right when it was first read. Its RS, now a
    // NUL, is an RS in both.
    escape.tabsRemembered =
        length == remembered.bodyLength &&
        std::memcmp(body, remembered.body.data(), static_cast<size_t>(length - 1)) == 0;
    if (!escape.tabsRemembered) {
      const int count = CountParameters(at, end);
      if (count > kMaxParameters) return ST_TOO_COMPLEX;
      if (count != entry.paramCount) return ST_BAD_ESCAPE;
    }
    escape.id = entry.id;
    escape.paramCount = entry.paramCount;
    escape.paramsEnd = end;
    return ST_OK;
  }
  // One pass over the parameters: every US closes one and opens the next, unless the RS follows
  // it at once (an empty last parameter is none). The separators are found a word at a time and
  // each word's US bytes visited through their marks, without the checks while the word cannot hold
  // the last byte and cannot fill the parameters; the rest goes byte by byte.
  constexpr auto kWord = static_cast<ptrdiff_t>(sizeof(uint64_t));
  int16_t count = 1;
  for (; end - at > kWord && count <= kMaxParameters - kWord; at += kWord) {
    for (uint64_t marks = ByteMarks(LoadFirstLow(at), kUnitSeparator); marks != 0;
         marks &= marks - 1) {
      char* const separator = at + LowestMarkedByte(marks);
      *separator = '\0';
      escape.params[static_cast<size_t>(count++)] = separator + 1;
    }
  }
  for (; at != end; ++at) {
    if (*at != kUnitSeparator) continue;
    *at = '\0';
    if (at + 1 == end) break;
    if (count == kMaxParameters) return ST_TOO_COMPLEX;
    escape.params[static_cast<size_t>(count)] = at + 1;
    ++count;
  }
  if (entry.paramCount != kAnyParameterCount && count != entry.paramCount) {
    return ST_BAD_ESCAPE;
  }
  escape.id = entry.id;
  escape.paramCount = count;
  return ST_OK;
}

StatusCode SkipInputBytes(ReaderState& state, BufferedFile file, int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    char dropped = 0;
    const int16_t got = state.files.BufRead(file, &dropped, 1);
    if (got == 0) return ST_END_OF_INPUT;
    if (got != 1) return ST_READ_ERROR;
  }
  if (count > 0) state.reading.progressToOffset += count;
  return ST_OK;
}

int16_t DecimalValue(std::string_view text) {
  const char* const end = text.data() + text.size();
  return ConvertDecimal(text.data(), [end](const char* at) { return at == end; });
}

// NUL is neither a blank, a sign nor a digit, so the conversion stops at it by itself: no need
// to measure the text first.
int16_t ParameterValue(const char* text) {
  return ConvertDecimal(text, [](const char*) { return false; });
}

}  // namespace vorelkaw
