// Checks that a workbook is well-formed: every part of its zip archive parses with a strict
// XML 1.0 parser (expat), as every reader's does. A character XML cannot hold, a stray control
// byte, an unescaped "&" or a cut tag makes a part fail.
#pragma once

#include <string>

namespace vorelkaw::testing {

// "" when every part of the workbook at `path` is well-formed XML; otherwise what is wrong: the
// archive, or the part and the parser's message.
std::string WorkbookXmlFault(const std::string& path);

// The text of the part `partName` ("xl/worksheets/sheet1.xml") of the workbook at `path`; ""
// when the archive is damaged or has no such part.
std::string WorkbookPart(const std::string& path, const std::string& partName);

}  // namespace vorelkaw::testing
