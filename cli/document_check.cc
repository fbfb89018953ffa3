#include "document_check.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>

namespace vorelkaw::cli {
namespace {

constexpr char kEscape = 0x1B;
constexpr char kGroupSeparator = 0x1D;
constexpr size_t kOpeningLength = 5;  // ESC, GS, three code characters
constexpr size_t kChunkSize = 64 * 1024;

bool IsCodeCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool OpensEscape(const char* at) {
  return at[0] == kEscape && at[1] == kGroupSeparator && IsCodeCharacter(at[2]) &&
         IsCodeCharacter(at[3]) && IsCodeCharacter(at[4]);
}

}  // namespace

bool HoldsEscapeSequence(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (file == nullptr) return false;
  // The last bytes of a chunk are kept in front of the next, so an opening split between the
  // two is seen.
  std::array<char, kOpeningLength - 1 + kChunkSize> buffer{};
  size_t kept = 0;
  while (true) {
    const size_t read = std::fread(buffer.data() + kept, 1, kChunkSize, file.get());
    const size_t filled = kept + read;
    for (size_t at = 0; at + kOpeningLength <= filled; ++at) {
      if (OpensEscape(buffer.data() + at)) return true;
    }
    if (read == 0) return false;
    kept = std::min(filled, kOpeningLength - 1);
    std::copy(buffer.begin() + static_cast<ptrdiff_t>(filled - kept),
              buffer.begin() + static_cast<ptrdiff_t>(filled), buffer.begin());
  }
}

}  // namespace vorelkaw::cli
