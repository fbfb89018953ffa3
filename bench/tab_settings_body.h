// The NTB body the tab-settings benchmarks read: a stop every 8 positions, as documents commonly
// set their tabs, and every kind number `kind`.
#pragma once

#include <string>

#include "reader/tab_settings.h"

namespace vorelkaw {

inline std::string TabSettingsBody(const char* kind) {
  std::string body = "\x1dNTB";
  for (int k = 0; k < kTabMapBytes; ++k) body += (k == 0 ? "" : "\x1f") + std::string("80");
  for (int k = 0; k < kTabKindNumbers; ++k) body += "\x1f" + std::string(kind);
  return body + "\x1e";
}

}  // namespace vorelkaw
