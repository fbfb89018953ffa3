#include "entry/format_catalogue.h"

#include <array>

#include "support/ascii_case.h"

namespace vorelkaw {
namespace {

// Room for every row of the registry.
constexpr size_t kMostFormats = 8;

struct Catalogue {
  std::array<HostFormat, kMostFormats> formats{};
  size_t count = 0;
};

// A format a host may name: one that a selector chooses and whose writer this build has, linked
// in or in a module of its own.
bool IsHostFormat(const OutputFormatRow& row) {
  return row.selector != '\0' && row.findWriter != nullptr;
}

// Whether the format's writer can be had: asking loads a writer kept in a module of its own, so
// it is asked only of the formats a host names or lists, and a WK1 conversion never loads the
// XLSX module.
bool WriterAtHand(const HostFormat& format) { return format.row->findWriter() != nullptr; }

Catalogue BuildCandidates() {
  Catalogue catalogue;
  for (const OutputFormatRow& row : OutputFormats()) {
    if (!IsHostFormat(row) || catalogue.count == kMostFormats) continue;
    // The registry's texts are literals, so each view's characters end in a NUL.
    catalogue.formats[catalogue.count++] =
        HostFormat{VorelkawFormatInfo{sizeof(VorelkawFormatInfo), row.name.data(),
                                      row.extension.data(), row.mediaType.data(),
                                      row.limits.maxRows, row.limits.maxColumns, row.selector},
                   &row};
  }
  return catalogue;
}

const Catalogue& Candidates() {
  static const Catalogue candidates = BuildCandidates();
  return candidates;
}

// The candidates whose writers can be had.
Catalogue CopiesAtHand() {
  Catalogue atHand;
  for (size_t i = 0; i < Candidates().count; ++i) {
    const HostFormat& format = Candidates().formats[i];
    if (WriterAtHand(format)) atHand.formats[atHand.count++] = format;
  }
  return atHand;
}

}  // namespace

std::span<const HostFormat> HostFormats() {
  // The candidates themselves when every writer can be had (the same entries, so that a format
  // found by its name is the one listed), else the copies of those that can.
  static const Catalogue copies = CopiesAtHand();
  static const std::span<const HostFormat> listed =
      copies.count == Candidates().count
          ? std::span<const HostFormat>(Candidates().formats.data(), Candidates().count)
          : std::span<const HostFormat>(copies.formats.data(), copies.count);
  return listed;
}

const HostFormat* HostFormatNamed(std::string_view name) {
  for (size_t i = 0; i < Candidates().count; ++i) {
    const HostFormat& format = Candidates().formats[i];
    if (SameNameIgnoringCase(name, format.info.name)) {
      return WriterAtHand(format) ? &format : nullptr;
    }
  }
  return nullptr;
}

}  // namespace vorelkaw
