#include "testing/iconv.h"

#include <gtest/gtest.h>

namespace vorelkaw::testing {
namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// Every character takes at most four bytes in the sets the tests use, plus room for a shift.
constexpr size_t kBytesPerCharacter = 4;
constexpr size_t kSlack = 16;

}  // namespace

Iconv::Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}

Iconv::~Iconv() {
  if (ok()) iconv_close(handle_);
}

bool Iconv::ok() const { return handle_ != kNoHandle; }

std::optional<std::string> Iconv::Convert(const std::string& input) {
  std::string output(input.size() * kBytesPerCharacter + kSlack, '\0');
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh start after an earlier refusal
  if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
    return std::nullopt;
  }
  output.resize(output.size() - outLeft);
  return output;
}

std::string Recode(const std::string& utf8, const char* charset) {
  Iconv converter(charset, "UTF-8");
  EXPECT_TRUE(converter.ok()) << charset;
  if (!converter.ok()) return "";
  const std::optional<std::string> converted = converter.Convert(utf8);
  EXPECT_TRUE(converted.has_value()) << utf8 << " in " << charset;
  return converted.value_or("");
}

}  // namespace vorelkaw::testing
