// The library's exported C functions: thin shims over the conversion, so that no exception
// can unwind into a C host.
#include "entry/host_conversion.h"
#include "support/memory_blocks.h"
#include "support/status.h"
#include "vorelkaw/vorelkaw.h"

namespace {

// The message of the calling thread's last W4WT; constant text, so the pointer stays valid.
thread_local const char* lastMessage = vorelkaw::StatusMessage(vorelkaw::ST_OK);
// Where the calling thread's last W4WT stood in its input when its status arose.
thread_local long long lastOffset = -1;
thread_local long lastLine = 0;

int16_t Record(const vorelkaw::HostResult& result) {
  lastMessage = result.message;
  lastOffset = result.inputOffset;
  lastLine = result.line;
  return result.returnCode;
}

}  // namespace

extern "C" VORELKAW_API int16_t W4WT(const char* inputName, const char* outputName,
                                     const char* formatSelector, int32_t /*reserved*/,
                                     ProgressCallback progress) {
  try {
    return Record(vorelkaw::ConvertForHost(vorelkaw::SystemPlatform(), inputName, outputName,
                                           formatSelector, progress));
  } catch (...) {
    return Record(vorelkaw::StatusToReturnCode(vorelkaw::ST_OUT_OF_MEMORY));
  }
}

extern "C" VORELKAW_API const char* W4WLastMessage(void) { return lastMessage; }

extern "C" VORELKAW_API long long W4WLastOffset(void) { return lastOffset; }

extern "C" VORELKAW_API long W4WLastLine(void) { return lastLine; }
