#include "batch_runner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "document_check.h"
#include "interrupt.h"
#include "messages.h"
#include "printable_name.h"
#include "progress_bar.h"
#include "single_conversion.h"
#include "vorelkaw/vorelkaw.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw::cli {
namespace {

constexpr char kOutOfMemory[] = "Out of memory";

// The library's texts for a file error that concerns the input rather than the output.
constexpr std::string_view kInputMessages[] = {"Can't find input file",
                                               "No input file name specified"};

struct Outcome {
  ConversionResult result;
  bool started = false;
};

// The file a failure concerns, and for a fault of the document where in it the library stood. A
// stop that was asked for needs no place.
std::string FailurePlace(const ConversionJob& job, const ConversionResult& result) {
  const bool aboutInput = std::find(std::begin(kInputMessages), std::end(kInputMessages),
                                    result.message) != std::end(kInputMessages);
  const bool aboutOutput =
      result.returnCode == W4W_WRITE_ERROR || (result.returnCode == W4W_FILE_ERROR && !aboutInput);
  if (aboutOutput) return job.output;
  if (result.inputOffset < 0 || result.cancelled || result.returnCode == W4W_OK) return job.input;
  return job.input + ": byte " + std::to_string(result.inputOffset) + " (line " +
         std::to_string(result.line) + ")";
}

// Whether a refusal of the document is worth the hint that it may be no intermediate document:
// a failure about its contents (not one of a file, the output or memory) on an input without a
// single escape sequence.
bool DeservesDocumentHint(const ConversionJob& job, const ConversionResult& result) {
  const bool aboutContents = result.returnCode == W4W_BAD_INPUT ||
                             result.returnCode == W4W_TOO_LARGE ||
                             result.returnCode == W4W_READ_ERROR;
  return aboutContents && !HoldsEscapeSequence(job.inputPath);
}

// What a bar shows; none for a bar that is not shown, which a batch would copy for nothing
// before its first conversion starts.
std::vector<std::string> InputNames(const ConversionPlan& plan, bool shown) {
  std::vector<std::string> names;
  if (!shown) return names;
  for (const ConversionJob& job : plan.jobs) names.push_back(job.input);
  return names;
}

class Batch {
 public:
  Batch(const ConversionPlan& plan, const BatchOptions& options)
      : plan_(plan),
        options_(options),
        bar_(InputNames(plan, options.showProgress), options.showProgress),
        outcomes_(plan.jobs.size()) {}

  void Run() {
    const size_t workerCount = std::min(options_.threadCount, plan_.jobs.size());
    if (workerCount <= 1) {
      // One conversion at a time needs no thread of its own: starting one (its stack, its own
      // heap arena) costs a small document a good part of its time.
      ConvertUntilDone();
    } else {
      std::vector<std::jthread> workers;
      for (size_t i = 0; i < workerCount; ++i) workers.emplace_back([this] { ConvertUntilDone(); });
    }
    ReportStop();
  }

  int ExitStatus() const {
    for (const std::optional<Outcome>& outcome : outcomes_) {
      if (!outcome->started || outcome->result.cancelled) return 128 + ReceivedStopSignal();
    }
    for (const std::optional<Outcome>& outcome : outcomes_) {
      if (outcome->result.returnCode != W4W_OK) return outcome->result.returnCode;
      if (outcome->result.removeError != 0) return W4W_FILE_ERROR;
    }
    return 0;
  }

 private:
  void ConvertUntilDone() {
    for (size_t index = nextJob_++; index < plan_.jobs.size(); index = nextJob_++) {
      Outcome outcome;
      if (ReceivedStopSignal() == 0) {
        outcome.started = true;
        // The library answers for its own memory; this is the tool's, around the conversion.
        try {
          outcome.result =
              ConvertFile(plan_.jobs[index], options_.settings, options_.removeInputs, bar_, index);
        } catch (const std::bad_alloc&) {
          outcome.result = ConversionResult{};
          outcome.result.status = VORELKAW_OUT_OF_MEMORY;
          outcome.result.returnCode = W4W_NO_MEMORY;
          outcome.result.message = kOutOfMemory;
        }
      } else {
        bar_.Finish(index);
      }
      Record(index, std::move(outcome));
    }
  }

  // Reports the outcomes that are due, so that the lines come in input order.
  void Record(size_t index, Outcome outcome) {
    std::lock_guard lock(reportMutex_);
    outcomes_[index] = std::move(outcome);
    while (nextReport_ < outcomes_.size() && outcomes_[nextReport_]) {
      Report(plan_.jobs[nextReport_], *outcomes_[nextReport_]);
      ++nextReport_;
    }
  }

  // A stop signal is told once, for the whole batch, after its last conversion has ended:
  // how many were converted, stopped while they ran, and never started.
  void ReportStop() {
    size_t converted = 0;
    size_t stopped = 0;
    size_t notStarted = 0;
    for (const std::optional<Outcome>& outcome : outcomes_) {
      if (!outcome->started) {
        ++notStarted;
      } else if (outcome->result.cancelled) {
        ++stopped;
      } else if (outcome->result.returnCode == W4W_OK) {
        ++converted;
      }
    }
    if (stopped == 0 && notStarted == 0) return;
    bar_.PrintLine(stderr, "vorelkaw: interrupted: " + std::to_string(converted) + " converted, " +
                               std::to_string(stopped) + " stopped, " + std::to_string(notStarted) +
                               " not started");
  }

  // A line that cannot be built for want of memory is replaced by one that needs none.
  void Report(const ConversionJob& job, const Outcome& outcome) {
    try {
      ReportLines(job, outcome);
    } catch (const std::bad_alloc&) {
      std::fputs("vorelkaw: Out of memory\n", stderr);
    }
  }

  void ReportLines(const ConversionJob& job, const Outcome& outcome) {
    const ConversionResult& result = outcome.result;
    if (!outcome.started || result.cancelled) return;  // counted by ReportStop
    if (result.returnCode != W4W_OK) {
      const std::string reason = result.systemError != 0 ? std::strerror(result.systemError) : "";
      bar_.PrintLine(stderr, FailureLine(FailurePlace(job, result), result.message, reason));
      if (DeservesDocumentHint(job, result)) {
        bar_.PrintLine(stderr, FailureLine(job.input, kNoEscapeSequenceHint));
      }
    } else if (result.removeError != 0) {
      bar_.PrintLine(stderr, FailureLine(job.input, "Converted, but can't remove the input",
                                         std::strerror(result.removeError)));
    } else if (options_.reportEach) {
      bar_.PrintLine(stdout, PrintableName(job.input) + " -> " + PrintableName(job.output));
    }
  }

  const ConversionPlan& plan_;
  const BatchOptions options_;
  ProgressBar bar_;
  std::atomic<size_t> nextJob_{0};
  std::mutex reportMutex_;
  std::vector<std::optional<Outcome>> outcomes_;
  size_t nextReport_ = 0;
};

}  // namespace

int RunConversions(const ConversionPlan& plan, const BatchOptions& options) {
  Batch batch(plan, options);
  batch.Run();
  return batch.ExitStatus();
}

}  // namespace vorelkaw::cli
