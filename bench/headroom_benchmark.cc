// The heap room the XLSX writer makes sure of before the workbook library writes a row out: asked
// for a record at a time and given back, or held as one block that is given back and taken again.
// Between two rows the library allocates and frees each cell of the row, as here.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "formats/xlsx/heap_headroom.h"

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

}  // namespace
}  // namespace vorelkaw
