#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "system.h"

namespace vorelkaw::cli {

void OpenMissingStandardDescriptors() {}

void UseBinaryStandardStreams() {
  (void)_setmode(_fileno(stdin), _O_BINARY);
  (void)_setmode(_fileno(stdout), _O_BINARY);
}

void IgnoreBrokenPipes() {}

// The C run-time's setting reaches the process environment too, where the library looks.
int MakePrivateDirectory(std::string& path) {
  // Creating a directory fails on a name that is taken, so a fresh random name is ours alone.
  // It takes the access control of the user's temporary directory, which is the user's own.
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
  if (error) return error.default_error_condition().value();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "vorelkaw-%06x", static_cast<unsigned>(random() & 0xffffff));
    if (std::filesystem::create_directory(parent / name, error)) {
      path = (parent / name).string();
      return 0;
    }
    if (error) return error.default_error_condition().value();
  }
  return EEXIST;
}

int WaitForInput() { return 0; }

// Windows has no search permission on directories; the right to add names is the one to check.
int WaitForOutput() { return 0; }

bool InSystemFileTree(const std::string& /*path*/) { return false; }

bool DenoteOneFile(const std::string& first, const std::string& second) {
  std::error_code unknown;
  return std::filesystem::equivalent(first, second, unknown);
}

int DirectoryAccessError(const std::string& directory) {
  return _access(directory.c_str(), 2) == 0 ? 0 : errno;
}

}  // namespace vorelkaw::cli
