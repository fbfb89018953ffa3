// A look at an input the library refused, for the hint that it is no intermediate document at
// all: a program, a list of numbers, a worksheet or a workbook given by mistake.
#pragma once

#include <string>

namespace vorelkaw::cli {

// Whether the file at `path` holds an escape sequence's opening: ESC, GS and three letters or
// digits, as every code of an intermediate document begins. False for a file that cannot be read.
bool HoldsEscapeSequence(const std::string& path);

// The hint line's message.
inline constexpr char kNoEscapeSequenceHint[] =
    "hint: it holds no escape sequence (ESC, GS, a three-letter code); is it a Rovu-dur-Odoz "
    "intermediate document?";

}  // namespace vorelkaw::cli
