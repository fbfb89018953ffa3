// One conversion through the exported entry point and nothing else: the library's own cost, with
// none of the command-line tool's work around it.
//
//   vorelkaw_convert_document IN OUT
//
// The input is kept (W4WSAV), so the same document can be converted run after run.
#include <cstdio>
#include <cstdlib>

#include "vorelkaw/vorelkaw.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorelkaw_convert_document IN OUT\n");
    return 2;
  }
  setenv("W4WSAV", "1", 1);
  const int16_t returnCode = W4WT(argv[1], argv[2], "1", 0, nullptr);
  if (returnCode != W4W_OK) {
    std::fprintf(stderr, "vorelkaw_convert_document: %s: %s\n", argv[1], W4WLastMessage());
  }
  return returnCode;
}
