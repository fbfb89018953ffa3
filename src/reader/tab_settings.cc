#include "reader/tab_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "reader/character_codes.h"
#include "support/byte_search.h"

namespace vorelkaw {
namespace {

constexpr size_t kBitsPerByte = 8;
constexpr size_t kMapPositions = kTabMapBytes * kBitsPerByte;

// The stops of every map byte value: their positions within the byte, leftmost (bit 7) first,
// and how many there are. The positions are stored eight at a time, the unused ones too.
struct alignas(16) ByteStops {
  std::array<uint8_t, kBitsPerByte> positions;
  uint8_t count;
};

constexpr std::array<ByteStops, 256> StopsOfBytes() {
  std::array<ByteStops, 256> table{};
  for (size_t value = 0; value < table.size(); ++value) {
    ByteStops& stops = table[value];
    for (size_t position = 0; position < kBitsPerByte; ++position) {
      if ((value >> (kBitsPerByte - 1 - position) & 1u) != 0) {
        stops.positions[stops.count++] = static_cast<uint8_t>(position);
      }
    }
  }
  return table;
}

constexpr std::array<ByteStops, 256> kStopsOfBytes = StopsOfBytes();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A parameter ends at the US before the next one, or at the NUL after the last (or at a NUL byte
// inside it, which ends it as text).
bool EndsParameter(char c) { return c == kUnitSeparator || c == '\0'; }

// The parameter after the one whose first `known` bytes at `text` are no US.
const char* NextParameter(const char* text, size_t known) {
  const char* at = text + known;
  while (*at != kUnitSeparator) ++at;
  return at + 1;
}

// The positions of the map's stops, in order, up to the first map byte that is not hex
// (ST_BAD_NTB_HEX). `text` moves past the map's parameters.
struct MapStops {
  // Room for every position of the map and for the eight that each byte stores.
  std::array<uint8_t, kMapPositions + kBitsPerByte> positions;
  size_t count = 0;
};

StatusCode ReadMapStops(const char*& text, MapStops& stops) {
  // Kept apart from `text` and `stops`, which the stores of positions could otherwise change
  // as far as the compiler knows.
  const char* at = text;
  uint8_t* const positions = stops.positions.data();
  size_t count = 0;
  StatusCode status = ST_OK;
  // Eight copies of the first position of the byte at hand, 8k: added to a byte's positions,
  // none passes 255, so no byte carries.
  uint64_t first = 0;
  for (size_t k = 0; k < kTabMapBytes; ++k, first += 0x0808'0808'0808'0808) {
    // Both digits are there to read: more parameters follow the map's.
    const uint8_t high = HexDigitValue(at[0]);
    const uint8_t low = HexDigitValue(at[1]);
    if ((high | low) > 0x0F) {
      status = ST_BAD_NTB_HEX;
      break;
    }
    const ByteStops& inByte = kStopsOfBytes[static_cast<size_t>(high << 4 | low)];
    uint64_t inMap;
    std::memcpy(&inMap, inByte.positions.data(), sizeof inMap);
    inMap += first;
    std::memcpy(positions + count, &inMap, sizeof inMap);
    count += inByte.count;
    // Two hex digits are no US: most map bytes are followed by theirs at once.
    at = at[2] == kUnitSeparator ? at + 3 : NextParameter(at, 2);
  }
  text = at;
  stops.count = count;
  return status;
}

// The widths of the intervals between consecutive stops, as many as there are and the table
// has columns; returns their number.
size_t SetWidths(Table& table, const MapStops& stops) {
  if (stops.count < 2) return 0;
  const size_t intervals = std::min(stops.count - 1, table.widths.size());
  for (size_t i = 0; i < intervals; ++i) {
    table.widths[i] = static_cast<int16_t>(stops.positions[i + 1] - stops.positions[i]);
  }
  return intervals;
}

// The two digits of a kind number as the kinds of two columns: tens and units, from the number
// of one or two digits ended by its US (or the NUL after the last, or a NUL byte inside it), else
// through ParameterValue. Moves `text` to the next parameter unless it is the last.
void SetKindPair(const char*& text, bool last, int16_t& tens, int16_t& units) {
  size_t known = 0;
  if (IsDigit(text[0]) && EndsParameter(text[1])) {
    tens = 0;
    units = static_cast<int16_t>(text[0] - '0');
    known = 1;
  } else if (IsDigit(text[0]) && IsDigit(text[1]) && EndsParameter(text[2])) {
    tens = static_cast<int16_t>(text[0] - '0');
    units = static_cast<int16_t>(text[1] - '0');
    known = 2;
  } else {
    const int16_t kinds = ParameterValue(text);
    tens = static_cast<int16_t>(kinds / 10);
    units = static_cast<int16_t>(kinds % 10);
  }
  if (!last) text = NextParameter(text, known);
}

// The usual kinds: twenty numbers of one digit, "D", US, "D", ... "D" (and maybe a last US), read
// eight bytes at a time, each word checked at once: its even bytes digits, its odd ones US (but
// the byte after the last digit, which ends the parameters). False, nothing set, otherwise.
bool SetOneDigitKinds(Table& table, const char* text, const char* end) {
  constexpr ptrdiff_t kBytes = 2 * kTabKindNumbers - 1;
  if (end - text != kBytes && !(end - text == kBytes + 1 && text[kBytes] == kUnitSeparator)) {
    return false;
  }
  constexpr size_t kWords = (kBytes + 1) / 8;
  // The high half of each digit and each US as they must be; the last word's last byte is free.
  constexpr uint64_t kFixedBits = 0xFFF0'FFF0'FFF0'FFF0;
  constexpr uint64_t kFixed = 0x1F30'1F30'1F30'1F30;
  constexpr uint64_t kLastByte = 0xFF00'0000'0000'0000;
  constexpr uint64_t kDigitValues = 0x000F'000F'000F'000F;
  std::array<uint64_t, kWords> words{};
  uint64_t wrong = 0;
  for (size_t w = 0; w < kWords; ++w) {
    words[w] = LoadFirstLow(text + 8 * w);
    const uint64_t fixedBits = w + 1 == kWords ? kFixedBits & ~kLastByte : kFixedBits;
    wrong |= (words[w] & fixedBits) ^ (kFixed & fixedBits);
    // A low half above 9 reaches 16 with 6 added; no byte carries into the next.
    wrong |= ((words[w] & kDigitValues) + 0x0006'0006'0006'0006) & 0x0010'0010'0010'0010;
  }
  if (wrong != 0) return false;
  for (size_t w = 0; w < kWords; ++w) {
    for (size_t j = 0; j < 4; ++j) {
      const size_t pair = 2 * (4 * w + j);
      table.kinds[pair] = 0;
      table.kinds[pair + 1] = static_cast<int16_t>(words[w] >> (16 * j) & 0x0F);
    }
  }
  return true;
}

// The kinds from the kind numbers at `text`, up to `end`.
void SetKinds(Table& table, const char* text, const char* end) {
  if (SetOneDigitKinds(table, text, end)) return;
  for (size_t i = 0; i < kTabKindNumbers; ++i) {
    SetKindPair(text, i + 1 == kTabKindNumbers, table.kinds[2 * i], table.kinds[2 * i + 1]);
  }
}

// Keeps the body of `escape` and what it set: its first `widthCount` widths and all the kinds.
void Remember(RememberedTabs& remembered, const Table& table, const Escape& escape,
              size_t widthCount) {
  const char* const body = escape.params[0] - kFirstParameter;
  // The RS, whose place in the body holds the NUL, is kept as it stood in the input.
  const auto bytes = static_cast<size_t>(escape.paramsEnd - body);
  std::memcpy(remembered.body.data(), body, bytes);
  remembered.body[bytes] = kRecordSeparator;
  remembered.bodyLength = static_cast<int16_t>(bytes + 1);
  remembered.widthCount = static_cast<int16_t>(widthCount);
  remembered.widths = table.widths;
  remembered.kinds = table.kinds;
}

void ApplyRemembered(const RememberedTabs& remembered, Table& table) {
  std::copy_n(remembered.widths.begin(), remembered.widthCount, table.widths.begin());
  table.kinds = remembered.kinds;
}

}  // namespace

StatusCode SetTabs(RememberedTabs& remembered, Table& table, const Escape& escape) {
  if (escape.tabsRemembered) {
    ApplyRemembered(remembered, table);
    return ST_OK;
  }
  // The parameters as they stand in the body.
  const char* text = escape.params[0];
  // The stops are gathered first, eight positions a byte from a table, and the widths taken
  // from them after, so no stop takes a branch of its own.
  MapStops stops;
  const StatusCode status = ReadMapStops(text, stops);
  const size_t widthCount = SetWidths(table, stops);
  if (status != ST_OK) return status;
  SetKinds(table, text, escape.paramsEnd);
  Remember(remembered, table, escape, widthCount);
  return ST_OK;
}

}  // namespace vorelkaw
