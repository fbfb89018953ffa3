// The table store and the codes around it: filling, measuring and releasing a table (per-cell
// cost at 8 and at 38 columns, which must stay alike), the tab settings of an NTB and the split of
// its parameters, and the separator codes switching between values.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "convert/conversion_driver.h"
#include "convert/conversion_state.h"
#include "documents.h"
#include "reader/separators.h"
#include "reader/tab_settings.h"
#include "tab_settings_body.h"
#include "table/table.h"

namespace vorelkaw {
namespace {

// AddEntry for every cell, MeasureTable, FreeTable: what a table costs between the reader and
// the driver, without the input and the worksheet. The first argument is the column count; the
// rows make about 65,000 cells either way. The second is 1 for the measuring pass, which stores
// the first row only and counts the others (CountEntry).
void FillAndMeasureTable(benchmark::State& state) {
  const auto columns = static_cast<int16_t>(state.range(0));
  const bool countsLaterRows = state.range(1) != 0;
  const int rows = 65'000 / columns;
  const std::vector<std::string> texts = SampleCellTexts(4096);
  Table table(SystemPlatform());
  for (auto _ : state) {
    NewTable(table);
    table.columnCount = columns;
    size_t next = 0;
    for (int row = 0; row < rows; ++row) {
      for (int16_t column = 0; column < columns; ++column) {
        const std::string& text = texts[next];
        next = (next + 1) % texts.size();
        if (countsLaterRows && row > 0) {
          CountEntry(table, column, text.size());
        } else if (AddEntry(table, column, text, 0) != ST_OK) {
          state.SkipWithError("AddEntry failed");
          return;
        }
      }
    }
    MeasureTable(table);
    benchmark::DoNotOptimize(table.widths);
    FreeTable(table);
  }
  state.SetItemsProcessed(state.iterations() * rows * columns);
}
BENCHMARK(FillAndMeasureTable)->ArgsProduct({{8, 38}, {0, 1}});

void SetTabSettings(benchmark::State& state) {
  std::string body = TabSettingsBody("22");
  // Parsed with nothing remembered: SetTabs reads the body every time.
  RememberedTabs remembered;
  Escape escape;
  if (ParseEscape(body.data(), static_cast<int16_t>(body.size()), remembered, escape) != ST_OK) {
    state.SkipWithError("not an NTB");
    return;
  }
  Table table(SystemPlatform());
  NewTable(table);
  for (auto _ : state) {
    if (SetTabs(remembered, table, escape) != ST_OK) {
      state.SkipWithError("SetTabs failed");
      break;
    }
    benchmark::DoNotOptimize(table.widths);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetTabSettings);

// ParseEscape of an NTB body: the code's lookup and the count of its 52 parameters. It writes a
// NUL in place of the RS, so each iteration parses a fresh copy.
void SplitParameters(benchmark::State& state) {
  const std::string original = TabSettingsBody("22");
  std::string body = original;
  // Nothing remembered: the parameters are counted every time.
  const RememberedTabs nothing;
  Escape escape;
  for (auto _ : state) {
    body.assign(original);
    if (ParseEscape(body.data(), static_cast<int16_t>(body.size()), nothing, escape) != ST_OK) {
      state.SkipWithError("not an NTB");
      break;
    }
    benchmark::DoNotOptimize(escape.params);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(original.size()));
}
BENCHMARK(SplitParameters);

// XDS and XTS swapping "." and ",", as the formatted documents do all along.
void SwitchSeparators(benchmark::State& state) {
  ConversionState conversion(SystemPlatform());
  if (InitConversion(conversion) != ST_OK) {
    state.SkipWithError("cannot set up the conversion");
    return;
  }
  SeparatorSettings& settings = conversion.reader.separators;
  bool european = false;
  for (auto _ : state) {
    european = !european;
    if (ReplaceSetting(conversion.platform, settings.decimalSeparator, european ? "," : ".") !=
            ST_OK ||
        ReplaceSetting(conversion.platform, settings.thousandsSeparator, european ? "." : ",") !=
            ST_OK) {
      state.SkipWithError("ReplaceSetting failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(SwitchSeparators);

}  // namespace
}  // namespace vorelkaw
