/*
 * Builds the name and value pairs for one job. The sheet name comes from the job's file names
 * alone, while the time is settled by preference: the environment, then the file system, then the
 * clock. A time source that fails is passed over without a report.
 */
#include "workbook_options.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "messages.h"

namespace vorelkaw::cli {
namespace {

constexpr int64_t kLatestTime = 253402300799;  // 9999-12-31T23:59:59Z
constexpr size_t kMaxSheetNameBytes = 255;
constexpr char kStreamSheet[] = "Sheet1";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::optional<int64_t> SourceDateEpoch() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return std::nullopt;
  const std::string_view text(epoch);
  int64_t seconds = 0;
  const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Parsing stops at the first character that is no digit, so "12x" yields 12 with `stop` short of
  // the end and is refused whole; an empty value fails with an error.
  if (failure != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  if (seconds < 1 || seconds > kLatestTime) return std::nullopt;
  return seconds;
}

int64_t ModificationTime(const std::string& path) {
  std::error_code unknown;
  const auto written = std::filesystem::last_write_time(path, unknown);
  // The file clock may count from another epoch, so its time is converted before seconds are
  // taken.
  const auto when = unknown ? std::chrono::system_clock::now()
                            : std::filesystem::file_time_type::clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

std::string SheetName(const ConversionJob& job) {
  const bool fromStandardInput = job.input == kStandardInputName;
  if (fromStandardInput && job.output == kStandardOutputName) return kStreamSheet;
  std::string stem =
      std::filesystem::path(fromStandardInput ? job.output : job.input).stem().string();
  if (stem.size() > kMaxSheetNameBytes) {
    // stem[cut] is the first byte dropped. If a three-byte character fills bytes 254 to 256,
    // stem[255] is a continuation byte, so the cut moves to 254 and drops the character whole.
    size_t cut = kMaxSheetNameBytes;
    while (cut > 0 && IsContinuationByte(stem[cut])) --cut;
    stem.resize(cut);
  }
  return stem.empty() ? kStreamSheet : stem;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WorkbookOptions(const ConversionJob& job,
                                                                 bool tables, bool autofilter) {
  std::vector<std::pair<std::string, std::string>> options;
  if (!tables) options.emplace_back("tables", "0");
  if (autofilter) options.emplace_back("autofilter", "1");
  options.emplace_back("sheet", SheetName(job));
  const std::optional<int64_t> epoch = SourceDateEpoch();
  options.emplace_back("time", std::to_string(epoch ? *epoch : ModificationTime(job.inputPath)));
  return options;
}

}  // namespace vorelkaw::cli
