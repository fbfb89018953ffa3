// Every text of the document that reaches the workbook's XML (labels, page header and footer,
// number format codes) goes through here: decoded from the document's character set into
// UTF-8, with every character that an XML 1.0 document cannot hold replaced, so that readers
// neither refuse the workbook nor drop parts of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cells/text_buffer.h"
#include "charset/charset.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// Where a text goes: a cell's string, whose format has the escape "_xHHHH_" for any UTF-16 code
// unit, or any other text of the workbook, where readers do not decode that escape.
enum class WorkbookTextUse : uint8_t { kCellString, kOtherText };

// True for the characters an XML 1.0 document cannot hold as they are: the controls other than
// TAB and LF, CR (which a parser reads as LF), and U+FFFE and U+FFFF.
bool NeedsXmlReplacement(char32_t codePoint);

class WorkbookText {
 public:
  WorkbookText() = default;
  WorkbookText(const WorkbookText&) = delete;
  WorkbookText& operator=(const WorkbookText&) = delete;

  // Holds `text`, written in `charset`, as UTF-8 for the workbook. A character XML cannot hold
  // becomes "_xHHHH_" (its code in four upper-case hex digits) in a cell string and U+FFFD in
  // any other text; in a cell string the "_" of a literal "_xHHHH_" becomes "_x005F_", so that
  // a reader shows the text as it was typed instead of decoding it. Returns ST_OK, or
  // ST_OUT_OF_MEMORY when a text too long for the local buffer cannot get a block of `platform`
  // (the text is then empty).
  StatusCode Assign(Platform& platform, Charset charset, std::string_view text,
                    WorkbookTextUse use);

  std::string_view view() const { return text_.view(); }
  // NUL-terminated.
  const char* c_str() const { return text_.c_str(); }

 private:
  // The longest form of one byte of the document: "_xHHHH_".
  static constexpr size_t kGrowth = 7;
  static constexpr size_t kLocalText = 255;

  TextBuffer<kLocalText * kGrowth + 1> text_;
};

}  // namespace vorelkaw
