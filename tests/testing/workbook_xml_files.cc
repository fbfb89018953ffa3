/*
 * The path versions of the workbook checks: each passes what ReadFile returns to its counterpart
 * for bytes.
 */
#include "testing/files.h"
#include "testing/workbook_xml.h"

namespace vorelkaw::testing {

std::string WorkbookXmlFault(const std::string& path) {
  return WorkbookBytesXmlFault(ReadFile(path));
}

std::string WorkbookPart(const std::string& path, const std::string& partName) {
  return WorkbookBytesPart(ReadFile(path), partName);
}

}  // namespace vorelkaw::testing
