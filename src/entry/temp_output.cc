#include "entry/temp_output.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

namespace vorelkaw {
namespace {

constexpr int kUniqueDigits = 6;
constexpr int kLetters = 26;
// The further candidates: two letters, then four digits.
constexpr int kLetterPairs = kLetters * kLetters;
constexpr int kFurtherDigitValues = 10000;
constexpr int kFurtherCandidates = kLetterPairs * kFurtherDigitValues;
// Bounds the search in a directory crowded with names of ours.
constexpr int kFurtherAttempts = 100000;

void WriteDigits(char* digits, int count, unsigned number) {
  for (int place = count - 1; place >= 0; --place) {
    digits[place] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

// Further candidate `index`: the letter pair varies fastest, then the four digits, which start
// at the process number so that two processes begin their searches apart.
void WriteFurtherCandidate(char* digits, int index, unsigned processNumber) {
  const int pair = index % kLetterPairs;
  digits[0] = static_cast<char>('a' + pair / kLetters);
  digits[1] = static_cast<char>('a' + pair % kLetters);
  WriteDigits(digits + 2, kUniqueDigits - 2,
              (processNumber + static_cast<unsigned>(index / kLetterPairs)) % kFurtherDigitValues);
}

}  // namespace

size_t DirectoryPartLength(Platform& platform, const char* path) {
  const char* separators = platform.DirectorySeparators();
  size_t length = std::strlen(path);
  while (length > 0 && std::strchr(separators, path[length - 1]) == nullptr) --length;
  return length;
}

size_t TempNameSize(Platform& platform, const char* outputName) {
  return DirectoryPartLength(platform, outputName) + sizeof kTempTemplate;
}

int MakeUniqueName(Platform& platform, char* path) {
  const size_t length = std::strlen(path);
  size_t run = 0;
  while (run < length && path[length - 1 - run] == 'X') ++run;
  if (run != kUniqueDigits) return -1;
  char* digits = path + length - kUniqueDigits;
  const unsigned processNumber = platform.ProcessNumber();
  WriteDigits(digits, kUniqueDigits, processNumber);
  // Creating the file is the test: a name that exists, or that the system will not let us
  // create, is taken, and no other conversion can take a name between the choice and its use.
  int handle = platform.CreateExclusive(path);
  for (char letter = 'a'; handle < 0 && letter <= 'z'; ++letter) {
    digits[0] = letter;
    handle = platform.CreateExclusive(path);
  }
  if (handle >= 0) return handle;
  // All 27 are taken: many conversions write into this directory at once. Each thread starts
  // its search at a point of its own, so that a crowd of them does not try the same names in
  // the same order, and goes on only while names fail for being taken.
  const auto start = static_cast<int>(std::hash<std::thread::id>{}(std::this_thread::get_id()) %
                                      kFurtherCandidates);
  for (int attempt = 0; attempt < kFurtherAttempts; ++attempt) {
    if (platform.ErrorIndicator() != EEXIST) return -1;
    WriteFurtherCandidate(digits, (start + attempt) % kFurtherCandidates, processNumber);
    handle = platform.CreateExclusive(path);
    if (handle >= 0) return handle;
  }
  return -1;
}

StatusCode MakeTempName(Platform& platform, char* tempName, const char* outputName, int& reserved) {
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  const size_t directoryLength = DirectoryPartLength(platform, outputName);
  std::memcpy(tempName, outputName, directoryLength);
  std::memcpy(tempName + directoryLength, kTempTemplate, sizeof kTempTemplate);
  reserved = MakeUniqueName(platform, tempName);
  return reserved >= 0 ? ST_OK : ST_CANT_CREATE_OUTPUT;
}

int RemoveFile(Platform& platform, const char* name) { return platform.Remove(name) == 0 ? 0 : -1; }

int RenameFile(Platform& platform, FileLayer& files, const char* from, const char* to) {
  if (platform.Rename(from, to) == 0) return 0;
  files.SetLastError(BE_RENAME);
  files.SetSystemError(platform.ErrorIndicator());
  return -1;
}

}  // namespace vorelkaw
