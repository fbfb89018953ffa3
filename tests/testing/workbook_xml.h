// Checks that a workbook is well-formed: every part of its zip archive parses with a strict
// XML 1.0 parser (expat), as every reader's does. A character XML cannot hold, a stray control
// byte, an unescaped "&" or a cut tag makes a part fail.
#pragma once

#include <string>
#include <string_view>

namespace vorelkaw::testing {

// "" when every part of `workbook` (the bytes of a file) is well-formed XML; otherwise what is
// wrong: the archive, or the part and the parser's message.
std::string WorkbookBytesXmlFault(std::string_view workbook);

// The text of the part `partName` ("xl/worksheets/sheet1.xml") of `workbook`; "" when the
// archive is damaged or has no such part.
std::string WorkbookBytesPart(std::string_view workbook, const std::string& partName);

// The same for the workbook at `path` (workbook_xml_files.cc, for the tests; the fuzz targets
// check the bytes they hold).
std::string WorkbookXmlFault(const std::string& path);
std::string WorkbookPart(const std::string& path, const std::string& partName);

}  // namespace vorelkaw::testing
