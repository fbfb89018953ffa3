// File names as the tool prints them: a name is bytes, and a name holding an escape sequence or
// a line end would otherwise reach the terminal as such, move its cursor or forge a line of the
// tool's own.
#pragma once

#include <string>
#include <string_view>

namespace vorelkaw::cli {

// `text` with every byte that a terminal would act on escaped as `ls --quoting-style=escape`
// writes it: "\n", "\t", "\r", "\a", "\b", "\f", "\v", a backslash as "\\", any other control
// byte, DEL, a byte of no valid UTF-8 sequence and a C1 control as three octal digits after a
// backslash ("\033"). Valid UTF-8 of printable characters stays as it is.
std::string PrintableName(std::string_view text);

}  // namespace vorelkaw::cli
