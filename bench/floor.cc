// The physical floor of a conversion: what reading the document costs with nothing else done.
// A conversion reads its input twice and must find every escape sequence, so this reads the file
// twice in 64 KiB blocks and finds every ESC and RS byte with memchr. The counts are printed, so
// the search cannot be optimised away.
//
// With --write, it then also does what the output of a conversion costs at the least: writes
// BYTES bytes to OUTPUT in 64 KiB blocks and syncs them to the device, as the conversion syncs its
// worksheet before it puts it in place.
//
//   vorelkaw_floor FILE
//   vorelkaw_floor --write BYTES OUTPUT FILE
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

int WriteAndSync(const char* name, uint64_t bytes) {
  const int file = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) {
    std::fprintf(stderr, "vorelkaw_floor: %s: %s\n", name, std::strerror(errno));
    return 1;
  }
  std::array<char, kBlockSize> block{};
  bool failed = false;
  for (uint64_t left = bytes; left > 0 && !failed;) {
    const size_t step = left < block.size() ? static_cast<size_t>(left) : block.size();
    const ssize_t put = write(file, block.data(), step);
    failed = put <= 0;
    if (!failed) left -= static_cast<uint64_t>(put);
  }
  failed = failed || fsync(file) != 0;
  if (close(file) != 0) failed = true;
  if (failed) {
    std::fprintf(stderr, "vorelkaw_floor: %s: %s\n", name, std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vorelkaw

int main(int argc, char** argv) {
  if (argc == 2) return vorelkaw::MeasureFloor(argv[1]);
  if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(argv[2], &end, 10);
    if (end != argv[2] && *end == '\0') {
      const int status = vorelkaw::MeasureFloor(argv[4]);
      return status != 0 ? status : vorelkaw::WriteAndSync(argv[3], bytes);
    }
  }
  std::fprintf(stderr, "usage: vorelkaw_floor [--write BYTES OUTPUT] FILE\n");
  return 2;
}
