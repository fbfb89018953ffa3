// Which file becomes which: the inputs named on the command line, their outputs, and the
// directory all outputs go to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "output_format.h"

namespace vorelkaw::cli {

struct ConversionJob {
  std::string input;       // as the user named it, for messages
  std::string output;      // as the user will read it: the output directory joined to the name
  std::string inputPath;   // the document the library reads
  std::string outputName;  // the output's name inside the output directory
  std::string outputPath;  // the output the library writes: the directory joined to the name
};

struct ConversionPlan {
  // Where the outputs go, empty for the current one.
  std::string outputDirectory;
  bool directoryGiven = false;  // named with -o, and so created when missing
  // The tool named the outputs, inside a directory: each success is reported on its own line.
  bool outputsNamed = false;
  // The single job reads standard input, or writes standard output; its file is then "-".
  bool fromStandardInput = false;
  bool toStandardOutput = false;
  OutputFormat format = OutputFormat::kWk1;  // of every output
  std::vector<ConversionJob> jobs;
};

// "-" for standard input or output, in the place of a file name.
inline constexpr char kStandardStream[] = "-";

// Plans `convert FILE... [-o DIR]` in the output format `format` (--format), when it is given.
// An OUTPUT file name chooses the format by its extension (.wk1, .xlsx, .csv, in any case) unless
// `format` is given; every other output is in `format`, or WK1, and named with its extension.
// With `outputDirectory` every file is an input, and each output is named after its input. Without
// it `files` must be INPUT OUTPUT,
// INPUT and an existing directory, or INPUT alone, whose output then lies beside it; INPUT may be
// "-" when OUTPUT is a file name or "-", and OUTPUT "-" for any INPUT. Returns false with a usage
// message in `error` for any other number of files, for standard input without an output name or
// in a batch, for an OUTPUT name of no known extension without `format`, for two inputs that
// would share an output, and for an output that is its own input. Up to `threads` threads share
// the questions to the file system whether an output is its input.
bool PlanConversions(const std::vector<std::string>& files, const std::string& outputDirectory,
                     std::optional<OutputFormat> format, size_t threads, ConversionPlan& plan,
                     std::string& error);

}  // namespace vorelkaw::cli
