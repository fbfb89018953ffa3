// Makes worksheet text safe and legible on a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

#include "charset/charset.h"

namespace vorelkaw::cli {

// The characters of `text`, whose bytes are written in `charset`.
std::u32string DecodeText(std::string_view text, Charset charset);

// `text` in UTF-8. Control characters (below U+0020, U+007F and U+0080 to U+009F) become '?', so
// that a worksheet cannot move the cursor or send escape sequences to the terminal. Each
// character of `text` gives one character, so text laid out by characters stays aligned.
std::string PrintableText(std::u32string_view text);

}  // namespace vorelkaw::cli
