// Makes worksheet text safe and legible on a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

namespace vorelkaw::cli {

// `text` taken as ISO 8859-1, the 8-bit character set of the documents, in UTF-8. Control
// characters (below 0x20, 0x7F and 0x80 to 0x9F) become '?', so that a worksheet cannot move the
// cursor or send escape sequences to the terminal. Each byte of `text` gives one character, so
// text laid out by bytes stays aligned.
std::string PrintableText(std::string_view text);

}  // namespace vorelkaw::cli
