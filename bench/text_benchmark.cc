// What running text costs beside the scanner: the character-set evidence shown every line of an
// automatic conversion, the translation of every label into the worksheet's code page, and the
// separator codes that restate the conventions in force, as formatted documents do all along.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>

#include "charset/charset.h"
#include "convert/conversion_driver.h"
#include "convert/conversion_state.h"
#include "documents.h"
#include "reader/separators.h"

namespace vorelkaw {
namespace {

// The lines of the longest running text: 236 ASCII characters each, as most lines are.
std::string LongestLines() {
  StringSink sink;
  WriteLongestText(sink);
  return sink.bytes();
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void NoteUtf8Evidence(benchmark::State& state) {
  const std::string text = LongestLines();
  for (auto _ : state) {
    Utf8Evidence evidence;
    evidence.Add(BytesOf(text));
    benchmark::DoNotOptimize(evidence.Verdict());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(NoteUtf8Evidence);

// One line of 236 characters into code page 437 from the settled set of an ASCII document.
void TranslateLabel(benchmark::State& state) {
  const std::string text = LongestLines().substr(0, 236);
  std::string out(text.size(), '\0');
  for (auto _ : state) {
    const size_t written =
        TranslateToCp437(Charset::kCp1252, BytesOf(text),
                         std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()));
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(TranslateLabel);

// XDS and XTS giving the values they hold already.
void RestateSeparators(benchmark::State& state) {
  ConversionState conversion(SystemPlatform());
  if (InitConversion(conversion) != ST_OK) {
    state.SkipWithError("cannot set up the conversion");
    return;
  }
  SeparatorSettings& settings = conversion.reader.separators;
  // The texts come from the input's buffer, never the held copies themselves.
  std::string decimal = ".";
  std::string thousands = ",";
  for (auto _ : state) {
    benchmark::DoNotOptimize(decimal.data());
    if (ReplaceSetting(conversion.platform, settings.decimalSeparator, decimal.c_str()) != ST_OK ||
        ReplaceSetting(conversion.platform, settings.thousandsSeparator, thousands.c_str()) !=
            ST_OK) {
      state.SkipWithError("ReplaceSetting failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(RestateSeparators);

}  // namespace
}  // namespace vorelkaw
