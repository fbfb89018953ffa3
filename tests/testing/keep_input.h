// W4WSAV for tests: conversions remove their input unless it is set.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vorelkaw::testing {

// Sets W4WSAV (`keep`) or clears it for the life of the object, then restores what was there.
// Requires: no conversion runs on another thread while it changes the environment.
class KeepInputSetting {
 public:
  explicit KeepInputSetting(bool keep) {
    if (const char* value = std::getenv("W4WSAV")) saved_ = value;
    if (keep) {
      setenv("W4WSAV", "1", 1);
    } else {
      unsetenv("W4WSAV");
    }
  }
  ~KeepInputSetting() {
    if (saved_) {
      setenv("W4WSAV", saved_->c_str(), 1);
    } else {
      unsetenv("W4WSAV");
    }
  }
  KeepInputSetting(const KeepInputSetting&) = delete;
  KeepInputSetting& operator=(const KeepInputSetting&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace vorelkaw::testing
