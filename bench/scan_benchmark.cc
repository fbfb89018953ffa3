// Whole passes over documents on tmpfs: the scanner's cycle alone (text run, escape body, parse),
// the readers' cycle (ReadNextCode, which also acts on the codes the readers share and reads
// past those no reader acts on), the escape bodies alone, copied out of the file layer's buffer or
// left in it, and a complete conversion through the host entry, so the difference shows what the
// readers, the driver and the worksheet add to the scanning. Bytes per second count the input once
// per iteration, although both read it twice (a conversion's two passes; here, to compare alike,
// the scan also runs twice).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "documents.h"
#include "entry/host_conversion.h"
#include "reader/code_table.h"
#include "reader/document_reader.h"
#include "reader/progress.h"
#include "reader/reader_state.h"
#include "reader/reading_cycle.h"
#include "reader/row_sink.h"
#include "reader/scanner.h"
#include "reader/tab_settings.h"
#include "tab_settings_body.h"
#include "table/table.h"

namespace vorelkaw {
namespace {

constexpr uint64_t kDocumentBytes = 8'000'000;
constexpr int kPasses = 2;

enum DocumentKind : int64_t { kFormatted, kEscapes, kLongest, kTable };

// The documents of this process on tmpfs (or in the temporary directory), written when first
// asked for and removed at exit, with the worksheets converted from them.
class ScratchDocuments {
 public:
  ScratchDocuments() {
    const std::filesystem::path memory = "/dev/shm";
    directory_ =
        (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
        ("vorelkaw-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
  }
  ScratchDocuments(const ScratchDocuments&) = delete;
  ScratchDocuments& operator=(const ScratchDocuments&) = delete;
  ~ScratchDocuments() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // The name of the document of `kind`; false when it cannot be written.
  bool Name(int64_t kind, std::string& name) {
    const std::filesystem::path path = directory_ / (std::string(kNames[kind]) + ".rdo");
    name = path.string();
    if (std::filesystem::exists(path)) return true;
    StringSink sink;
    switch (kind) {
      case kFormatted:
        WriteFormattedText(sink, kDocumentBytes);
        break;
      case kEscapes:
        WriteEscapes(sink, kDocumentBytes);
        break;
      case kLongest:
        WriteLongestText(sink);
        break;
      default:
        WriteTable(sink);
        break;
    }
    return SaveDocument(sink, name);
  }

  static constexpr const char* kNames[] = {"formatted", "escapes", "longest", "table"};

 private:
  std::filesystem::path directory_;
};

std::string DocumentFile(int64_t kind, benchmark::State& state) {
  static ScratchDocuments documents;
  std::string name;
  if (!documents.Name(kind, name)) state.SkipWithError("cannot write the document");
  state.SetLabel(ScratchDocuments::kNames[kind]);
  return name;
}

// The text run before the next code and the code's body, as the readers' cycle takes them.
StatusCode ReadRunAndBody(ReaderState& conversion, BufferedInput& bytes, char*& body,
                          int16_t& bodyLength) {
  int16_t length = 0;
  if (StatusCode status = ReadTextRun(conversion, bytes, length); status != ST_OK) return status;
  return ReadEscapeBody(conversion, bytes, body, bodyLength);
}

StatusCode ScanOnce(ReaderState& conversion, BufferedFile input) {
  Escape escape;
  while (true) {
    char* body = nullptr;
    int16_t bodyLength = 0;
    {
      // One look at the buffer and one delivery for each code's run and body.
      BufferedInput bytes(conversion.files, input);
      if (StatusCode status = ReadRunAndBody(conversion, bytes, body, bodyLength);
          status != ST_OK) {
        return status;
      }
    }
    if (StatusCode status = ParseEscape(body, bodyLength, conversion.rememberedTabs, escape);
        status != ST_OK) {
      return status;
    }
    benchmark::DoNotOptimize(escape.id);
  }
}

// Both passes over the document of the benchmark's argument, each through `read` (given the
// reader's state and the input, and ending at ST_END_OF_INPUT).
template <typename Read>
void ReadBothPasses(benchmark::State& state, Read read) {
  const std::string name = DocumentFile(state.range(0), state);
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(name));
  for (auto _ : state) {
    FileLayer files(SystemPlatform());
    ReaderState conversion(SystemPlatform(), files);
    for (int pass = 0; pass < kPasses; ++pass) {
      const BufferedFile input = conversion.files.BufOpen(name.c_str(), 0);
      int16_t hostAnswer = 0;
      static_cast<void>(ProgressStart(conversion.progress, conversion.files, input, hostAnswer));
      if (read(conversion, input) != ST_END_OF_INPUT) {
        state.SkipWithError("reading failed");
      }
      static_cast<void>(conversion.files.BufClose(input));
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void ScanEscapes(benchmark::State& state) {
  ReadBothPasses(state, [](ReaderState& conversion, BufferedFile input) {
    return ScanOnce(conversion, input);
  });
}
BENCHMARK(ScanEscapes)->DenseRange(kFormatted, kTable)->Unit(benchmark::kMillisecond);

// The text runs and escape bodies alone, as the cycle takes them, none parsed: with nothing
// remembered (argument 0), or with the NTB body of the escape document remembered (1), as after
// its first NTB, so that its bodies are taken whole.
void ReadBodies(benchmark::State& state) {
  const bool remembered = state.range(1) != 0;
  const std::string tabs = TabSettingsBody("0");
  ReadBothPasses(state, [&](ReaderState& conversion, BufferedFile input) {
    if (remembered) {
      std::copy(tabs.begin(), tabs.end(), conversion.rememberedTabs.body.begin());
      conversion.rememberedTabs.bodyLength = static_cast<int16_t>(tabs.size());
    }
    BufferedInput bytes(conversion.files, input);
    while (true) {
      char* body = nullptr;
      int16_t bodyLength = 0;
      if (StatusCode status = ReadRunAndBody(conversion, bytes, body, bodyLength);
          status != ST_OK) {
        return status;
      }
      benchmark::DoNotOptimize(body[0]);
    }
  });
}
BENCHMARK(ReadBodies)
    ->ArgsProduct({{kFormatted, kEscapes}, {0, 1}})
    ->ArgNames({"document", "remembered"})
    ->Unit(benchmark::kMillisecond);

// The readers' cycle over the whole input; each code it hands on ends the text, as a line end
// would.
StatusCode ReadEveryCode(ReaderState& conversion, BufferedFile input) {
  Escape escape;
  RunCounters counters;
  int16_t length = 0;
  BufferedInput bytes(conversion.files, input);
  while (true) {
    if (StatusCode status = ReadNextCode(conversion, bytes, length, counters, escape);
        status != ST_OK) {
      return status;
    }
    benchmark::DoNotOptimize(escape.id);
    ClearText(conversion, length);
  }
}

void ReadCodes(benchmark::State& state) { ReadBothPasses(state, ReadEveryCode); }
BENCHMARK(ReadCodes)->DenseRange(kFormatted, kTable)->Unit(benchmark::kMillisecond);

// The same with the texts shown to the evidence of an automatic character set, as the first pass
// of a conversion that is to tell it does (here both passes).
void ReadCodesTellingCharset(benchmark::State& state) {
  ReadBothPasses(state, [](ReaderState& conversion, BufferedFile input) {
    Utf8Evidence evidence;
    conversion.textEvidence = &evidence;
    const StatusCode status = ReadEveryCode(conversion, input);
    conversion.textEvidence = nullptr;
    benchmark::DoNotOptimize(evidence.Verdict());
    return status;
  });
}
BENCHMARK(ReadCodesTellingCharset)->Arg(kFormatted)->Arg(kTable)->Unit(benchmark::kMillisecond);

// A sink that takes every later row of a region cell by cell, as the writing pass does, and keeps
// nothing: what is left is the readers' own work on each line and cell.
class DroppingSink final : public RowSink {
 public:
  StatusCode PutLine(const char* text, int16_t, uint16_t) override {
    benchmark::DoNotOptimize(text);
    return ST_OK;
  }
  StatusCode OpenRow(int32_t) override { return ST_OK; }
  StatusCode PutRow(const Table&, const TableRow&) override { return ST_OK; }
  bool HoldsRows() const override { return false; }
  LaterRows TakesLaterRows() const override { return LaterRows::kCellByCell; }
  StatusCode PutCell(int32_t, int16_t, std::string_view text, uint16_t) override {
    benchmark::DoNotOptimize(text.data());
    return ST_OK;
  }
  StatusCode PutTable(Table&) override { return ST_OK; }
  int32_t RowsTaken() const override { return 0; }
};

// Both readers over the whole input, each line and cell handed to a sink that drops it: on the
// table, the table reader's loop of one cell after another.
void ReadDocumentCells(benchmark::State& state) {
  ReadBothPasses(state, [](ReaderState& conversion, BufferedFile input) {
    DroppingSink sink;
    const StatusCode status = ReadDocument(conversion, input, sink);
    return status == ST_OK ? ST_END_OF_INPUT : status;
  });
}
BENCHMARK(ReadDocumentCells)->Arg(kFormatted)->Arg(kTable)->Unit(benchmark::kMillisecond);

// Cuts the whole input at every RS, each body that ends in the buffer either copied out
// (BufTakeThrough) or left where it lies (BufSpanThrough), as ReadEscapeBody does; a body a refill
// cuts is copied either way. Returns the sum of the bodies' first bytes, so that neither way can
// skip looking at a body.
template <bool kInPlace>
int64_t TakeEveryBody(ReaderState& conversion, BufferedFile input) {
  int64_t sum = 0;
  while (true) {
    char* body = conversion.escapeBody.data();
    int16_t stored =
        kInPlace ? conversion.files.BufSpanThrough(input, kEscapeBodySize, kRecordSeparator, body)
                 : conversion.files.BufTakeThrough(input, body, kEscapeBodySize, kRecordSeparator);
    if (stored == 0) {
      body = conversion.escapeBody.data();
      if (ReadThroughBuffers(conversion.files, input, body, kEscapeBodySize, kRecordSeparator,
                             stored) != ST_OK) {
        return sum;
      }
    }
    sum += body[0];
  }
}

template <bool kInPlace>
void TakeBodies(benchmark::State& state) {
  const std::string name = DocumentFile(state.range(0), state);
  for (auto _ : state) {
    FileLayer files(SystemPlatform());
    ReaderState conversion(SystemPlatform(), files);
    const BufferedFile input = conversion.files.BufOpen(name.c_str(), 0);
    benchmark::DoNotOptimize(TakeEveryBody<kInPlace>(conversion, input));
    static_cast<void>(conversion.files.BufClose(input));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(name)));
}
BENCHMARK(TakeBodies<false>)
    ->Name("TakeBodies/copied")
    ->Arg(kEscapes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TakeBodies<true>)
    ->Name("TakeBodies/in_place")
    ->Arg(kEscapes)
    ->Unit(benchmark::kMillisecond);

// An NTB with kinds of one digit read as the cycle reads it: ParseEscape counting its
// parameters, then SetTabs on the body as it stands. Neither writes into the body more than the
// NUL in place of its RS, so one copy serves.
// Argument 0: every reading finds other settings remembered, so the body is read and kept;
// 1: the same settings again, as the documents repeat them, applied from what is remembered.
void ReadTabSettings(benchmark::State& state) {
  std::string body = TabSettingsBody("0");
  const bool repeated = state.range(0) != 0;
  Table table(SystemPlatform());
  NewTable(table);
  RememberedTabs remembered;
  Escape escape;
  for (auto _ : state) {
    if (!repeated) remembered.body[0] = '\0';
    if (ParseEscape(body.data(), static_cast<int16_t>(body.size()), remembered, escape) != ST_OK ||
        SetTabs(remembered, table, escape) != ST_OK) {
      state.SkipWithError("not an NTB");
      break;
    }
    benchmark::DoNotOptimize(table.widths);
    benchmark::DoNotOptimize(table.kinds);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadTabSettings)->ArgName("repeated")->Arg(0)->Arg(1);

// The codes no reader acts on as the escape document draws them, in random order, one after
// another in a buffer: split as ParseEscape splits them (argument 0) or counted as the reading
// cycle counts them (1). Each iteration starts from a fresh copy, as the split writes NULs.
void CheckCodesReadPast(benchmark::State& state) {
  const bool counted = state.range(0) != 0;
  // '|' stands for US.
  const std::string_view kinds[] = {"HCB",         "SFS384",        "FM.747",
                                    "LPI84|720",   "RSM1|118|0|12", "CTX0|77|Section heading",
                                    "MCSe9|157|0", "SPO720"};
  std::mt19937 random(1);
  std::string original;
  std::vector<std::pair<size_t, int16_t>> bodies(4096);
  for (auto& [at, length] : bodies) {
    std::string kind(kinds[random() % std::size(kinds)]);
    std::replace(kind.begin(), kind.end(), '|', '\x1f');
    at = original.size();
    length = static_cast<int16_t>(kind.size() + 2);
    original += "\x1d" + kind + "\x1e";
  }
  std::string bytes;
  Escape escape;
  const RememberedTabs nothing;
  for (auto _ : state) {
    bytes.assign(original);
    int failed = 0;
    for (const auto& [at, length] : bodies) {
      char* const body = bytes.data() + at;
      const CodeEntry* entry = NamedCode(body, length);
      const StatusCode status =
          counted ? CheckParameterCount(body, length, *entry, bytes.data() + bytes.size())
                  : SplitEscape(body, length, *entry, nothing, escape);
      failed += status == ST_OK ? 0 : 1;
    }
    benchmark::DoNotOptimize(failed);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bodies.size()));
}
BENCHMARK(CheckCodesReadPast)->ArgName("counted")->Arg(0)->Arg(1);

void ConvertDocument(benchmark::State& state) {
  const std::string name = DocumentFile(state.range(0), state);
  const std::string output = name + ".wk1";
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(name));
  setenv("W4WSAV", "1", 1);
  for (auto _ : state) {
    const HostResult result =
        ConvertForHost(SystemPlatform(), name.c_str(), output.c_str(), "1", nullptr);
    if (result.returnCode != 0) state.SkipWithError(result.message);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(ConvertDocument)->DenseRange(kFormatted, kTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelkaw
