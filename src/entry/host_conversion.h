// One conversion as a host asks for it: temporary output, format check, the two passes, the
// replacement of the output, the removal of the input and the host's return code.
#pragma once

#include "entry/return_codes.h"
#include "support/platform.h"
#include "vorelkaw/vorelkaw.h"

namespace vorelkaw {

// Converts `inputName` into `outputName` on `platform`, in the format and character set that
// `formatSelector` names (see ParseFormatSelector); a selector it refuses gives ST_BAD_FORMAT
// before any file is touched. On success the finished worksheet replaces the output in one
// atomic step; on any failure, cancellation included, the output is left as it was and no
// temporary file remains. Once the arguments have been accepted the input is removed, whatever
// the outcome, unless W4WSAV is set in the environment. Every block is released before return.
// A failure that arose while the input was read carries its input position.
HostResult ConvertForHost(Platform& platform, const char* inputName, const char* outputName,
                          const char* formatSelector, ProgressCallback progress);

}  // namespace vorelkaw
