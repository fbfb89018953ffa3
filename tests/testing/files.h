// File helpers for tests: a fresh temporary directory per test, reading and writing whole
// files, and byte comparisons that print hex from the first difference.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorelkaw::testing {

// A directory that exists for the life of the object and is removed with its contents after.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Names of the files in the directory, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);
bool FileExists(const std::string& path);
// Creates a symbolic link `name` to a target that does not exist; false when the system makes
// none (Windows without the privilege, Wine).
bool PlantDanglingLink(const std::string& name);

// "00 00 02 00 06 04" -> bytes. Whitespace, and anything after "//" on a line, is ignored.
std::string HexBytes(const std::string& hex);
// Lower-case hex of `bytes`, separated by blanks.
std::string ToHex(const std::string& bytes);

// Equal bytes, or a message with both sides in hex from the first difference.
::testing::AssertionResult BytesEqual(const std::string& actual, const std::string& expected);

}  // namespace vorelkaw::testing

#define EXPECT_BYTES(actual, hex) \
  EXPECT_TRUE(::vorelkaw::testing::BytesEqual((actual), ::vorelkaw::testing::HexBytes(hex)))
