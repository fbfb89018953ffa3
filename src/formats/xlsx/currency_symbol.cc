/*
 * A hit compares the raw bytes and charset with the last kept key and returns the text already
 * decoded.
 */
#include "formats/xlsx/currency_symbol.h"

namespace vorelkaw {

bool CurrencySymbol::Kept(Charset charset, std::string_view written) const {
  return kept_ && charset == charset_ &&
         written == std::string_view(written_.data(), writtenLength_);
}

StatusCode CurrencySymbol::Decode(Platform& platform, Charset charset, const char* written,
                                  std::string_view& decoded) {
  const std::string_view symbol = written == nullptr ? std::string_view() : written;
  if (!Kept(charset, symbol)) {
    // Cleared before Assign replaces the text, so a failure leaves no key matching it.
    kept_ = false;
    if (StatusCode st = decoded_.Assign(platform, charset, symbol, WorkbookTextUse::kOtherText);
        st != ST_OK) {
      return st;
    }
    // A 257-byte symbol leaves no key: its truncated copy would match a different 256-byte symbol.
    kept_ = symbol.size() <= written_.size();
    if (kept_) {
      charset_ = charset;
      writtenLength_ = symbol.copy(written_.data(), written_.size());
    }
  }
  decoded = decoded_.view();
  return ST_OK;
}

}  // namespace vorelkaw
