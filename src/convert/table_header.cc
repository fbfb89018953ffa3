/*
 * Decides whether a region's first row can name its columns, leaving at the first cell that rules
 * it out. `headed` turns true only after the whole row has passed, so an early return or a failed
 * classification leaves it false.
 */
#include "convert/table_header.h"

#include <string_view>

#include "cells/cell_classification.h"
#include "support/ascii_case.h"

namespace vorelkaw {
namespace {

bool SameColumnName(std::string_view first, std::string_view second) {
  if (first.size() != second.size()) return false;
  for (size_t i = 0; i < first.size(); ++i) {
    if (LowerAscii(first[i]) != LowerAscii(second[i])) return false;
  }
  return true;
}

// Only spaces count as blank, so a lone tab is a name; an empty text is blank too.
bool IsBlankOnly(const char* text) {
  return std::string_view(text).find_first_not_of(' ') == std::string_view::npos;
}

bool NameAppearsBefore(const TableEntry* first, const TableEntry* entry) {
  for (const TableEntry* earlier = first; earlier != entry; earlier = earlier->next) {
    if (SameColumnName(earlier->text, entry->text)) return true;
  }
  return false;
}

}  // namespace

StatusCode HasHeaderRow(Platform& platform, const SeparatorSettings& conventions,
                        const Table& table, bool& headed) {
  headed = false;
  const TableRow* header = table.firstRow;
  if (header == nullptr || CountRows(table) < 2) return ST_OK;
  // A later row with more cells would leave a column without a name.
  if (table.widestLaterRow > CountEntries(*header)) return ST_OK;
  for (const TableEntry* entry = header->firstEntry; entry != nullptr; entry = entry->next) {
    if (entry->text == nullptr || IsBlankOnly(entry->text)) return ST_OK;
    // Comes after the null check, which this cell and each earlier one have passed, because the
    // comparison builds a string_view from both texts.
    if (NameAppearsBefore(header->firstEntry, entry)) return ST_OK;
    CellValue value;
    if (StatusCode st = ClassifyCell(platform, conventions, entry->text, value); st != ST_OK) {
      return st;
    }
    if (value.kind != CellKind::kLabel && value.format != kPlainNumberFormat) return ST_OK;
  }
  headed = true;
  return ST_OK;
}

}  // namespace vorelkaw
