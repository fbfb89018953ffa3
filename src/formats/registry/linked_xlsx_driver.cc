// The XLSX writer of a program that links the workbook library itself.
#include "formats/registry/xlsx_driver_source.h"
#include "formats/xlsx/xlsx_driver.h"

namespace vorelkaw {

WriterFactory FindXlsxWriter() { return &MakeXlsxWriter; }

}  // namespace vorelkaw
