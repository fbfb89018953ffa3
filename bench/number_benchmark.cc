// Numeric recognition over cell texts as documents carry them: amounts in every form recognition
// knows, and words it must turn down.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cells/number_recognition.h"
#include "documents.h"

namespace vorelkaw {
namespace {

void ClassifyCellTexts(benchmark::State& state) {
  const std::vector<std::string> texts = SampleCellTexts(4096);
  int64_t textBytes = 0;
  for (const std::string& text : texts) textBytes += static_cast<int64_t>(text.size());
  std::array<char, 8> decimal{"."};
  std::array<char, 8> thousands{","};
  std::array<char, 8> currency{"$"};
  const SeparatorSettings settings{0, decimal.data(), thousands.data(), currency.data()};
  // Recognition edits its text in place, so every call gets a fresh copy.
  std::array<char, 256> copy{};
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::memcpy(copy.data(), text.c_str(), text.size() + 1);
      benchmark::DoNotOptimize(ClassifyCellText(copy.data(), settings));
    }
  }
  state.SetBytesProcessed(state.iterations() * textBytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(ClassifyCellTexts);

}  // namespace
}  // namespace vorelkaw
