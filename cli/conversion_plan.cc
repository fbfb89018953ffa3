#include "conversion_plan.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "system.h"

namespace vorelkaw::cli {
namespace {

namespace fs = std::filesystem;

// The jobs a thread takes at a time when the plan's questions are shared: few enough that the
// threads end together, enough that their answers seldom share a cache line.
constexpr size_t kJobsARun = 64;

// Whether `name` ends in a file name rather than in a separator or a root. Where the only
// separator is '/', that is read off its last character, without splitting it into a path: a
// batch asks it of every input and output before its first conversion starts.
bool HasFileName(const std::string& name) {
  if constexpr (fs::path::preferred_separator == '/') return !name.empty() && name.back() != '/';
  return !fs::path(name).filename().empty();
}

// Where the last component of `name` starts, where '/' is the only separator: after its last
// separator, or at its start when it has none.
size_t LastComponentStart(const std::string& name) {
  const size_t separator = name.rfind('/');
  return separator == std::string::npos ? 0 : separator + 1;
}

// The part of `name` up to and including its last separator, on which the parent directory of
// a name with a file name after it alone depends ("//" and "//b" have different parents); the
// whole of any other name.
std::string_view DirectoryPrefix(const std::string& name) {
  if constexpr (fs::path::preferred_separator != '/') return name;
  if (!HasFileName(name)) return name;
  return std::string_view(name).substr(0, LastComponentStart(name));
}

bool IsDirectory(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

// An -o name that is a file: a format's extension, no trailing separator, no directory there.
bool NamesAFile(const std::string& name) {
  if (!HasFileName(name) || IsDirectory(name)) return false;
  return FormatOfFile(name).has_value();
}

// `path` made absolute against `workingDirectory`, the current directory read once for the whole
// plan: a batch of thousands of inputs would otherwise ask the system for it twice per input.
fs::path Absolute(const fs::path& path, const fs::path& workingDirectory) {
  if (path.is_absolute()) return path;
  // Rooted but not absolute (Windows' "\name" and "C:name"): the system resolves those.
  std::error_code unknown;
  if (path.has_root_path()) return fs::absolute(path, unknown);
  return workingDirectory / path;
}

// The last component of `name` when it is an ordinary name, one that no lexical normalisation
// removes or changes; empty otherwise, and wherever '/' is not the only separator.
std::string_view OrdinaryFileName(const std::string& name) {
  if constexpr (fs::path::preferred_separator != '/') return {};
  const std::string_view last = std::string_view(name).substr(LastComponentStart(name));
  return last == "." || last == ".." ? std::string_view() : last;
}

bool SameFile(const std::string& first, const std::string& second,
              const fs::path& workingDirectory) {
  if (DenoteOneFile(first, second)) return true;
  // Two names whose ordinary last components differ stay apart when made absolute and normal.
  const std::string_view firstName = OrdinaryFileName(first);
  const std::string_view secondName = OrdinaryFileName(second);
  if (!firstName.empty() && !secondName.empty() && firstName != secondName) return false;
  return Absolute(first, workingDirectory).lexically_normal() ==
         Absolute(second, workingDirectory).lexically_normal();
}

ConversionJob JobFor(const std::string& input, const fs::path& output) {
  return {input, output.string(), input, output.filename().string(), output.string()};
}

// The job that converts `input` into `directory`, under its file name with the format's
// extension in place of its own. Where '/' is the only separator the names are put together as
// strings, as the path operations would, without splitting every input into a path.
ConversionJob BatchJobFor(const std::string& input, const std::string& directory,
                          const std::string& extension) {
  if constexpr (fs::path::preferred_separator != '/') {
    return JobFor(input,
                  fs::path(directory) / fs::path(input).filename().replace_extension(extension));
  }
  std::string name = input.substr(LastComponentStart(input));
  // ".", ".." and a name of two characters that starts with a dot have no extension, nor has one
  // whose only dot is its first character.
  const bool hasNoExtension = name.size() <= 2 && !name.empty() && name[0] == '.';
  if (const size_t dot = name.rfind('.'); !hasNoExtension && dot != 0 && dot != std::string::npos) {
    name.erase(dot);
  }
  if (!extension.empty() && extension[0] != '.') name += '.';
  name += extension;
  std::string output = directory;
  if (!output.empty() && output.back() != '/') output += '/';
  output += name;
  return {input, output, input, std::move(name), output};
}

// For every job, whether its output is its input, asked by `threads` threads at once: each
// answer takes two stat calls, which a batch of thousands would otherwise wait for one by one
// before its first conversion starts. The jobs are handed out in runs, so that the tool's own
// thread, which starts the others first, is not left with as many as they.
std::vector<char> OutputsOverInputs(const ConversionPlan& plan, size_t threads) {
  std::error_code unknown;
  const fs::path workingDirectory = fs::current_path(unknown);
  const size_t jobCount = plan.jobs.size();
  std::vector<char> replaces(jobCount, 0);
  const size_t helperCount = std::max<size_t>(1, std::min(threads, jobCount));
  // What a helper throws (no memory for a path) is thrown again here, on the tool's own thread,
  // rather than ending the process from the helper's.
  std::vector<std::exception_ptr> failures(helperCount);
  std::atomic<size_t> nextRun{0};
  const auto answer = [&](size_t helper) {
    try {
      for (size_t first = nextRun.fetch_add(kJobsARun); first < jobCount;
           first = nextRun.fetch_add(kJobsARun)) {
        for (size_t i = first; i < std::min(first + kJobsARun, jobCount); ++i) {
          const ConversionJob& job = plan.jobs[i];
          replaces[i] = SameFile(job.input, job.outputPath, workingDirectory);
        }
      }
    } catch (...) {
      failures[helper] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (size_t helper = 1; helper < helperCount; ++helper) helpers.emplace_back(answer, helper);
    answer(0);
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return replaces;
}

// Every job must write its own output, and none may write over its own input. The first job
// that breaks a rule, in the order of the command line, is the one named.
bool CheckOutputs(const ConversionPlan& plan, size_t threads, std::string& error) {
  if (plan.toStandardOutput) return true;
  // Whether an output is in a system tree depends on its directory alone, which the outputs of a
  // batch share: each directory is resolved once for a run of outputs in it, not once an output.
  std::optional<std::string_view> checkedPrefix;
  std::optional<std::string> checkedDirectory;
  for (const ConversionJob& job : plan.jobs) {
    const std::string_view prefix = DirectoryPrefix(job.output);
    if (prefix == checkedPrefix) continue;
    checkedPrefix = prefix;
    std::string directory = fs::path(job.output).parent_path().string();
    if (directory == checkedDirectory) continue;
    checkedDirectory = std::move(directory);
    if (InSystemFileTree(job.output)) {
      error = job.output + ": an output in /dev or /proc is refused; - writes to standard output";
      return false;
    }
  }
  if (plan.fromStandardInput) return true;
  const std::vector<char> replaces = OutputsOverInputs(plan, threads);
  std::unordered_map<std::string_view, const ConversionJob*> writers;
  writers.reserve(plan.jobs.size());
  for (size_t i = 0; i < plan.jobs.size(); ++i) {
    const ConversionJob& job = plan.jobs[i];
    for (const std::string* name : {&job.input, &job.output}) {
      if (!HasFileName(*name)) {
        error = *name + ": names a directory, not a file";
        return false;
      }
    }
    if (replaces[i] != 0) {
      error = job.input + ": the output would replace its own input";
      return false;
    }
    const auto [earlier, added] = writers.emplace(job.outputName, &job);
    if (!added) {
      error = job.input + ": its output " + job.output + " is already the output of " +
              earlier->second->input;
      return false;
    }
  }
  return true;
}

// The format of the one OUTPUT named on the command line, from its extension.
bool ChooseFormatByName(ConversionPlan& plan, std::string& error) {
  const std::string& output = plan.jobs.front().output;
  const std::optional<OutputFormat> named = FormatOfFile(output);
  if (!named.has_value()) {
    error = output +
            ": the extension names no output format: use .wk1, .xlsx or .csv, or --format "
            "wk1|xlsx|csv";
    return false;
  }
  plan.format = *named;
  return true;
}

}  // namespace

bool PlanConversions(const std::vector<std::string>& givenFiles, const std::string& outputDirectory,
                     std::optional<OutputFormat> format, size_t threads, ConversionPlan& plan,
                     std::string& error) {
  plan = ConversionPlan{};
  plan.format = format.value_or(OutputFormat::kWk1);
  const std::string extension(FormatExtension(plan.format));
  // Views of the names, not copies: a batch names thousands.
  std::span<const std::string> files(givenFiles);
  std::string directory = outputDirectory;
  std::vector<std::string> inputAndOutput;
  if (!directory.empty() && NamesAFile(directory)) {
    // -o report.xlsx: the habit of compilers and converters, never a directory of that name.
    if (files.size() != 1) {
      error = directory + ": a format's name is the output file of one INPUT, not a directory";
      return false;
    }
    inputAndOutput = {files[0], directory};
    files = inputAndOutput;
    directory.clear();
  }
  std::span<const std::string> inputs = files;
  if (directory.empty() && files.size() > 2) {
    // convert A B DIR: the habit of cp and mv, for a directory that exists.
    if (!IsDirectory(files.back())) {
      error = "several inputs need an output directory: -o DIR, or an existing DIR last";
      return false;
    }
    directory = files.back();
    inputs = inputs.first(inputs.size() - 1);
  } else if (directory.empty()) {
    plan.fromStandardInput = files[0] == kStandardStream;
    if (files.size() == 1 || IsDirectory(files[1])) {
      if (plan.fromStandardInput) {
        error = "standard input needs an OUTPUT: a file name, or - for standard output";
        return false;
      }
    }
    if (files.size() == 1) {
      const fs::path output = fs::path(files[0]).replace_extension(extension);
      plan.outputDirectory = output.parent_path().string();
      plan.jobs.push_back(JobFor(files[0], output));
      return CheckOutputs(plan, threads, error);
    }
    plan.toStandardOutput = files[1] == kStandardStream;
    if (plan.toStandardOutput || !IsDirectory(files[1])) {
      const fs::path output(files[1]);
      plan.outputDirectory = output.parent_path().string();
      plan.jobs.push_back(JobFor(files[0], output));
      if (!CheckOutputs(plan, threads, error)) return false;
      return plan.toStandardOutput || format.has_value() || ChooseFormatByName(plan, error);
    }
    directory = files[1];
    inputs = inputs.first(inputs.size() - 1);
  } else {
    plan.directoryGiven = true;  // created when missing; one named last exists already
  }
  plan.outputDirectory = directory;
  plan.outputsNamed = true;
  plan.jobs.reserve(inputs.size());
  for (const std::string& input : inputs) {
    if (input == kStandardStream) {
      error = "standard input is converted on its own: convert - OUTPUT";
      return false;
    }
    plan.jobs.push_back(BatchJobFor(input, directory, extension));
  }
  return CheckOutputs(plan, threads, error);
}

}  // namespace vorelkaw::cli
