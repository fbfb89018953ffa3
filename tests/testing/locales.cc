/*
 * Detects a CI run and probes which decimal-comma locales this machine has, putting the process
 * locale back afterwards.
 */
#include "testing/locales.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace vorelkaw::testing {

bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// A null locale only queries the current setting.
LocaleGuard::LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}

LocaleGuard::~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

std::vector<std::string> DecimalCommaLocales() {
  LocaleGuard guard;
  std::vector<std::string> found;
  // glibc's names, then the Windows C run-time's for the same locales.
  for (const char* name :
       {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
    // A locale that is not installed gives null and is skipped, so the list may come back empty.
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      found.push_back(name);
    }
  }
  return found;
}

}  // namespace vorelkaw::testing
