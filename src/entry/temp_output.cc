#include "entry/temp_output.h"

#include <cstring>

namespace vorelkaw {
namespace {

constexpr int kUniqueDigits = 6;

bool IsDirectorySeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

char* MakeUniqueName(Platform& platform, char* path) {
  const size_t length = std::strlen(path);
  size_t run = 0;
  while (run < length && path[length - 1 - run] == 'X') ++run;
  if (run != kUniqueDigits) return nullptr;
  char* digits = path + length - kUniqueDigits;
  unsigned number = platform.ProcessNumber();
  for (int place = kUniqueDigits - 1; place >= 0; --place) {
    digits[place] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  // Creating the file is the test: a name that exists, or that the system will not let us
  // create, is taken, and no other conversion can take a name between the choice and its use.
  if (platform.CreateExclusive(path) == 0) return path;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    digits[0] = letter;
    if (platform.CreateExclusive(path) == 0) return path;
  }
  return nullptr;
}

StatusCode MakeTempName(Platform& platform, char* tempName, const char* outputName) {
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  size_t directoryLength = std::strlen(outputName);
  while (directoryLength > 0 && !IsDirectorySeparator(outputName[directoryLength - 1])) {
    --directoryLength;
  }
  if (directoryLength > kMaxDirectoryPart) return ST_CANT_CREATE_OUTPUT;
  std::memcpy(tempName, outputName, directoryLength);
  std::memcpy(tempName + directoryLength, kTempTemplate, sizeof kTempTemplate);
  return MakeUniqueName(platform, tempName) != nullptr ? ST_OK : ST_CANT_CREATE_OUTPUT;
}

int RemoveFile(Platform& platform, const char* name) {
  return platform.Remove(name) == 0 ? 0 : -1;
}

int RenameFile(Platform& platform, FileLayer& files, const char* from, const char* to) {
  if (platform.Rename(from, to) == 0) return 0;
  files.SetLastError(BE_RENAME);
  return -1;
}

}  // namespace vorelkaw
