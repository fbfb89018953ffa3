// The output formats of this build as hosts see them: the registry's rows that have a writer
// and a name a host can ask for (an XLSX-less build has no "xlsx"), with their public
// description.
#pragma once

#include <span>
#include <string_view>

#include "formats/registry/format_registry.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

struct HostFormat {
  VorelkawFormatInfo info;
  const OutputFormatRow* row;
};

// Every such format, in the registry's order. Constant data, built once, valid for ever.
std::span<const HostFormat> HostFormats();

// The format called `name` (ASCII case ignored), or null. Only its own writer is asked for, so
// naming WK1 loads no module; it is the entry HostFormats lists, unless a writer of another
// format could not be had (its module missing), when the list holds copies.
const HostFormat* HostFormatNamed(std::string_view name);

}  // namespace vorelkaw
