// What running text costs beside the scanner: the character-set evidence shown every line of an
// automatic conversion, the translation of every label into the worksheet's code page, the
// separator codes that restate the conventions in force, as formatted documents do all along,
// and the attribute, size and separator codes in the random order of formatted text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "charset/charset.h"
#include "convert/conversion_driver.h"
#include "convert/conversion_state.h"
#include "documents.h"
#include "reader/attributes.h"
#include "reader/scanner.h"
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

// The same for the short texts of a table's cells, each shown on its own as the first pass of a
// table shows them, of lengths in no foreseeable order.
void NoteCellEvidence(benchmark::State& state) {
  const std::vector<std::string> texts = SampleCellTexts(4096);
  int64_t textBytes = 0;
  for (const std::string& text : texts) textBytes += static_cast<int64_t>(text.size());
  for (auto _ : state) {
    Utf8Evidence evidence;
    for (const std::string& text : texts) evidence.Add(BytesOf(text));
    benchmark::DoNotOptimize(evidence.Verdict());
  }
  state.SetBytesProcessed(state.iterations() * textBytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(NoteCellEvidence);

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

// The codes the cycle acts on itself, drawn as the formatted documents draw them: half of them
// attribute switches, the rest sizes and separators, each applied as ReadNextCode applies it.
void ApplySharedCodes(benchmark::State& state) {
  ConversionState conversion(SystemPlatform());
  if (InitConversion(conversion) != ST_OK) {
    state.SkipWithError("cannot set up the conversion");
    return;
  }
  const std::vector<std::string> kinds = {
      "\x1d"
      "BBT\x1e",
      "\x1d"
      "EBT\x1e",
      "\x1d"
      "ITO\x1e",
      "\x1d"
      "ITF\x1e",
      "\x1d"
      "BUL\x1e",
      "\x1d"
      "EUL\x1e",
      "\x1d"
      "CPS12\x1e",
      "\x1d"
      "SPF3\x1f"
      "0\x1f"
      "0\x1fHelv\x1f"
      "240\x1e",
      "\x1d"
      "XDS,\x1e",
      "\x1d"
      "XDS.\x1e",
      "\x1d"
      "XTS,\x1e",
      "\x1d"
      "XCS$\x1e"};
  std::mt19937 random(1);
  std::vector<std::string> bodies(4096);
  for (std::string& body : bodies) body = kinds[random() % kinds.size()];
  std::vector<Escape> escapes(bodies.size());
  for (size_t at = 0; at < bodies.size(); ++at) {
    if (ParseEscape(bodies[at].data(), static_cast<int16_t>(bodies[at].size()),
                    conversion.reader.rememberedTabs, escapes[at]) != ST_OK) {
      state.SkipWithError("a body does not parse");
      return;
    }
  }
  ReaderState& reader = conversion.reader;
  for (auto _ : state) {
    for (const Escape& escape : escapes) {
      bool handled = ApplyAttributeCode(reader, escape);
      if (!handled && ApplySeparatorCode(reader, escape, handled) != ST_OK) {
        state.SkipWithError("a separator failed");
        return;
      }
    }
    benchmark::DoNotOptimize(reader.currentSize);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(escapes.size()));
}
BENCHMARK(ApplySharedCodes);

}  // namespace
}  // namespace vorelkaw
