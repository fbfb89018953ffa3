// W4WSAV for tests: conversions remove their input unless it is set.
#pragma once

#include <optional>
#include <string>

namespace vorelkaw::testing {

// Sets W4WSAV to `value` (the empty string too), or removes it for null, as a host does: on
// Windows in the process environment, where the library looks.
void SetInputKeeping(const char* value);

// The value of W4WSAV, where SetInputKeeping puts it.
std::optional<std::string> InputKeeping();

// Sets W4WSAV (`keep`) or clears it for the life of the object, then restores what was there.
// Requires: no conversion runs on another thread while it changes the environment.
class KeepInputSetting {
 public:
  explicit KeepInputSetting(bool keep) : saved_(InputKeeping()) {
    SetInputKeeping(keep ? "1" : nullptr);
  }
  ~KeepInputSetting() { SetInputKeeping(saved_ ? saved_->c_str() : nullptr); }
  KeepInputSetting(const KeepInputSetting&) = delete;
  KeepInputSetting& operator=(const KeepInputSetting&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace vorelkaw::testing
