#include "formats/registry/format_registry.h"

#include "formats/csv/csv_driver.h"
#include "formats/wk1/worksheet_driver.h"
#if VORELKAW_WITH_XLSX
#include "formats/registry/xlsx_driver_source.h"
#include "formats/xlsx/xlsx_driver.h"
#endif

namespace vorelkaw {
namespace {

// Format 2: accepts every operation and writes nothing.
class NullDriver final : public OutputDriver {
 public:
  StatusCode open(ConversionState&, const char*) override { return ST_OK; }
  StatusCode close(ConversionState&) override { return ST_OK; }
  StatusCode begin(ConversionState&, int16_t, int16_t, const int16_t*) override { return ST_OK; }
  StatusCode putCell(ConversionState&, const char*, int16_t, int16_t, int16_t, int16_t,
                     uint16_t) override {
    return ST_OK;
  }
  StatusCode end(ConversionState&) override { return ST_OK; }
  StatusCode checkLimits(ConversionState&, int16_t, int16_t) override { return ST_OK; }
};

OutputDriver& TheNullDriver() {
  static NullDriver driver;
  return driver;
}

// The writer of a format that is always at hand.
template <OutputDriver& (*kDriver)()>
OutputDriver* Always() {
  return &kDriver();
}

#if VORELKAW_WITH_XLSX
constexpr OutputDriver* (*kXlsxWriter)() = &FindXlsxDriver;
#else
constexpr OutputDriver* (*kXlsxWriter)() = nullptr;
constexpr FormatLimits kXlsxLimits{};
#endif

constexpr OutputFormatRow kFormats[] = {
    {1, '1', "wk1", ".wk1", "application/vnd.lotus-1-2-3", kWorksheetLimits,
     &Always<TheWorksheetDriver>},
    {2, '\0', "null", "", "", FormatLimits{}, &Always<TheNullDriver>},
    {3, 'x', "xlsx", ".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     kXlsxLimits, kXlsxWriter, true},
    {4, 'c', "csv", ".csv", "text/csv", kCsvLimits, &Always<TheCsvDriver>},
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
  if (selector == '\0') return nullptr;
  for (const OutputFormatRow& row : kFormats) {
    if (row.selector == selector) return &row;
  }
  return nullptr;
}

OutputDriver* DriverForFormat(int16_t format) {
  const OutputFormatRow* row = FormatNumbered(format);
  return row != nullptr && row->writer != nullptr ? row->writer() : nullptr;
}

}  // namespace vorelkaw
