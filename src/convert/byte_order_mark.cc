#include "convert/byte_order_mark.h"

#include <array>
#include <cstring>

namespace vorelkaw {
namespace {

constexpr std::array<char, 3> kUtf8Mark = {'\xEF', '\xBB', '\xBF'};

}  // namespace

StatusCode SkipByteOrderMark(ConversionState& state, BufferedFile input, int64_t& start) {
  start = 0;
  const bool readAsUtf8 =
      state.textCharset == Charset::kUtf8 || state.textCharset == Charset::kAuto;
  if (!readAsUtf8) return ST_OK;
  // Most often the first read holds the mark's place: the bytes are looked at where they lie,
  // and those of a document without a mark stay buffered for the first pass.
  char* buffered = nullptr;
  const int16_t filled = state.files.BufFill(input, buffered);
  if (filled < 0) return ST_READ_ERROR;
  if (filled >= static_cast<int16_t>(kUtf8Mark.size())) {
    if (std::memcmp(buffered, kUtf8Mark.data(), kUtf8Mark.size()) == 0) {
      state.files.BufDeliverPeeked(input, static_cast<int16_t>(kUtf8Mark.size()));
      start = static_cast<int64_t>(kUtf8Mark.size());
    }
    return ST_OK;
  }
  std::array<char, kUtf8Mark.size()> first{};
  const int16_t got = state.files.BufRead(input, first.data(), static_cast<int16_t>(first.size()));
  if (got < 0) return ST_READ_ERROR;
  if (got == static_cast<int16_t>(first.size()) && first == kUtf8Mark) {
    start = static_cast<int64_t>(kUtf8Mark.size());
    return ST_OK;
  }
  return state.files.BufSeek(input, 0, 0) == 0 ? ST_OK : ST_READ_ERROR;
}

}  // namespace vorelkaw
