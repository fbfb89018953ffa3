// The tool's lines on standard error, all in one form: the program, what the line is about, the
// message, and the system's reason when there is one.
#pragma once

#include <string>

namespace vorelkaw::cli {

// "vorelkaw: SUBJECT: MESSAGE", followed by " (REASON)" when `reason` is not empty.
std::string FailureLine(const std::string& subject, const std::string& message,
                        const std::string& reason = "");

// Prints FailureLine on standard error.
void PrintFailure(const std::string& subject, const std::string& message,
                  const std::string& reason = "");

// Prints "vorelkaw: MESSAGE" and "Try 'vorelkaw --help'." on standard error and returns
// kUsageError, for a command line the tool cannot make sense of.
int ReportUsageError(const std::string& message);

// How the tool names the streams in its lines, as head and tail do.
inline constexpr char kStandardInputName[] = "standard input";
inline constexpr char kStandardOutputName[] = "standard output";

}  // namespace vorelkaw::cli
