// One conversion through the exported entry point and nothing else: the library's own cost, with
// none of the command-line tool's work around it.
//
//   vorelkaw_convert_document [--report] IN OUT
//
// The input is kept (W4WSAV), so the same document can be converted run after run. With
// --report, every percentage the progress procedure receives and then the return code and
// message go to the standard output, so two builds can be compared report for report.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vorelkaw/vorelkaw.h"

namespace {

int16_t PrintPercent(int16_t percent) {
  std::printf("%d\n", percent);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool report = argc == 4 && std::strcmp(argv[1], "--report") == 0;
  if (argc != 3 && !report) {
    std::fprintf(stderr, "usage: vorelkaw_convert_document [--report] IN OUT\n");
    return 2;
  }
  const char* input = argv[argc - 2];
  setenv("W4WSAV", "1", 1);
  const int16_t returnCode = W4WT(input, argv[argc - 1], "1", 0, report ? PrintPercent : nullptr);
  if (report) std::printf("return code %d: %s\n", returnCode, W4WLastMessage());
  if (returnCode != W4W_OK && !report) {
    std::fprintf(stderr, "vorelkaw_convert_document: %s: %s\n", input, W4WLastMessage());
  }
  return report ? 0 : returnCode;
}
