// The physical floor of a conversion: what reading the document costs with nothing else done.
// A conversion reads its input twice and must find every escape sequence, so this reads the file
// twice in 64 KiB blocks and finds every ESC and RS byte with memchr. The counts are printed, so
// the search cannot be optimised away.
//
//   vorelkaw_floor FILE
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vorelkaw {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr int kPasses = 2;

uint64_t CountByte(const char* block, size_t length, char wanted) {
  uint64_t count = 0;
  const char* end = block + length;
  for (const char* at = block; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, wanted, static_cast<size_t>(end - at)));
    if (at == nullptr) break;
    ++count;
  }
  return count;
}

int MeasureFloor(const char* name) {
  std::array<char, kBlockSize> block;
  uint64_t escapes = 0;
  uint64_t separators = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    const int file = open(name, O_RDONLY);
    if (file < 0) {
      std::fprintf(stderr, "vorelkaw_floor: %s: %s\n", name, std::strerror(errno));
      return 1;
    }
    ssize_t got;
    while ((got = read(file, block.data(), block.size())) > 0) {
      escapes += CountByte(block.data(), static_cast<size_t>(got), '\x1b');
      separators += CountByte(block.data(), static_cast<size_t>(got), '\x1e');
    }
    close(file);
    if (got < 0) {
      std::fprintf(stderr, "vorelkaw_floor: %s: %s\n", name, std::strerror(errno));
      return 1;
    }
  }
  std::printf("%llu ESC, %llu RS\n", static_cast<unsigned long long>(escapes),
              static_cast<unsigned long long>(separators));
  return 0;
}

}  // namespace
}  // namespace vorelkaw

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorelkaw_floor FILE\n");
    return 2;
  }
  return vorelkaw::MeasureFloor(argv[1]);
}
