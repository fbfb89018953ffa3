#include "show_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "grid_renderer.h"
#include "vorelkaw/vorelkaw.h"
#include "wk1_reading/worksheet_reader.h"

namespace vorelkaw::cli {

int RunShow(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(file), {});
  if (!file.is_open() || file.bad()) {
    std::fprintf(stderr, "vorelkaw: %s: Can't read file (%s)\n", fileName.c_str(),
                 std::strerror(errno));
    return W4W_FILE_ERROR;
  }
  Worksheet sheet;
  std::string error;
  if (!wk1_reading::ReadWorksheet(bytes, sheet, error)) {
    std::fprintf(stderr, "vorelkaw: %s: %s\n", fileName.c_str(), error.c_str());
    return W4W_BAD_INPUT;
  }
  std::fputs(RenderWorksheet(sheet).c_str(), stdout);
  return 0;
}

}  // namespace vorelkaw::cli
