// What a conversion could not carry over in full although it succeeded (a header cut at its
// format's limit, ...): lines of text its host is told of with the result. Fixed room, no
// allocation, so noting a warning can never fail a conversion.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorelkaw {

class Warnings {
 public:
  static constexpr size_t kCapacity = 1024;

  // Adds `line` (without its line end). A line that no longer fits is cut; once the room is
  // used up, later lines are dropped.
  void Add(std::string_view line) {
    for (const char c : line) {
      if (length_ + 2 > kCapacity) break;  // room for the line end and the NUL
      text_[length_++] = c;
    }
    if (length_ + 1 < kCapacity && !line.empty()) text_[length_++] = '\n';
    text_[length_] = '\0';
  }

  // Every line so far, each ended by '\n'; "" when there is none. NUL-terminated.
  const char* text() const { return text_.data(); }
  bool empty() const { return length_ == 0; }

 private:
  std::array<char, kCapacity> text_{};
  size_t length_ = 0;
};

}  // namespace vorelkaw
