// The library's exported C functions: thin shims over the conversion, so that no exception
// can unwind into a C host.
#include "entry/host_conversion.h"
#include "support/memory_blocks.h"
#include "support/status.h"
#include "vorelkaw/vorelkaw.h"

namespace {

// The message of the calling thread's last W4WT; constant text, so the pointer stays valid.
thread_local const char* lastMessage = vorelkaw::StatusMessage(vorelkaw::ST_OK);

}  // namespace

extern "C" VORELKAW_API int16_t W4WT(const char* inputName, const char* outputName,
                                     const char* formatSelector, int32_t /*reserved*/,
                                     ProgressCallback progress) {
  try {
    const vorelkaw::HostResult result = vorelkaw::ConvertForHost(
        vorelkaw::SystemPlatform(), inputName, outputName, formatSelector, progress);
    lastMessage = result.message;
    return result.returnCode;
  } catch (...) {
    const vorelkaw::HostResult result = vorelkaw::StatusToReturnCode(vorelkaw::ST_OUT_OF_MEMORY);
    lastMessage = result.message;
    return result.returnCode;
  }
}

extern "C" VORELKAW_API const char* W4WLastMessage(void) { return lastMessage; }
