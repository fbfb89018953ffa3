#include "show_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "grid_renderer.h"
#include "messages.h"
#include "printable_name.h"
#include "standard_output.h"
#include "system.h"
#include "vorelkaw/vorelkaw.h"
#include "wk1_reading/worksheet_reader.h"

namespace vorelkaw::cli {
namespace {

constexpr char kStandardInput[] = "-";

// Reads everything `descriptor` holds into `bytes`. Returns 0, or the system's error number.
int ReadAll(int descriptor, std::string& bytes) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count == 0) return 0;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    bytes.append(buffer, static_cast<size_t>(count));
  }
}

int ReadNamed(const std::string& fileName, std::string& bytes) {
  if (fileName == kStandardInput) return ReadAll(STDIN_FILENO, bytes);
  const int descriptor = open(fileName.c_str(), O_RDONLY | kDescriptorFlags);
  if (descriptor < 0) return errno;
  const int error = ReadAll(descriptor, bytes);  // a directory opens, and fails here
  close(descriptor);
  return error;
}

int ShowOne(const std::string& fileName, const std::string& shownName, Charset labelCharset,
            bool titled, bool first) {
  std::string bytes;
  if (const int error = ReadNamed(fileName, bytes); error != 0) {
    PrintFailure(shownName, std::strerror(error));
    return W4W_FILE_ERROR;
  }
  Worksheet sheet;
  std::string problem;
  if (!wk1_reading::ReadWorksheet(bytes, sheet, problem)) {
    PrintFailure(shownName, problem);
    return W4W_BAD_INPUT;
  }
  std::string text;
  if (titled) {
    if (!first) text += '\n';
    text += "==> " + PrintableName(shownName) + " <==\n";
  }
  text += RenderWorksheet(sheet, labelCharset);
  (void)WriteStandardOutput(text);  // a failure is reported once, as the tool ends
  return 0;
}

}  // namespace

int RunShow(const std::vector<std::string>& fileNames, Charset labelCharset) {
  const std::vector<std::string> files =
      fileNames.empty() ? std::vector<std::string>{kStandardInput} : fileNames;
  // A worksheet is binary: from a terminal, the user has forgotten to name the file.
  for (const std::string& file : files) {
    if (file == kStandardInput && isatty(STDIN_FILENO) == 1) {
      return ReportUsageError("show: a worksheet is not read from a terminal");
    }
  }
  int status = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string shownName = files[i] == kStandardInput ? kStandardInputName : files[i];
    const int shown = ShowOne(files[i], shownName, labelCharset, files.size() > 1, i == 0);
    if (status == 0) status = shown;
  }
  return status;
}

}  // namespace vorelkaw::cli
