/*
 * Builds a failure line in one function and prints it in another, so the same text can be had
 * without printing it; usage errors have a two-line form of their own.
 */
#include "messages.h"

#include <cstdio>

#include "exit_codes.h"
#include "printable_name.h"

namespace vorelkaw::cli {

std::string FailureLine(const std::string& subject, const std::string& message,
                        const std::string& reason) {
  std::string line = "vorelkaw: ";
  // Only the subject is escaped here; `message` and `reason` are appended as they come.
  line += PrintableName(subject);
  line += ": ";
  line += message;
  if (!reason.empty()) {
    line += " (";
    line += reason;
    line += ')';
  }
  return line;
}

void PrintFailure(const std::string& subject, const std::string& message,
                  const std::string& reason) {
  std::fprintf(stderr, "%s\n", FailureLine(subject, message, reason).c_str());
}

int ReportUsageError(const std::string& message) {
  std::fprintf(stderr, "vorelkaw: %s\nTry 'vorelkaw --help'.\n", PrintableName(message).c_str());
  return kUsageError;
}

}  // namespace vorelkaw::cli
