// Conversions on many threads at once share nothing: each gives the bytes it gives alone, its
// host sees only its own progress, and conversions writing into one directory each reserve a
// temporary name of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#include "testing/temporary_directory.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::TempDir;

constexpr int kThreads = 16;
constexpr int kConversionsPerThread = 6;
// Threads that write into one directory; temporary names there come from one process number,
// so this many conversions at once share its 27 candidates.
constexpr int kThreadsPerDirectory = 8;

// Documents that differ in everything a conversion keeps while it runs: separators, widths,
// header and footer, tables, and the character set the selector names (kSelectors).
std::vector<std::string> Documents() {
  std::vector<std::string> documents;
  for (int variant = 0; variant < 4; ++variant) {
    DocBuilder doc;
    doc.Hf1().Text("Header \xC3\xBC " + std::to_string(variant)).Hfx(5);
    if (variant % 2 == 1) doc.Xds(",").Xts(".").Xcs("DM").Xcp(1);
    for (int line = 0; line < 200 * (variant + 1); ++line) {
      doc.Text("Line " + std::to_string(line) + " of document \xC3\xA9 " + std::to_string(variant))
          .Hnl();
      if (line % 50 == 0) {
        doc.Ntb({0, 10 + variant, 25}, {0, 2, variant % 3}).TableStart(3);
        for (int row = 0; row < 10; ++row) {
          doc.Text(std::string(static_cast<size_t>(row + variant), 'x')).Tab();
          doc.Text(variant % 2 == 1 ? "1.234,5 DM" : "$1,234.50").Tab();
          doc.Text(std::to_string(row * line)).Hnl();
        }
        doc.TableEnd();
      }
    }
    documents.push_back(doc.Build());
  }
  return documents;
}

// The selector each document is converted with, so that one thread's character set would show
// in another's worksheet.
constexpr const char* kSelectors[] = {"1", "1;charset=utf-8", "1;charset=cp850", "1;charset=raw"};

// The selector of the output format `format` with the options of document `document`.
std::string SelectorFor(char format, size_t document) {
  // A workbook's sheet is named after its output file and stamped with the input's time unless
  // told otherwise: told here, since every thread writes its own file of the same document.
  const std::string fixed = format == 'x' ? ";sheet=Sheet1;time=1700000000" : "";
  return format + std::string(kSelectors[document] + 1) + fixed;
}

// What the calling thread's host saw of its current conversion.
thread_local std::vector<int16_t> reported;

int16_t RecordProgress(int16_t percent) {
  reported.push_back(percent);
  return 0;
}

// 0 first, then strictly rising percentages, 100 last: one conversion's reports, unmixed.
bool IsOneConversionsProgress(const std::vector<int16_t>& percents) {
  if (percents.size() < 2 || percents.front() != 0 || percents.back() != 100) return false;
  for (size_t i = 1; i < percents.size(); ++i) {
    if (percents[i] <= percents[i - 1]) return false;
  }
  return true;
}

TEST(Concurrency, ThreadsConvertIndependentlyIntoTheBytesOfOneAtATime) {
  // Before any thread starts: the inputs are read by many at once.
  const testing::KeepInputSetting keepInputs(true);
  TempDir dir;
  const std::vector<std::string> documents = Documents();
  // Every output format at once: the worksheet, CSV and, where built, the workbook.
  std::vector<char> formats = {'1', 'c'};
  if (VORELKAW_WITH_XLSX) formats.push_back('x');
  std::vector<std::string> inputs;
  std::map<std::pair<size_t, char>, std::string> references;
  for (size_t d = 0; d < documents.size(); ++d) {
    inputs.push_back(dir.File("input" + std::to_string(d) + ".rdo"));
    testing::WriteFile(inputs.back(), documents[d]);
    for (const char format : formats) {
      const std::string selector = SelectorFor(format, d);
      const std::string reference = dir.File("reference" + std::to_string(d) + format);
      const HostResult result = ConvertForHost(SystemPlatform(), inputs.back().c_str(),
                                               reference.c_str(), selector.c_str(), nullptr);
      ASSERT_EQ(result.returnCode, 0) << result.message;
      references[{d, format}] = testing::ReadFile(reference);
    }
  }
  const std::string shared[] = {dir.File("shared-a"), dir.File("shared-b")};
  for (const std::string& directory : shared) std::filesystem::create_directory(directory);

  // Results are checked on the main thread: GoogleTest's assertions are not for other threads.
  struct Run {
    size_t document;
    char format;
    std::string output;
    int16_t returnCode = -1;
    std::string message;
    bool progressUnmixed = false;
  };
  std::vector<std::vector<Run>> runs(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string& directory = shared[t / kThreadsPerDirectory];
      for (int c = 0; c < kConversionsPerThread; ++c) {
        Run run;
        run.document = static_cast<size_t>(t + c) % documents.size();
        run.format = formats[static_cast<size_t>(t * kConversionsPerThread + c) % formats.size()];
        run.output = directory + "/out-" + std::to_string(t) + "-" + std::to_string(c);
        reported.clear();
        const HostResult result =
            ConvertForHost(SystemPlatform(), inputs[run.document].c_str(), run.output.c_str(),
                           SelectorFor(run.format, run.document).c_str(), RecordProgress);
        run.returnCode = result.returnCode;
        run.message = result.message;
        run.progressUnmixed = IsOneConversionsProgress(reported);
        runs[static_cast<size_t>(t)].push_back(run);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (const std::vector<Run>& threadRuns : runs) {
    for (const Run& run : threadRuns) {
      SCOPED_TRACE(run.output);
      EXPECT_EQ(run.returnCode, 0) << run.message;
      EXPECT_TRUE(run.progressUnmixed);
      EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(run.output),
                                      references[{run.document, run.format}]));
    }
  }
  for (const std::string& directory : shared) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.starts_with("out-")) << "temporary file left: " << entry.path();
    }
  }
}

