/*
 * Keeps the table of output formats and finds its rows by number or by selector character. A row
 * holds a function that finds the writer's factory, not the factory itself, so looking a format up
 * does no loading; that waits until findWriter is called.
 */
#include "formats/registry/format_registry.h"

#include "formats/csv/csv_driver.h"
#include "formats/registry/xlsx_driver_source.h"
#include "formats/wk1/worksheet_driver.h"
#include "formats/xlsx/xlsx_driver.h"

namespace vorelkaw {
namespace {

// Format 2: accepts every operation and writes nothing.
class NullWriter final : public SheetWriter {
 public:
  StatusCode Open(const char*) override { return ST_OK; }
  StatusCode Begin(const SheetLayout&) override { return ST_OK; }
  StatusCode PutCell(const SheetCell&) override { return ST_OK; }
  StatusCode End() override { return ST_OK; }
  StatusCode Close() override { return ST_OK; }
};

SheetWriter& MakeNullWriter(WriterSlot& slot, const WriterOptions&) {
  return slot.Emplace<NullWriter>();
}

// The writer of a format that is always at hand.
template <WriterFactory kMakeWriter>
WriterFactory Always() {
  // Each factory gets an instantiation of its own, a function without arguments as findWriter
  // requires.
  return kMakeWriter;
}

#if VORELKAW_WITH_XLSX
constexpr WriterFactory (*kFindXlsxWriter)() = &FindXlsxWriter;
#else
// The row stays in the table without its writer, so a caller must test findWriter before calling
// it, and then the factory it returns.
constexpr WriterFactory (*kFindXlsxWriter)() = nullptr;
#endif

constexpr OutputFormatRow kFormats[] = {
    {1, '1', "wk1", ".wk1", "application/vnd.lotus-1-2-3", kWorksheetLimits,
     &Always<&MakeWorksheetWriter>},
    {2, '\0', "null", "", "", FormatLimits{}, &Always<&MakeNullWriter>},
    {3, 'x', "xlsx", ".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     kXlsxLimits, kFindXlsxWriter, true},
    {4, 'c', "csv", ".csv", "text/csv", kCsvLimits, &Always<&MakeCsvWriter>},
};

}  // namespace

std::span<const OutputFormatRow> OutputFormats() { return kFormats; }

const OutputFormatRow* FormatNumbered(int16_t number) {
  for (const OutputFormatRow& row : kFormats) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

const OutputFormatRow* FormatSelectedBy(char selector) {
  // The null format's row holds '\0' as its selector, so without this test a '\0' would match it.
  if (selector == '\0') return nullptr;
  for (const OutputFormatRow& row : kFormats) {
    if (row.selector == selector) return &row;
  }
  return nullptr;
}

}  // namespace vorelkaw
