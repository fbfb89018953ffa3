// Where the registry gets the XLSX writer from: linked into the program itself, or, for the
// shared library, from a module of its own that is loaded the first time a workbook is asked for,
// so that a WK1 or CSV conversion never loads the workbook library and what it depends on.
#pragma once

#include "sheet/sheet_writer.h"

namespace vorelkaw {

// The XLSX writer's factory, or null when it cannot be had (its module is missing or does not
// load).
WriterFactory FindXlsxWriter();

}  // namespace vorelkaw
