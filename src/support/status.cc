#include "support/status.h"

#include <array>
#include <cstddef>

namespace vorelkaw {
namespace {

struct CatalogueEntry {
  const char* name;
  const char* message;
};

constexpr int16_t kFirstNumbered = 4401;

// Indexed by status - 4401.
constexpr std::array<CatalogueEntry, 18> kNumbered = {{
    {"ST_NO_OUTPUT_NAME", "No output file name specified"},
    {"ST_CANT_CREATE_OUTPUT", "Can't create output file"},
    {"ST_CANT_FIND_INPUT", "Can't find input file"},
    {"ST_WRITE_ERROR", "File write error"},
    {"ST_READ_ERROR", "File read error"},
    {"ST_TOO_MANY_ROWS", "Too many rows for lotus to handle"},
    {"ST_TOO_MANY_COLUMNS", "Too many columns for lotus to handle"},
    {"ST_TOO_MANY_CELLS", "Too many cells for lotus to handle"},
    {"ST_BAD_ESCAPE", "Bad Rovu-dur-Odoz escape sequence"},
    {"ST_BAD_NTB_HEX", "Bad hex digit in NTB escape sequence"},
    {"ST_NOMEM_ENTRY", "malloc failed (creating entry): Out of memory"},
    {"ST_NOMEM_ROW", "malloc failed (adding row): Out of memory"},
    {"ST_NOMEM_STRING", "malloc failed (adding string): Out of memory"},
    {"ST_NO_INPUT_NAME", "No input file name specified"},
    {"ST_CANCELLED", "Conversion terminated by caller"},
    {"ST_OUT_OF_MEMORY", "Out of memory"},
    {"ST_TOO_COMPLEX", "File is too complex"},
    {"ST_BAD_OPTION", "Bad option"},
}};

constexpr const char* kUnknownMessage = "Unknown error";

const CatalogueEntry* Numbered(int16_t status) {
  const int index = status - kFirstNumbered;
  if (index < 0 || index >= static_cast<int>(kNumbered.size())) return nullptr;
  return &kNumbered[static_cast<std::size_t>(index)];
}

}  // namespace

const char* StatusMessage(int16_t status) {
  if (status == ST_OK) return "Success";
  const CatalogueEntry* entry = Numbered(status);
  return entry != nullptr ? entry->message : kUnknownMessage;
}

const char* StatusName(int16_t status) {
  switch (status) {
    case ST_OK: return "ST_OK";
    case ST_END_OF_INPUT: return "ST_END_OF_INPUT";
    case ST_BAD_FORMAT: return "ST_BAD_FORMAT";
    default: break;
  }
  const CatalogueEntry* entry = Numbered(status);
  return entry != nullptr ? entry->name : "ST_UNKNOWN";
}

}  // namespace vorelkaw
