/*
 * Builds a table's rows and cells as forward-linked lists in its arena and keeps running
 * measurements of them. AddEntry stores a cell and counts it; CountEntry updates the same counters
 * without storing anything. The counters outlive ReleaseLastRow, so a long region can be measured
 * while only its first row stays in memory.
 */
#include "table/table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vorelkaw {
namespace {

void CountRow(Table& table) {
  // Stops at the limit, since signed overflow would be undefined.
  if (table.rowsAdded < INT32_MAX) ++table.rowsAdded;
  table.lastRowEntries = 0;
}

// One more entry in the last row, which is not the first when `laterRow`.
void CountRowEntry(Table& table, bool laterRow) {
  if (table.lastRowEntries < INT16_MAX) ++table.lastRowEntries;
  if (laterRow) table.widestLaterRow = std::max(table.widestLaterRow, table.lastRowEntries);
}

void CountText(Table& table, size_t length) {
  // Needs CountRowEntry to have run for this cell: the third cell gives 3 - 1 = 2. A count of 0
  // would wrap to a huge position and fail the bound below.
  const auto position = static_cast<size_t>(table.lastRowEntries - 1);
  if (position < kTableColumns) {
    table.longestTexts[position] = std::max(table.longestTexts[position], length);
  }
}

StatusCode AddRow(Table& table) {
  // Taken before the second row's record, so that a rewind gives that record back too. The count
  // never drops on release, so later rows leave the mark alone.
  if (table.rowsAdded == 1) table.afterFirstRow = table.arena().Position();
  auto* row = table.arena().TakeRecord<TableRow>();
  if (row == nullptr) return ST_NOMEM_ROW;
  row->firstEntry = nullptr;
  row->next = nullptr;
  if (table.lastRow != nullptr) table.lastRow->next = row;
  table.lastRow = row;
  if (table.firstRow == nullptr) table.firstRow = row;
  CountRow(table);
  return ST_OK;
}

void LinkAtEnd(Table& table, TableEntry& entry) {
  TableRow& row = *table.lastRow;
  entry.next = nullptr;
  if (row.firstEntry == nullptr) {
    row.firstEntry = &entry;
  } else {
    table.lastEntry->next = &entry;
  }
  table.lastEntry = &entry;
  CountRowEntry(table, &row != table.firstRow);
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
  table.rowsAdded = 0;
  table.longestTexts.fill(0);
  table.widestLaterRow = 0;
  table.lastRowEntries = 0;
}

StatusCode AddEntry(Table& table, int16_t column, std::string_view text, uint16_t attributes) {
  if (column == 0 || table.lastRow == nullptr) {
    if (StatusCode status = AddRow(table); status != ST_OK) return status;
  }
  auto* entry = table.arena().TakeRecord<TableEntry>();
  if (entry == nullptr) return ST_NOMEM_ENTRY;
  entry->attributes = attributes;
  entry->text = nullptr;
  // Linked before its text is copied, so a failed copy leaves a valid entry with null text.
  LinkAtEnd(table, *entry);
  if (text.empty()) return ST_OK;
  auto* copy = table.arena().TakeBytes(text.size() + 1);
  if (copy == nullptr) return ST_NOMEM_STRING;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  entry->text = copy;
  CountText(table, text.size());
  return ST_OK;
}

void CountEntry(Table& table, int16_t column, size_t length) {
  if (column == 0) CountRow(table);
  CountRowEntry(table, true);
  if (length > 0) CountText(table, length);
}

void ReleaseLastRow(Table& table) {
  if (table.lastRow == table.firstRow) return;
  // Gives back everything taken since the second row was opened; the pointers below must then stop
  // referring to it.
  table.arena().RewindTo(table.afterFirstRow);
  table.lastRow = table.firstRow;
  table.firstRow->next = nullptr;
  table.lastEntry = nullptr;
  table.lastRowEntries = 0;
}

void FreeTable(Table& table) {
  table.arena().Release();
  table.firstRow = nullptr;
  table.lastRow = nullptr;
  table.lastEntry = nullptr;
  // Back to 0, so that the next table's second row sets a new mark.
  table.rowsAdded = 0;
}

int16_t CountEntries(const TableRow& row) {
  int16_t entries = 0;
  // Walked because the table keeps a count for its last row only.
  for (const TableEntry* entry = row.firstEntry; entry != nullptr; entry = entry->next) ++entries;
  return entries;
}

int32_t CountRows(const Table& table) { return table.rowsAdded; }

}  // namespace vorelkaw
