// Cell records through the worksheet driver's putCell: recognition, the record bytes and the
// buffered write. The records go to /dev/null, so the device costs nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "documents.h"
#include "convert/conversion_driver.h"
#include "convert/conversion_state.h"
#include "formats/wk1/worksheet_driver.h"

namespace vorelkaw {
namespace {

constexpr int16_t kColumns = 8;

void PutCells(benchmark::State& state) {
  const std::vector<std::string> texts = SampleCellTexts(4096);
  int64_t textBytes = 0;
  for (const std::string& text : texts) textBytes += static_cast<int64_t>(text.size());
  ConversionState conversion(SystemPlatform());
  OutputDriver& driver = TheWorksheetDriver();
  if (InitConversion(conversion) != ST_OK || driver.open(conversion, "/dev/null") != ST_OK) {
    state.SkipWithError("cannot set up the conversion");
    return;
  }
  for (auto _ : state) {
    int16_t row = 0;
    int16_t column = 0;
    for (const std::string& text : texts) {
      if (driver.putCell(conversion, text.c_str(), column, row, 5, 10, 0) != ST_OK) {
        state.SkipWithError("putCell failed");
        break;
      }
      if (++column == kColumns) {
        column = 0;
        ++row;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * textBytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
  // Syncing /dev/null is refused on some systems; the records have been written either way.
  static_cast<void>(driver.close(conversion));
}
BENCHMARK(PutCells);

}  // namespace
}  // namespace vorelkaw
