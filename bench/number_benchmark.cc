// Numeric recognition over cell texts as documents carry them: amounts in every form recognition
// knows, and words it must turn down.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cells/common_number.h"
#include "cells/number_recognition.h"
#include "documents.h"

namespace vorelkaw {
namespace {

// The sample texts under the default conventions, and how many bytes they hold.
class SampleTexts {
 public:
  SampleTexts() : texts_(SampleCellTexts(4096)) {
    for (const std::string& text : texts_) bytes_ += static_cast<int64_t>(text.size());
  }

  const std::vector<std::string>& texts() const { return texts_; }
  const SeparatorSettings& settings() const { return settings_; }

  void Count(benchmark::State& state) const {
    state.SetBytesProcessed(state.iterations() * bytes_);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts_.size()));
  }

 private:
  std::vector<std::string> texts_;
  int64_t bytes_ = 0;
  std::array<char, 8> decimal_{"."};
  std::array<char, 8> thousands_{","};
  std::array<char, 8> currency_{"$"};
  SeparatorSettings settings_{0, decimal_.data(), thousands_.data(), currency_.data()};
};

void ClassifyCellTexts(benchmark::State& state) {
  const SampleTexts sample;
  // Recognition edits its text in place, so every call gets a fresh copy.
  std::array<char, 256> copy{};
  for (auto _ : state) {
    for (const std::string& text : sample.texts()) {
      std::memcpy(copy.data(), text.c_str(), text.size() + 1);
      benchmark::DoNotOptimize(ClassifyCellText(copy.data(), sample.settings()));
    }
  }
  sample.Count(state);
}
BENCHMARK(ClassifyCellTexts);

// The one-pass reading alone, over the texts as they are: the amounts it reads and the words it
// leaves to full recognition.
void ReadCommonNumbers(benchmark::State& state) {
  const SampleTexts sample;
  const CommonConventions conventions = ReadCommonConventions(sample.settings());
  for (auto _ : state) {
    for (const std::string& text : sample.texts()) {
      CellValue value;
      benchmark::DoNotOptimize(ReadCommonNumber(text.c_str(), conventions, value));
      benchmark::DoNotOptimize(value);
    }
  }
  sample.Count(state);
}
BENCHMARK(ReadCommonNumbers);

}  // namespace
}  // namespace vorelkaw
