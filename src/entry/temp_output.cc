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
// The names tried whatever made the one before fail: the process number's and its 26 lettered
// variants. A thread's own names are tried as many times, so that both refuse alike.
constexpr int kFirstNames = 1 + kLetters;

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

// The six positions to replace: those of a path that ends in exactly six 'X', else null.
char* TemplateDigits(char* path) {
  const size_t length = std::strlen(path);
  size_t run = 0;
  while (run < length && path[length - 1 - run] == 'X') ++run;
  return run == kUniqueDigits ? path + length - kUniqueDigits : nullptr;
}

// Creates the first further candidate it can, from a point of the calling thread's own on, so
// that a crowd of threads does not try the same names in the same order. The first
// `anyFailureAttempts` are tried whatever made the one before fail; after them the search goes
// on only while names fail for being taken.
int CreateFurtherCandidate(Platform& platform, char* path, char* digits, unsigned processNumber,
                           int anyFailureAttempts) {
  const auto start = static_cast<int>(std::hash<std::thread::id>{}(std::this_thread::get_id()) %
                                      kFurtherCandidates);
  for (int attempt = 0; attempt < kFurtherAttempts; ++attempt) {
    if (attempt >= anyFailureAttempts && platform.ErrorIndicator() != EEXIST) return -1;
    WriteFurtherCandidate(digits, (start + attempt) % kFurtherCandidates, processNumber);
    const int handle = platform.CreateExclusive(path);
    if (handle >= 0) return handle;
  }
  return -1;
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
  char* digits = TemplateDigits(path);
  if (digits == nullptr) return -1;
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
  // All 27 are taken: many conversions write into this directory at once.
  return CreateFurtherCandidate(platform, path, digits, processNumber, 0);
}

int MakeThreadsOwnName(Platform& platform, char* path) {
  char* digits = TemplateDigits(path);
  if (digits == nullptr) return -1;
  return CreateFurtherCandidate(platform, path, digits, platform.ProcessNumber(), kFirstNames);
}

StatusCode MakeTempName(Platform& platform, char* tempName, const char* outputName,
                        TempNaming naming, int& reserved) {
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  const size_t directoryLength = DirectoryPartLength(platform, outputName);
  std::memcpy(tempName, outputName, directoryLength);
  std::memcpy(tempName + directoryLength, kTempTemplate, sizeof kTempTemplate);
  reserved = naming == TempNaming::kThreadsOwn ? MakeThreadsOwnName(platform, tempName)
                                               : MakeUniqueName(platform, tempName);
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
