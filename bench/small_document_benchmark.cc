// One small document after another through the options call, as the tool's batch converts
// them: each thread converts a letter-sized document of its own on tmpfs into the worksheet
// beside it, replacing the one before. A small document's system calls (the checks of the
// output, the temporary file, its rename) weigh nearly as much as its reading, and threads
// converting into one directory meet in it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "documents.h"
#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "support/platform.h"

namespace vorelkaw {
namespace {

// One directory for all threads of the process, made by each thread that finds it missing.
std::filesystem::path ScratchDirectory() {
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path directory =
      (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
      ("vorelkaw-small-" + std::to_string(getpid()));
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  return directory;
}

void ConvertSmallDocument(benchmark::State& state) {
  const std::filesystem::path directory = ScratchDirectory();
  const std::string prefix = (directory / ("doc" + std::to_string(state.thread_index()))).string();
  const std::string input = prefix + ".rdo";
  const std::string output = prefix + ".wk1";
  StringSink document;
  WriteSmallDocument(document, static_cast<uint64_t>(state.thread_index()));
  if (!SaveDocument(document, input)) {
    state.SkipWithError("cannot write the document");
    return;
  }
  Platform& platform = SystemPlatform();
  VorelkawOptions* options = NewOptions(platform);
  if (SetInputFile(options, input.c_str()) != ST_OK ||
      SetOutputFile(options, output.c_str()) != ST_OK) {
    state.SkipWithError("cannot set the options");
  }
  for (auto _ : state) {
    VorelkawResult* result = nullptr;
    const StatusCode status = ConvertWithOptions(platform, options, &result);
    FreeResult(result);
    if (status != ST_OK) {
      state.SkipWithError("not converted");
      break;
    }
  }
  FreeOptions(options);
  std::error_code ignored;
  std::filesystem::remove(input, ignored);
  std::filesystem::remove(output, ignored);
  // The last thread out finds the directory empty; the others leave it to that one.
  std::filesystem::remove(directory, ignored);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ConvertSmallDocument)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorelkaw
