#include "workbook_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vorelkaw::cli {
namespace {

constexpr int64_t kLatestTime = 253402300799;  // 9999-12-31T23:59:59Z
constexpr size_t kMaxSheetNameBytes = 255;
constexpr char kStreamSheet[] = "Sheet1";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string WorkbookOptions(bool tables, bool autofilter) {
  std::string options;
  if (!tables) options += ";tables=0";
  if (autofilter) options += ";autofilter=1";
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return options;
  const std::string_view text(epoch);
  int64_t seconds = 0;
  const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (failure == std::errc() && stop == text.data() + text.size() && seconds >= 1 &&
      seconds <= kLatestTime) {
    options += ";time=" + std::to_string(seconds);
  }
  return options;
}

std::string SheetOption(const ConversionJob& job, const ConversionPlan& plan) {
  if (plan.fromStandardInput) {
    return plan.toStandardOutput ? std::string(";sheet=") + kStreamSheet : "";
  }
  std::string stem = std::filesystem::path(job.input).stem().string();
  std::replace(stem.begin(), stem.end(), ';', '_');
  if (stem.size() > kMaxSheetNameBytes) {
    size_t cut = kMaxSheetNameBytes;
    while (cut > 0 && IsContinuationByte(stem[cut])) --cut;
    stem.resize(cut);
  }
  return stem.empty() ? "" : ";sheet=" + stem;
}

}  // namespace vorelkaw::cli
