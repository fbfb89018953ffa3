// The cost of each way in and out of the options call against a file-to-file conversion of the
// same document, in process, through the shared library as a host links it.
//
//   vorelkaw_convert_paths DOCUMENT OUTPUT_DIRECTORY [RUNS]
//
// For each format and each pair of input (file, memory, read callbacks) and output (file,
// memory, write callbacks, cell sink), prints the median wall time of RUNS conversions, its
// ratio to file to file, and the output's size.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vorelkaw/vorelkaw_api.h"

namespace {

// The document as the memory and callback inputs see it: main fills the bytes once and every run
// reuses them, while the position is the cursor that both read callbacks share.
struct Document {
  std::string bytes;
  size_t position = 0;
};

// Hands out at most what is left: with 100 bytes and the position at 90, a request for 64 copies
// 10, and the next one returns 0. The position must not lie past the end, because the subtraction
// is unsigned.
int64_t ReadDocument(void* user, void* buffer, size_t size) {
  auto& document = *static_cast<Document*>(user);
  const size_t taken = std::min(size, document.bytes.size() - document.position);
  std::memcpy(buffer, document.bytes.data() + document.position, taken);
  document.position += taken;
  return static_cast<int64_t>(taken);
}

// With whence 2 the offset counts from the end, so -10 in a document of 100 bytes moves the cursor
// to 90. The next read continues from there.
int64_t SeekDocument(void* user, int64_t offset, int whence) {
  auto& document = *static_cast<Document*>(user);
  document.position =
      static_cast<size_t>((whence == 2 ? static_cast<int64_t>(document.bytes.size()) : 0) + offset);
  return static_cast<int64_t>(document.position);
}

// Adds up the sizes over all calls and drops the data, so the host's side of the output costs next
// to nothing.
int CountBytes(void* user, const void* /*data*/, size_t size) {
  *static_cast<size_t*>(user) += size;
  return 0;
}

// Sums text lengths only, so the size printed for the cell sink is not comparable with that of a
// finished file.
int CountCell(void* user, const VorelkawCell* cell) {
  *static_cast<size_t*>(user) += cell->textLength;
  return 0;
}

enum class In { kFile, kMemory, kCallbacks };
enum class Out { kFile, kMemory, kCallbacks, kCells };
// Both name tables are indexed by the enumerators' values and must keep their order.
constexpr const char* kInNames[] = {"file", "memory", "callbacks"};
constexpr const char* kOutNames[] = {"file", "memory", "callbacks", "cells"};

// One conversion's wall time in milliseconds and its output's size; -1 when the format refuses
// the document (the message goes to standard error).
double ConvertOnce(const char* format, In in, Out out, const char* path, const std::string& output,
                   Document& document, size_t& outputSize) {
  VorelkawOptions* options = VorelkawOptionsNew();
  VorelkawOptionsSet(options, "format", format);
  // A previous run may have left the cursor anywhere, and a callback run has to start at the first
  // byte.
  document.position = 0;
  switch (in) {
    case In::kFile:
      VorelkawOptionsSetInputFile(options, path);
      break;
    case In::kMemory:
      VorelkawOptionsSetInputMemory(options, document.bytes.data(), document.bytes.size());
      break;
    case In::kCallbacks:
      VorelkawOptionsSetInputCallbacks(options, ReadDocument, SeekDocument, &document);
      break;
  }
  // The counting callbacks add to this value, and the caller passes the same variable for every
  // run of a pair.
  outputSize = 0;
  switch (out) {
    case Out::kFile:
      VorelkawOptionsSetOutputFile(options, output.c_str());
      break;
    case Out::kMemory:
      VorelkawOptionsSetOutputMemory(options);
      break;
    case Out::kCallbacks:
      VorelkawOptionsSetOutputCallbacks(options, CountBytes, &outputSize);
      break;
    case Out::kCells:
      VorelkawOptionsSetCellSink(options, CountCell, &outputSize);
      break;
  }
  VorelkawResult* result = nullptr;
  // The clock starts once the options are set, so their setup is not part of the figure.
  const auto start = std::chrono::steady_clock::now();
  const int status = VorelkawConvert(options, &result);
  void* data = nullptr;
  // Fetching and freeing the output counts as part of the conversion's time. For the other outputs
  // the pointer stays null.
  if (out == Out::kMemory) VorelkawResultTakeOutput(result, &data, &outputSize);
  VorelkawFree(data);
  const auto end = std::chrono::steady_clock::now();
  if (status != VORELKAW_OK) {
    // The message is read from the result, so it has to be printed before the result is freed.
    std::fprintf(stderr, "%s %s -> %s: %s\n", format, kInNames[static_cast<int>(in)],
                 kOutNames[static_cast<int>(out)], VorelkawResultMessage(result));
    VorelkawResultFree(result);
    VorelkawOptionsFree(options);
    return -1;
  }
  // The file's size is looked up after the clock has stopped, so this extra opening does not weigh
  // on file output.
  if (out == Out::kFile) {
    std::FILE* file = std::fopen(output.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    outputSize = static_cast<size_t>(std::ftell(file));
    std::fclose(file);
  }
  VorelkawResultFree(result);
  VorelkawOptionsFree(options);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vorelkaw_convert_paths DOCUMENT OUTPUT_DIRECTORY [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  Document document;
  if (std::FILE* file = std::fopen(argv[1], "rb")) {
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
      document.bytes.append(buffer, got);
    std::fclose(file);
  }
  std::printf("%-5s %-10s %-10s %10s %7s %12s\n", "", "input", "output", "median ms", "ratio",
              "bytes out");
  for (int index = 0; index < VorelkawFormatCount(); ++index) {
    const char* format = VorelkawFormatAt(index)->name;
    const std::string output = std::string(argv[2]) + "/out" + VorelkawFormatAt(index)->extension;
    double fileToFile = 0;
    // File to file has to be the first pair, since its median is the divisor for every ratio of
    // this format.
    for (const In in : {In::kFile, In::kMemory, In::kCallbacks}) {
      for (const Out out : {Out::kFile, Out::kMemory, Out::kCallbacks, Out::kCells}) {
        std::vector<double> times;
        size_t size = 0;
        for (int run = 0; run < runs; ++run) {
          const double time = ConvertOnce(format, in, out, argv[1], output, document, size);
          // A failed run ends its pair. Times gathered before it still count, and a pair without
          // any prints no line.
          if (time < 0) break;
          times.push_back(time);
        }
        if (times.empty()) continue;
        std::sort(times.begin(), times.end());
        // Five runs give the third smallest time; an even number, say four, gives the upper of the
        // two middle ones.
        const double median = times[times.size() / 2];
        if (in == In::kFile && out == Out::kFile) fileToFile = median;
        std::printf("%-5s %-10s %-10s %10.1f %7.2f %12zu\n", format, kInNames[static_cast<int>(in)],
                    kOutNames[static_cast<int>(out)], median, median / fileToFile, size);
      }
    }
  }
  std::remove((std::string(argv[2]) + "/out.wk1").c_str());
  return 0;
}
