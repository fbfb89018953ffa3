/*
 * Swaps the environment variable that names the temporary directory. The constructor saves the old
 * value through Get before Set replaces it; the destructor passes the saved value to Set, where
 * nullopt removes the variable.
 */
#include "testing/temporary_directory.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorelkaw::testing {
namespace {

#ifdef _WIN32
constexpr char kVariable[] = "TMP";

std::optional<std::string> Get() {
  char value[4096];
  const DWORD length = GetEnvironmentVariableA(kVariable, value, sizeof value);
  // On success the length leaves out the NUL; a buffer that is too small yields the needed size
  // instead, so such a result must not be used as a length.
  if (length == 0 || length >= sizeof value) return std::nullopt;
  return std::string(value, length);
}

void Set(const std::optional<std::string>& value) {
  (void)SetEnvironmentVariableA(kVariable, value.has_value() ? value->c_str() : nullptr);
}
#else
constexpr char kVariable[] = "TMPDIR";

std::optional<std::string> Get() {
  const char* value = std::getenv(kVariable);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Set(const std::optional<std::string>& value) {
  if (value.has_value())
    setenv(kVariable, value->c_str(), 1);
  else
    unsetenv(kVariable);
}
#endif

}  // namespace

ScopedTemporaryDirectory::ScopedTemporaryDirectory(const std::string& path) : previous_(Get()) {
  Set(path);
}

ScopedTemporaryDirectory::~ScopedTemporaryDirectory() { Set(previous_); }

}  // namespace vorelkaw::testing
