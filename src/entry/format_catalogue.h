// The output formats of this build as hosts ask for them: by name or selector character, with
// their file extension, media type and limits. One row per format; an XLSX-less build has no
// XLSX row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

struct FormatRow {
  VorelkawFormatInfo info;
  int16_t outputFormat;  // the number that selects its output driver
  // The format's writer creates its file by name itself (the workbook library does), so an
  // output held in memory or streamed to a host goes through a temporary file first.
  bool writesByName;
};

// Every format of this build, in the order VorelkawFormatAt lists them.
std::span<const FormatRow> Formats();

// The format called `name` (ASCII case ignored), or null.
const FormatRow* FormatByName(std::string_view name);

// The format of an output driver's number, or null.
const FormatRow* FormatByNumber(int16_t outputFormat);

}  // namespace vorelkaw
