// The XLSX writer as a module of its own, for the shared library to load only when a workbook is
// written: the module's file name and the one function it exports.
#pragma once

#include "sheet/sheet_writer.h"

namespace vorelkaw {

inline constexpr char kXlsxModuleFile[] = "libvorelkaw-xlsx.so";
inline constexpr char kXlsxModuleEntry[] = "VorelkawXlsxDriver";

// The type of the exported function: the factory of the module's XLSX writer.
using XlsxModuleEntry = WriterFactory (*)();

}  // namespace vorelkaw
