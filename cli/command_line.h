// The command line of the tool: which command runs with which options, and every way a command
// line can fail to make sense, told in the tool's own words.
#pragma once

#include <string>
#include <vector>

#include "charset/charset.h"
#include "convert_command.h"

namespace vorelkaw::cli {

enum class Command { kConvert, kShow };

struct CommandLine {
  Command command = Command::kConvert;
  ConvertOptions convert;
  std::vector<std::string> showFiles;     // none: standard input
  Charset showCharset = Charset::kCp437;  // what show reads label bytes as
};

// The usage lines that a bare `vorelkaw` prints.
extern const char kShortUsage[];

// Parses `argc` and `argv` into `commandLine`. Returns -1 when the command is to run; otherwise
// the exit status of a command line that was answered here: 0 after --help or --version (printed
// on standard output), kUsageError after one line on standard error (ReportUsageError) for an
// unknown command or option, a missing or bad value, or no command at all (the short usage).
int ParseCommandLine(int argc, char** argv, CommandLine& commandLine);

}  // namespace vorelkaw::cli
