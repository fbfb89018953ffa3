/*
 * Writes and reads one environment variable, through the Win32 process environment on Windows and
 * the C library elsewhere.
 */
#include "testing/keep_input.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace vorelkaw::testing {

void SetInputKeeping(const char* value) {
#ifdef _WIN32
  // Null deletes the variable here; setenv has no such case, hence the separate unsetenv below.
  SetEnvironmentVariableA("W4WSAV", value);
#else
  if (value != nullptr) {
    setenv("W4WSAV", value, 1);
  } else {
    unsetenv("W4WSAV");
  }
#endif
}

std::optional<std::string> InputKeeping() {
#ifdef _WIN32
  char value[256];
  const DWORD length = GetEnvironmentVariableA("W4WSAV", value, sizeof value);
  // An empty value has length 0 too, so the error code is consulted.
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return std::string(value, length < sizeof value ? length : 0);
#else
  if (const char* value = std::getenv("W4WSAV")) return value;
  return std::nullopt;
#endif
}

}  // namespace vorelkaw::testing
