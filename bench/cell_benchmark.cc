// Cells as the writing pass makes them: recognition, then the worksheet writer's record bytes, or
// the CSV writer's fields, and the buffered write. The output goes to /dev/null, so the device
// costs nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cells/cell_classification.h"
#include "convert/conversion_driver.h"
#include "convert/conversion_state.h"
#include "convert/writing_sink.h"
#include "documents.h"
#include "formats/csv/csv_driver.h"
#include "formats/wk1/worksheet_driver.h"

namespace vorelkaw {
namespace {

constexpr int16_t kColumns = 8;

using WriterMaker = SheetWriter& (*)(WriterSlot&, const WriterOptions&);

// The writer `makeWriter` makes in the slot of `conversion`, opened on /dev/null; null, with the
// benchmark skipped, when the conversion cannot be set up.
SheetWriter* OpenDiscardingWriter(benchmark::State& state, ConversionState& conversion,
                                  WriterMaker makeWriter) {
  SheetWriter& writer =
      makeWriter(conversion.writer, WriterOptions(conversion.platform, conversion.files));
  if (InitConversion(conversion) != ST_OK || writer.Open("/dev/null") != ST_OK) {
    state.SkipWithError("cannot set up the conversion");
    return nullptr;
  }
  return &writer;
}

void PutCellsThrough(benchmark::State& state, WriterMaker makeWriter) {
  const std::vector<std::string> texts = SampleCellTexts(4096);
  int64_t textBytes = 0;
  for (const std::string& text : texts) textBytes += static_cast<int64_t>(text.size());
  ConversionState conversion(SystemPlatform());
  SheetWriter* const writer = OpenDiscardingWriter(state, conversion, makeWriter);
  if (writer == nullptr) return;
  const SeparatorSettings& conventions = conversion.reader.separators;
  for (auto _ : state) {
    SheetCell cell;
    cell.kind = 5;
    cell.width = 10;
    cell.conventions = &conventions;
    for (const std::string& text : texts) {
      cell.text = text.c_str();
      if (ClassifyCell(conversion.platform, conventions, cell.text, cell.value) != ST_OK ||
          writer->PutCell(cell) != ST_OK) {
        state.SkipWithError("a cell failed");
        break;
      }
      if (++cell.column == kColumns) {
        cell.column = 0;
        ++cell.row;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * textBytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
  // Syncing /dev/null is refused on some systems; the records have been written either way.
  static_cast<void>(writer->Close());
}

void PutCells(benchmark::State& state) { PutCellsThrough(state, MakeWorksheetWriter); }
BENCHMARK(PutCells);

void PutCsvCells(benchmark::State& state) { PutCellsThrough(state, MakeCsvWriter); }
BENCHMARK(PutCsvCells);

// The same cells as the writing pass hands the rows after a region's first to its sink, cell by
// cell: placed on their row, held to the measured extent, recognised and written as worksheet
// records.
void PutSinkCells(benchmark::State& state) {
  const std::vector<std::string> texts = SampleCellTexts(4096);
  ConversionState conversion(SystemPlatform());
  SheetWriter* const writer = OpenDiscardingWriter(state, conversion, MakeWorksheetWriter);
  if (writer == nullptr) return;
  MeasuredLayout measured;
  measured.countedRows = INT32_MAX;
  measured.maxColumns = kColumns;
  WritingSink sink(conversion.platform, conversion.reader.separators, measured, *writer);
  for (auto _ : state) {
    int32_t row = 0;
    int16_t column = 0;
    for (const std::string& text : texts) {
      if (sink.PutCell(row, column, text, 0) != ST_OK) {
        state.SkipWithError("a cell failed");
        break;
      }
      if (++column == kColumns) {
        column = 0;
        ++row;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
  static_cast<void>(writer->Close());
}
BENCHMARK(PutSinkCells);

}  // namespace
}  // namespace vorelkaw
