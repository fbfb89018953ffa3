#include "table/table.h"

#include <cstdint>
#include <cstring>

namespace vorelkaw {
namespace {

StatusCode AddRow(Table& table) {
  auto* row = table.arena().TakeRecord<TableRow>();
  if (row == nullptr) return ST_NOMEM_ROW;
  row->firstEntry = nullptr;
  row->next = nullptr;
  row->prev = table.lastRow;
  if (table.lastRow != nullptr) table.lastRow->next = row;
  table.lastRow = row;
  if (table.firstRow == nullptr) table.firstRow = row;
  return ST_OK;
}

void LinkAtEnd(Table& table, TableEntry& entry) {
  TableRow& row = *table.lastRow;
  entry.next = nullptr;
  entry.prev = row.firstEntry == nullptr ? nullptr : table.lastEntry;
  if (entry.prev == nullptr) {
    row.firstEntry = &entry;
  } else {
    entry.prev->next = &entry;
  }
  table.lastEntry = &entry;
}

}  // namespace

void NewTable(Table& table) {
  table.columnCount = 0;
  table.rowCount = 0;
  table.widths.fill(kDefaultTableWidth);
  table.kinds.fill(kKindNotSet);
  table.firstRow = nullptr;
  table.lastRow = nullptr;
  table.lastEntry = nullptr;
}

StatusCode AddEntry(Table& table, int16_t column, const char* text, uint16_t attributes) {
  if (column == 0 || table.lastRow == nullptr) {
    if (StatusCode status = AddRow(table); status != ST_OK) return status;
  }
  auto* entry = table.arena().TakeRecord<TableEntry>();
  if (entry == nullptr) return ST_NOMEM_ENTRY;
  entry->attributes = attributes;
  entry->text = nullptr;
  LinkAtEnd(table, *entry);
  if (text == nullptr || text[0] == '\0') return ST_OK;
  const size_t size = std::strlen(text) + 1;
  auto* copy = table.arena().TakeBytes(size);
  if (copy == nullptr) return ST_NOMEM_STRING;
  std::memcpy(copy, text, size);
  entry->text = copy;
  return ST_OK;
}

void FreeTable(Table& table) {
  table.arena().Release();
  table.firstRow = nullptr;
  table.lastRow = nullptr;
  table.lastEntry = nullptr;
}

int32_t CountRows(const Table& table) {
  int32_t count = 0;
  for (const TableRow* row = table.firstRow; row != nullptr && count < INT32_MAX; row = row->next) {
    ++count;
  }
  return count;
}

}  // namespace vorelkaw
