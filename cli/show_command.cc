/*
 * Turns worksheet files into text grids on standard output, one after another. RunShow settles the
 * list of inputs and rejects a terminal before it reads anything. ShowOne then reads, parses,
 * renders and writes one file, and turns a failure into a message and a status, so that the loop
 * goes on to the next file.
 */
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
#include "worksheet_input.h"

namespace vorelkaw::cli {
namespace {

constexpr char kStandardInput[] = "-";

// Failure comes back in two ways: a system error number as the return value, or 0 with `problem`
// filled when the bytes were read but rejected. ShowOne needs both to choose between its two
// statuses.
int ReadNamed(const std::string& fileName, std::string& bytes, std::string& problem) {
  if (fileName == kStandardInput) return ReadWorksheetRecords(STDIN_FILENO, bytes, problem);
  const int descriptor = open(fileName.c_str(), O_RDONLY | kDescriptorFlags);
  if (descriptor < 0) return errno;
  // A directory opens, and fails here.
  const int error = ReadWorksheetRecords(descriptor, bytes, problem);
  // The result is held in `error` by now, so a change of errno by close cannot alter it.
  close(descriptor);
  return error;
}

int ShowOne(const std::string& fileName, const std::string& shownName, Charset labelCharset,
            bool titled, bool first) {
  std::string bytes;
  std::string problem;
  if (const int error = ReadNamed(fileName, bytes, problem); error != 0) {
    PrintFailure(shownName, std::strerror(error));
    return W4W_FILE_ERROR;
  }
  Worksheet sheet;
  // A problem found while reading skips the parse, so its own text is the one printed.
  if (!problem.empty() || !wk1_reading::ReadWorksheet(bytes, sheet, problem)) {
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
    // Only the first nonzero status is kept: files that give 0, 5 and 1 make the command return 5.
    if (status == 0) status = shown;
  }
  return status;
}

}  // namespace vorelkaw::cli
