// The XLSX writer of the shared library: its module lies beside the library and is loaded once
// per process, the first time a workbook is asked for, and kept until the process ends (the
// writers it makes must outlive every conversion).
#include <dlfcn.h>

#include <string>

#include "formats/registry/xlsx_driver_source.h"
#include "formats/xlsx/xlsx_module.h"

namespace vorelkaw {
namespace {

// The module's path: the directory this library was loaded from, and the module's file name.
std::string ModulePath() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<const void*>(&FindXlsxWriter), &self) == 0 ||
      self.dli_fname == nullptr) {
    return kXlsxModuleFile;
  }
  std::string path = self.dli_fname;
  const size_t slash = path.rfind('/');
  path.erase(slash == std::string::npos ? 0 : slash + 1);
  return path + kXlsxModuleFile;
}

WriterFactory LoadWriter() {
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  void* entry = dlsym(module, kXlsxModuleEntry);
  if (entry == nullptr) return nullptr;
  return reinterpret_cast<XlsxModuleEntry>(entry)();
}

}  // namespace

WriterFactory FindXlsxWriter() {
  // Loaded by the first caller; every thread sees the same factory, or the same null.
  static const WriterFactory factory = LoadWriter();
  return factory;
}

}  // namespace vorelkaw
