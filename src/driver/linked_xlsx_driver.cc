// The XLSX driver of a program that links the workbook library itself.
#include "driver/xlsx_driver_source.h"
#include "xlsx/xlsx_driver.h"

namespace vorelkaw {

OutputDriver* FindXlsxDriver() { return &TheXlsxDriver(); }

}  // namespace vorelkaw
