// The currency symbol of the document's conventions as the workbook shows it: decoded again only
// when the symbol or its character set changes, since nearly every currency cell shows the
// symbol the one before it showed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "charset/charset.h"
#include "formats/xlsx/workbook_text.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

class CurrencySymbol {
 public:
  CurrencySymbol() = default;
  CurrencySymbol(const CurrencySymbol&) = delete;
  CurrencySymbol& operator=(const CurrencySymbol&) = delete;

  // Sets `decoded` to the symbol `written` (null: none), written in `charset`, as the workbook
  // shows it (WorkbookText's other texts); valid until the next call. ST_OUT_OF_MEMORY as
  // WorkbookText::Assign gives it.
  StatusCode Decode(Platform& platform, Charset charset, const char* written,
                    std::string_view& decoded);

 private:
  // Longer symbols are decoded each time.
  static constexpr size_t kKeptSize = 256;

  bool Kept(Charset charset, std::string_view written) const;

  bool kept_ = false;
  Charset charset_{};
  std::array<char, kKeptSize> written_{};
  size_t writtenLength_ = 0;
  WorkbookText decoded_;
};

}  // namespace vorelkaw
