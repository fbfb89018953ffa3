// What the readers keep while they read one document: the input's file layer and progress, the
// place reached, the attributes and sizes in force, the text being collected, the page texts,
// the number conventions and the table region being read. The conversion owns one and hands it
// to every reading of the document.
#pragma once

#include <array>
#include <cstdint>

#include "charset/charset.h"
#include "reader/progress.h"
#include "sheet/separator_settings.h"
#include "support/buffered_file.h"
#include "support/memory_blocks.h"
#include "support/platform.h"
#include "table/table.h"

namespace vorelkaw {

inline constexpr int kTextBufferSize = 240;  // a line or cell: 236 characters plus padding
inline constexpr int kEscapeBodySize = 218;  // GS through RS
inline constexpr int kMaxParameters = 66;
inline constexpr int kSizeClasses = 16;

// Where the reading of the input stands, so that a failure can say where it arose. Kept cheap:
// one store for each escape sequence, and the rest only when a reader fails.
struct ReadingPosition {
  // The input offset of the escape sequence just read (its ESC), or of the text run being read
  // when reading the run failed.
  int64_t itemOffset = -1;
  // Added to the progress figure, gives the input offset: the bytes skipped without a progress
  // report, less the bytes reported in an earlier reading of the document.
  int64_t progressToOffset = 0;
  // The line, from 1, of the sheet row being built when a reader failed; 0 when none did.
  int32_t failedLine = 0;
};

// The tab settings last applied without a fault: the NTB body they came from (GS up to its RS,
// which is left out) and what they set. Documents repeat the same settings for every table and
// paragraph style, and what an NTB sets depends on its bytes alone, so a body equal to this one
// is applied from here without being read again. Only SetTabs changes it.
struct RememberedTabs {
  // The body's length with its RS; 0 while none is held, which no NTB body matches.
  int16_t bodyLength = 0;
  // The widths the map set, from the first: those after them kept their values.
  int16_t widthCount = 0;
  std::array<char, kEscapeBodySize> body{};  // RS included
  std::array<int16_t, kTableColumns> widths{};
  std::array<int16_t, kTableColumns> kinds{};
};

struct ReaderState {
  ReaderState(Platform& system, FileLayer& fileLayer)
      : platform(system), files(fileLayer), currentTable(system) {}
  ReaderState(const ReaderState&) = delete;
  ReaderState& operator=(const ReaderState&) = delete;
  // Releases the separator strings that are still held.
  ~ReaderState() {
    MemFree(separators.decimalSeparator);
    MemFree(separators.thousandsSeparator);
    MemFree(separators.currencySymbol);
  }

  Platform& platform;
  FileLayer& files;
  ProgressState progress;
  ReadingPosition reading;

  // Attribute flags and sizes, shared by both readers.
  int16_t bold = 0;
  int16_t italic = 0;
  int16_t underline = 0;
  int16_t currentSize = 10;
  // Characters read at each size class: what the large-text threshold is chosen from.
  std::array<int16_t, kSizeClasses> sizeHistogram{};
  // Text above this size counts as large.
  int16_t largeSizeThreshold = 11;

  // Where the texts read are shown as they are read, when the conversion asks for them to tell
  // the document's character set; null for nowhere.
  Utf8Evidence* textEvidence = nullptr;

  Table currentTable;
  RememberedTabs rememberedTabs;

  std::array<char, kTextBufferSize> textBuffer{};
  std::array<char, kEscapeBodySize> escapeBody{};
  std::array<char, kTextBufferSize> headerText{};
  std::array<char, kTextBufferSize> footerText{};

  SeparatorSettings separators;
};

}  // namespace vorelkaw
