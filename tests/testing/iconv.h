// The system's iconv, for tests: the reference the character-set tables are checked against, and
// a way to write a test document in a given character set.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>

namespace vorelkaw::testing {

class Iconv {
 public:
  // Converts from the set named `from` to the set named `to` (iconv's names: "CP1252", "UTF-8").
  Iconv(const char* to, const char* from);
  ~Iconv();
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // False when iconv does not know one of the sets.
  bool ok() const;

  // The whole of `input` converted, or nullopt when iconv refuses any of it.
  std::optional<std::string> Convert(const std::string& input);

 private:
  iconv_t handle_;
};

// `utf8` in the set iconv calls `charset`; fails the current test when it cannot be converted.
std::string Recode(const std::string& utf8, const char* charset);

}  // namespace vorelkaw::testing