// The options call from memory into memory: each thread with options of its own and a
// progress procedure that gets its own record back, and every thread also through one options
// object that all of them share.
int RecordProgressOf(void* user, int percent) {
  static_cast<std::vector<int16_t>*>(user)->push_back(static_cast<int16_t>(percent));
  return 0;
}

TEST(Concurrency, OptionsCallsFromMemoryShareNothingButTheirOptions) {
  TempDir dir;
  const testing::ScopedTemporaryDirectory temporary(dir.path());
  const std::vector<std::string> documents = Documents();
  std::vector<const char*> formats = {"wk1", "csv"};
  if (VORELKAW_WITH_XLSX) formats.push_back("xlsx");
  // Taken from memory into memory, each document in each format once, alone.
  const auto convert = [](const VorelkawOptions* options, StatusCode& status) {
    VorelkawResult* result = nullptr;
    status = ConvertWithOptions(SystemPlatform(), options, &result);
    void* data = nullptr;
    size_t size = 0;
    std::string output;
    if (TakeOutput(result, &data, &size) == ST_OK && data != nullptr) {
      output.assign(static_cast<const char*>(data), size);
    }
    MemFree(data);
    FreeResult(result);
    return output;
  };
  const auto makeOptions = [&](size_t document, const char* format) {
    VorelkawOptions* options = NewOptions(SystemPlatform());
    (void)SetInputMemory(options, documents[document].data(), documents[document].size());
    (void)SetOutputMemory(options);
    (void)SetNamedOption(options, "format", format);
    return options;
  };
  std::map<std::pair<size_t, size_t>, std::string> references;
  for (size_t d = 0; d < documents.size(); ++d) {
    for (size_t f = 0; f < formats.size(); ++f) {
      VorelkawOptions* options = makeOptions(d, formats[f]);
      StatusCode status = ST_OK;
      references[{d, f}] = convert(options, status);
      ASSERT_EQ(status, ST_OK);
      FreeOptions(options);
    }
  }
  VorelkawOptions* shared = makeOptions(0, formats.back());

  struct Run {
    size_t document, format;
    StatusCode status = ST_OK, sharedStatus = ST_OK;
    std::string output, sharedOutput;
    std::vector<int16_t> progress;
  };
  std::vector<std::vector<Run>> runs(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int c = 0; c < kConversionsPerThread; ++c) {
        Run run;
        run.document = static_cast<size_t>(t + c) % documents.size();
        run.format = static_cast<size_t>(t * kConversionsPerThread + c) % formats.size();
        VorelkawOptions* options = makeOptions(run.document, formats[run.format]);
        (void)SetProgress(options, RecordProgressOf, &run.progress);
        run.output = convert(options, run.status);
        FreeOptions(options);
        run.sharedOutput = convert(shared, run.sharedStatus);
        runs[static_cast<size_t>(t)].push_back(std::move(run));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  FreeOptions(shared);

  for (const std::vector<Run>& threadRuns : runs) {
    for (const Run& run : threadRuns) {
      SCOPED_TRACE(std::to_string(run.document) + " " + formats[run.format]);
      EXPECT_EQ(run.status, ST_OK);
      EXPECT_EQ(run.sharedStatus, ST_OK);
      EXPECT_TRUE(IsOneConversionsProgress(run.progress));
      EXPECT_TRUE(testing::BytesEqual(run.output, references[{run.document, run.format}]));
      EXPECT_TRUE(testing::BytesEqual(run.sharedOutput, references[{0, formats.size() - 1}]));
    }
  }
  EXPECT_TRUE(dir.Entries().empty()) << "a workbook's temporary file is left";
}

}  // namespace
}  // namespace vorelkaw
