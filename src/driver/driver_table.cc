/*
 * Maps a format number to its driver object. The drivers are handed out as pointers to shared
 * objects that the caller must not delete. ConvertDocument turns a null answer into ST_BAD_FORMAT
 * before it reads the input.
 */
#include "csv/csv_driver.h"
#include "driver/output_driver.h"
#include "wk1/worksheet_driver.h"
#if VORELKAW_WITH_XLSX
#include "driver/xlsx_driver_source.h"
#endif

namespace vorelkaw {
namespace {

// Format 2: accepts every operation and writes nothing.
class NullDriver final : public OutputDriver {
 public:
  // Succeeds even for a null name, so a conversion to this format reads the document twice and
  // creates no file.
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

}  // namespace

OutputDriver* DriverForFormat(int16_t format) {
  // One object can serve every conversion because it has no fields.
  static NullDriver nullDriver;
  switch (format) {
    case 1:
      return &TheWorksheetDriver();
    case 2:
      return &nullDriver;
#if VORELKAW_WITH_XLSX
    // In a build without XLSX this case is gone and 3 falls to the default, giving null like an
    // unknown number.
    case 3:
      return FindXlsxDriver();
#endif
    case 4:
      return &TheCsvDriver();
    default:
      return nullptr;
  }
}

}  // namespace vorelkaw
