/*
 * Gives tests a private directory to work in, whole-file input and output, and conversion between
 * bytes and readable hex. TempDir creates its directory on construction and deletes the tree on
 * destruction, so files needed later must be read before it goes out of scope. BytesEqual() relies
 * on ToHex() to show where two byte strings part.
 */
#include "testing/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vorelkaw::testing {

TempDir::TempDir() {
  // Creating a directory fails on a name that is taken, so a fresh random name is ours alone;
  // this works where mkdtemp is missing (Windows) as well.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    // The mask keeps 24 bits, which is what six hex digits hold.
    std::snprintf(name, sizeof name, "vorelkaw-test-%06x",
                  static_cast<unsigned>(random() & 0xffffff));
    std::error_code error;
    // A name already taken makes this return false, and the loop draws another; after 100 failures
    // of whatever kind the constructor throws.
    if (std::filesystem::create_directory(base / name, error)) {
      path_ = (base / name).string();
      return;
    }
  }
  throw std::runtime_error("no temporary directory can be created in " + base.string());
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as an empty string; use FileExists() to tell it from an empty
// file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

bool PlantDanglingLink(const std::string& name) {
#ifdef _WIN32
  // The C++ library has no symbolic links on Windows; the system call makes one, for a user
  // allowed to. Wine answers success and makes none, so the link is looked for.
  (void)CreateSymbolicLinkA(name.c_str(), "C:\\nonexistent\\target",
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // These are the attributes of the link itself, not of its target, so a dangling link is still
  // found.
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
  return symlink("/nonexistent/target", name.c_str()) == 0;
#endif
}

std::string HexBytes(const std::string& hex) {
  std::string bytes;
  std::istringstream lines(hex);
  std::string line;
  while (std::getline(lines, line)) {
    // Without "//" find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find("//"));
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // A word may hold several bytes: "0002 06" gives 00, 02, 06. An odd number of digits throws,
      // as a lone digit has no partner.
      for (size_t i = 0; i < word.size(); i += 2) {
        if (i + 1 >= word.size()) throw std::invalid_argument("odd hex digit count: " + word);
        bytes.push_back(static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16)));
      }
    }
  }
  return bytes;
}

std::string ToHex(const std::string& bytes) {
  std::string out;
  char digits[4];
  // Unsigned, so that byte 0xff prints as "ff" and not as a sign-extended int that would overflow
  // the three characters digits has room for.
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", byte);
    out += digits;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

::testing::AssertionResult BytesEqual(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t first = 0;
  // Stops at the end of the shorter string at the latest: for "ab" and "abc" first is 2. It thus
  // never exceeds either size, which substr below requires.
  while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) {
    ++first;
  }
  constexpr size_t kShown = 48;
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte "
         << first << "\n  actual:   " << ToHex(actual.substr(first, kShown))
         << "\n  expected: " << ToHex(expected.substr(first, kShown));
}

}  // namespace vorelkaw::testing
