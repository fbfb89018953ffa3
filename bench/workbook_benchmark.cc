// The XLSX writer's own costs around the workbook library: the heap room it makes sure of before
// the library writes a row out (asked for a record at a time and given back, or held as one block
// that is given back and taken again; between two rows the library allocates and frees each cell
// of the row, as here), and the decoding of every label into the workbook's UTF-8.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "documents.h"
#include "formats/xlsx/heap_headroom.h"
#include "formats/xlsx/workbook_text.h"
#include "support/platform.h"

namespace vorelkaw {
namespace {

constexpr int kCellsPerRow = 8;
// About the size of the library's cell record.
constexpr size_t kCellSize = 64;

void AllocateARowOfCells() {
  std::array<void*, kCellsPerRow> cells{};
  for (void*& cell : cells) cell = std::calloc(1, kCellSize);
  benchmark::DoNotOptimize(cells.data());
  for (void* cell : cells) std::free(cell);
}

void RowHeadroomAskedForEachRow(benchmark::State& state) {
  for (auto _ : state) {
    AllocateARowOfCells();
    if (EnsureHeapHeadroom(kRowWritingHeadroom) != ST_OK) state.SkipWithError("no headroom");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RowHeadroomAskedForEachRow);

void RowHeadroomHeldAsOneBlock(benchmark::State& state) {
  HeapReserve reserve(kRowWritingHeadroom);
  if (reserve.Take() != ST_OK) state.SkipWithError("no headroom");
  for (auto _ : state) {
    AllocateARowOfCells();
    reserve.Release();
    if (reserve.Take() != ST_OK) state.SkipWithError("no headroom");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RowHeadroomHeldAsOneBlock);

// One line of the longest running text (236 ASCII characters) as a cell string.
void DecodeLabel(benchmark::State& state) {
  StringSink sink;
  WriteLongestText(sink);
  const std::string line = sink.bytes().substr(0, 236);
  for (auto _ : state) {
    WorkbookText text;
    if (text.Assign(SystemPlatform(), Charset::kCp1252, line, WorkbookTextUse::kCellString) !=
        ST_OK) {
      state.SkipWithError("no memory");
    }
    benchmark::DoNotOptimize(text.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(DecodeLabel);

}  // namespace
}  // namespace vorelkaw
