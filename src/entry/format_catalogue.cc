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

// A format a host may name: one that a selector chooses and whose writer this library has
// (asking for it loads a writer kept in a module of its own).
bool IsHostFormat(const OutputFormatRow& row) {
  return row.selector != '\0' && row.writer != nullptr && row.writer() != nullptr;
}

Catalogue Build() {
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

}  // namespace

std::span<const HostFormat> HostFormats() {
  static const Catalogue catalogue = Build();
  return std::span(catalogue.formats.data(), catalogue.count);
}

const HostFormat* HostFormatNamed(std::string_view name) {
  for (const HostFormat& format : HostFormats()) {
    if (SameNameIgnoringCase(name, format.info.name)) return &format;
  }
  return nullptr;
}

}  // namespace vorelkaw
