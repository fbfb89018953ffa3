// Points the platform's temporary directory (TMPDIR on POSIX, TMP on Windows) at a directory of
// the test's for as long as the object lives, so a test can see every file the library makes
// there; the old setting comes back afterwards.
#pragma once

#include <optional>
#include <string>

namespace vorelkaw::testing {

class ScopedTemporaryDirectory {
 public:
  explicit ScopedTemporaryDirectory(const std::string& path);
  ~ScopedTemporaryDirectory();
  ScopedTemporaryDirectory(const ScopedTemporaryDirectory&) = delete;
  ScopedTemporaryDirectory& operator=(const ScopedTemporaryDirectory&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace vorelkaw::testing
