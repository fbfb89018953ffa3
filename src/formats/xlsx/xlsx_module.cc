// The exported function of the XLSX module (named as kXlsxModuleEntry says); everything else in
// it stays hidden.
#include "formats/xlsx/xlsx_module.h"

#include "formats/xlsx/xlsx_driver.h"

extern "C" [[gnu::visibility("default")]] vorelkaw::WriterFactory VorelkawXlsxDriver() {
  return &vorelkaw::MakeXlsxWriter;
}
