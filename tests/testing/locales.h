// Process locales for tests that show a conversion does not depend on them.
#pragma once

#include <string>
#include <vector>

namespace vorelkaw::testing {

// Whether the tests run in CI (CI=true), where everything the tests use is installed.
bool RunningInCi();

// Sets the process locale back to what it was when the guard was made.
class LocaleGuard {
 public:
  LocaleGuard();
  ~LocaleGuard();
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  std::string saved_;
};

// The installed locales among de_DE.UTF-8 and fr_FR.UTF-8 (scripts/install-deps.sh generates
// both) whose decimal point is a comma. Leaves the process locale as it found it.
std::vector<std::string> DecimalCommaLocales();

}  // namespace vorelkaw::testing

// Skips the current test when no decimal-comma locale is installed; in CI, fails it instead.
#define REQUIRE_DECIMAL_COMMA_LOCALES(locales)                                             \
  if ((locales).empty()) {                                                                 \
    if (::vorelkaw::testing::RunningInCi()) FAIL() << "no decimal-comma locale installed"; \
    GTEST_SKIP() << "no locale with a decimal comma is installed";                         \
  }
