// `vorelkaw show` over arbitrary worksheet bytes: the parser must refuse every defect with a
// message and never read outside the file; whatever it accepts must render, in whichever
// character set the input's length picks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "grid_renderer.h"
#include "wk1_reading/worksheet_reader.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "show_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vorelkaw::wk1_reading::Worksheet sheet;
  std::string error;
  if (!vorelkaw::wk1_reading::ReadWorksheet(bytes, sheet, error)) {
    Require(!error.empty(), "a refused worksheet without a message");
    return 0;
  }
  for (const auto& [place, cell] : sheet.cells) {
    Require(place.first < vorelkaw::wk1_reading::kMaxRows &&
                place.second < vorelkaw::wk1_reading::kMaxColumns,
            "a cell outside the largest worksheet");
  }
  const std::span<const vorelkaw::CharsetName> names = vorelkaw::CharsetNames();
  const std::string text =
      vorelkaw::cli::RenderWorksheet(sheet, names[size % names.size()].charset);
  Require(!text.empty(), "an accepted worksheet renders as nothing");
  return 0;
}
