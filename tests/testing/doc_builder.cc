/*
 * Gathers a document in one byte string; appending calls return the builder, so they chain in
 * document order. The named helpers turn their arguments into parameter strings and go through
 * Code(), which joins them and leaves the framing to Escape(). WriteTo() saves what has been
 * gathered so far and leaves the builder unchanged.
 */
#include "testing/doc_builder.h"

#include <array>
#include <cstdio>

#include "testing/files.h"

namespace vorelkaw::testing {

DocBuilder& DocBuilder::Text(std::string_view text) {
  bytes_.append(text);
  return *this;
}

DocBuilder& DocBuilder::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

DocBuilder& DocBuilder::Code(std::string_view code, const std::vector<std::string>& params) {
  std::string body(code);
  for (size_t i = 0; i < params.size(); ++i) {
    // The first parameter follows the code directly: STM with "0" and "5" becomes STM0, US, 5.
    if (i > 0) body.push_back(kUs);
    body.append(params[i]);
  }
  return Escape(body);
}

DocBuilder& DocBuilder::Escape(std::string_view body) {
  bytes_.push_back(kEsc);
  bytes_.push_back(kGs);
  bytes_.append(body);
  bytes_.push_back(kRs);
  return *this;
}

DocBuilder& DocBuilder::Spf(int twentieths) {
  return Code("SPF", {"0", "0", "0", "0", std::to_string(twentieths)});
}

DocBuilder& DocBuilder::Cps(int points) { return Code("CPS", {std::to_string(points)}); }

DocBuilder& DocBuilder::Acs(std::string_view hex, int skip) {
  return Code("ACS", {std::string(hex), std::to_string(skip)});
}

DocBuilder& DocBuilder::Stm(int indent) { return Code("STM", {"0", std::to_string(indent)}); }

DocBuilder& DocBuilder::Hf1() { return Code("HF1", {"0", "0", "0", "0", "0", "0"}); }

DocBuilder& DocBuilder::Hf2() { return Code("HF2", {"0", "0", "0", "0", "0", "0"}); }

DocBuilder& DocBuilder::Hfx(int placement) { return Code("HFX", {"0", std::to_string(placement)}); }

DocBuilder& DocBuilder::TableStart(int columns) {
  return Cmt("table 1 1 3 " + std::to_string(columns));
}

std::vector<std::string> DocBuilder::NtbParameters(std::initializer_list<int> stops,
                                                   std::initializer_list<int> kinds) {
  std::array<unsigned, 32> map{};
  // One bit per character position, high bit first: stop 10 sets 0x80 >> 2 = 0x20 in byte 1,
  // written as "20".
  for (int stop : stops) map[static_cast<size_t>(stop / 8)] |= 0x80u >> (stop % 8);
  std::vector<std::string> params;
  for (unsigned byte : map) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    params.emplace_back(hex);
  }
  std::array<int, 40> digits{};
  size_t column = 0;
  for (int kind : kinds) digits[column++] = kind;
  for (size_t i = 0; i < 20; ++i) {
    // Two columns share one decimal parameter, without zero padding: kinds 1, 2, 3 give "12", "30"
    // and then eighteen "0"s, which with the 32 map bytes makes 52.
    params.push_back(std::to_string(digits[2 * i] * 10 + digits[2 * i + 1]));
  }
  return params;
}

DocBuilder& DocBuilder::Ntb(std::initializer_list<int> stops, std::initializer_list<int> kinds) {
  return Code("NTB", NtbParameters(stops, kinds));
}

std::string DocBuilder::WriteTo(const std::string& path) const {
  WriteFile(path, bytes_);
  return path;
}

}  // namespace vorelkaw::testing
