/*
 * Expands the status list into a constant table and answers each question about a status from the
 * one entry found for it, or from a fallback entry, so a lookup always has an answer.
 */
#include "support/status.h"

namespace vorelkaw {
namespace {

struct CatalogueEntry {
  int16_t status;
  const char* name;
  const char* message;
  int16_t returnCode;
  bool hasInputPosition;
};

constexpr CatalogueEntry kCatalogue[] = {
#define VORELKAW_STATUS_ENTRY(number, name, message, returnCode, hasInputPosition) \
  {number, #name, message, returnCode, hasInputPosition},
    VORELKAW_STATUSES(VORELKAW_STATUS_ENTRY)
#undef VORELKAW_STATUS_ENTRY
};

// What is said of a value the catalogue does not hold: the malformed-input group.
constexpr CatalogueEntry kUnknown = {-1, "ST_UNKNOWN", "Unknown error", 5, true};

const CatalogueEntry& EntryOf(int16_t status) {
  // The numbers have gaps, so the value cannot index the table: 102 matches the third entry, while
  // 2 matches none and yields kUnknown.
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.status == status) return entry;
  }
  return kUnknown;
}

}  // namespace

const char* StatusMessage(int16_t status) { return EntryOf(status).message; }
const char* StatusName(int16_t status) { return EntryOf(status).name; }
int16_t StatusReturnCode(int16_t status) { return EntryOf(status).returnCode; }
bool StatusHasInputPosition(int16_t status) { return EntryOf(status).hasInputPosition; }

}  // namespace vorelkaw
