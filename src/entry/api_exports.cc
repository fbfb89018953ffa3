// The exported C functions of the application interface: shims over the library's C++, so that
// no exception can unwind into a host. Every status a shim returns is one of the catalogue's.
#include <cstdint>

#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "entry/format_catalogue.h"
#include "support/memory_blocks.h"
#include "support/status.h"
#include "vorelkaw/vorelkaw_api.h"

namespace {

using vorelkaw::ST_BAD_OPTION;
using vorelkaw::ST_OUT_OF_MEMORY;
using vorelkaw::SystemPlatform;

// The catalogue's number for a host's int; one outside the 16-bit range is no status.
int16_t CatalogueNumber(int status) {
  // The range is tested before the cast, which would keep just the low 16 bits: 65536 would become
  // 0 and be looked up as status 0, where here it becomes -1.
  return status >= INT16_MIN && status <= INT16_MAX ? static_cast<int16_t>(status) : int16_t{-1};
}

// Runs `call`, answering ST_OUT_OF_MEMORY should anything throw.
template <typename Call>
int Guarded(Call call) noexcept {
  // No exception may get past the catch below: the function is noexcept, so one that escaped would
  // end the host's process.
  try {
    return call();
  } catch (...) {
    // The kind of exception is dropped, so a host sees the same status for a failed allocation as
    // for anything else thrown.
    return ST_OUT_OF_MEMORY;
  }
}

}  // namespace

extern "C" {

VORELKAW_API const char* VorelkawStatusName(int status) {
  return vorelkaw::StatusName(CatalogueNumber(status));
}

VORELKAW_API const char* VorelkawStatusMessage(int status) {
  return vorelkaw::StatusMessage(CatalogueNumber(status));
}

// The build passes the project's version, which the header's numbers repeat.
VORELKAW_API int VorelkawStatusReturnCode(int status) {
  return vorelkaw::StatusReturnCode(CatalogueNumber(status));
}

VORELKAW_API const char* VorelkawVersion(void) { return VORELKAW_VERSION; }

VORELKAW_API void VorelkawVersionNumbers(int* major, int* minor, int* patch) {
  // The pointers are tested one by one, so a host may pass null for the parts it does not want.
  if (major != nullptr) *major = VORELKAW_VERSION_MAJOR;
  if (minor != nullptr) *minor = VORELKAW_VERSION_MINOR;
  if (patch != nullptr) *patch = VORELKAW_VERSION_PATCH;
}

// The count is also the bound for VorelkawFormatAt, which answers indices from 0 to one less than
// it.
VORELKAW_API int VorelkawFormatCount(void) {
  return static_cast<int>(vorelkaw::HostFormats().size());
}

VORELKAW_API const VorelkawFormatInfo* VorelkawFormatAt(int index) {
  const auto formats = vorelkaw::HostFormats();
  // With 5 formats, 0 to 4 pass while 5 and -1 give null, so a host can also walk the list until
  // null comes back.
  if (index < 0 || static_cast<size_t>(index) >= formats.size()) return nullptr;
  return &formats[static_cast<size_t>(index)].info;
}

VORELKAW_API const VorelkawFormatInfo* VorelkawFormatByName(const char* name) {
  if (name == nullptr) return nullptr;
  const vorelkaw::HostFormat* format = vorelkaw::HostFormatNamed(name);
  return format != nullptr ? &format->info : nullptr;
}

// The object belongs to the host, which gives it back through VorelkawOptionsFree.
VORELKAW_API VorelkawOptions* VorelkawOptionsNew(void) {
  return vorelkaw::NewOptions(SystemPlatform());
}

VORELKAW_API void VorelkawOptionsFree(VorelkawOptions* options) { vorelkaw::FreeOptions(options); }

VORELKAW_API int VorelkawOptionsSetInputFile(VorelkawOptions* options, const char* path) {
  return Guarded([&] { return vorelkaw::SetInputFile(options, path); });
}

VORELKAW_API int VorelkawOptionsSetInputMemory(VorelkawOptions* options, const void* data,
                                               size_t size) {
  return vorelkaw::SetInputMemory(options, data, size);
}

VORELKAW_API int VorelkawOptionsSetInputCallbacks(VorelkawOptions* options, VorelkawReadFn read,
                                                  VorelkawSeekFn seek, void* user) {
  return vorelkaw::SetInputCallbacks(options, read, seek, user);
}

VORELKAW_API int VorelkawOptionsSetOutputFile(VorelkawOptions* options, const char* path) {
  return Guarded([&] { return vorelkaw::SetOutputFile(options, path); });
}

VORELKAW_API int VorelkawOptionsSetOutputMemory(VorelkawOptions* options) {
  return vorelkaw::SetOutputMemory(options);
}

VORELKAW_API int VorelkawOptionsSetOutputCallbacks(VorelkawOptions* options, VorelkawWriteFn write,
                                                   void* user) {
  return vorelkaw::SetOutputCallbacks(options, write, user);
}

VORELKAW_API int VorelkawOptionsSetCellSink(VorelkawOptions* options, VorelkawCellFn cell,
                                            void* user) {
  return vorelkaw::SetCellSink(options, cell, user);
}

VORELKAW_API int VorelkawOptionsSetProgress(VorelkawOptions* options, VorelkawProgressFn progress,
                                            void* user) {
  return vorelkaw::SetProgress(options, progress, user);
}

VORELKAW_API int VorelkawOptionsSet(VorelkawOptions* options, const char* name, const char* value) {
  return Guarded([&] { return vorelkaw::SetNamedOption(options, name, value); });
}

VORELKAW_API int VorelkawConvert(const VorelkawOptions* options, VorelkawResult** result) {
  // Cleared before the guarded call, so that a host finds null and not its own uninitialised
  // pointer should the call throw before a result is stored.
  if (result != nullptr) *result = nullptr;
  return Guarded([&] { return vorelkaw::ConvertWithOptions(SystemPlatform(), options, result); });
}

VORELKAW_API void VorelkawResultFree(VorelkawResult* result) { vorelkaw::FreeResult(result); }

// A null result reads as ST_BAD_OPTION, even where VorelkawConvert left null for want of memory;
// the status that VorelkawConvert returned is then the one that tells the reason.
VORELKAW_API int VorelkawResultStatus(const VorelkawResult* result) {
  return result != nullptr ? result->status : ST_BAD_OPTION;
}

VORELKAW_API const char* VorelkawResultStatusName(const VorelkawResult* result) {
  // Null passes through VorelkawResultStatus, so it gets the name of ST_BAD_OPTION.
  return VorelkawStatusName(VorelkawResultStatus(result));
}

VORELKAW_API const char* VorelkawResultMessage(const VorelkawResult* result) {
  // The text lies inside the result object and goes with it, so a host that needs it longer copies
  // it before VorelkawResultFree.
  return result != nullptr ? result->message.data() : VorelkawStatusMessage(ST_BAD_OPTION);
}

VORELKAW_API int VorelkawResultErrno(const VorelkawResult* result) {
  return result != nullptr ? result->systemError : 0;
}

VORELKAW_API int64_t VorelkawResultOffset(const VorelkawResult* result) {
  // Null answers like a result without a position: -1, because 0 can be a real offset.
  return result != nullptr ? result->offset : -1;
}

VORELKAW_API int64_t VorelkawResultLine(const VorelkawResult* result) {
  return result != nullptr ? result->line : 0;
}

VORELKAW_API int64_t VorelkawResultRows(const VorelkawResult* result) {
  return result != nullptr ? result->rows : 0;
}

VORELKAW_API int32_t VorelkawResultColumns(const VorelkawResult* result) {
  return result != nullptr ? result->columns : 0;
}

VORELKAW_API const char* VorelkawResultFormat(const VorelkawResult* result) {
  return result != nullptr ? result->format : "";
}

VORELKAW_API const char* VorelkawResultWarnings(const VorelkawResult* result) {
  return result != nullptr ? result->warnings.text() : "";
}

VORELKAW_API int VorelkawResultTakeOutput(VorelkawResult* result, void** data, size_t* size) {
  // TakeOutput requires both addresses while the host may leave out either, so it fills these
  // locals and the host's pointers are served from them.
  void* taken = nullptr;
  size_t length = 0;
  // An empty output is held as a null block, so null with ST_OK means no bytes; a host tells
  // success by the status and not by the pointer.
  const int status = vorelkaw::TakeOutput(result, &taken, &length);
  if (data != nullptr) *data = taken;
  if (size != nullptr) *size = length;
  // A host that asked for nothing to hold it must not leak the output.
  if (data == nullptr) vorelkaw::MemFree(taken);
  // The status stays that of TakeOutput even when the output was freed for want of a `data`
  // pointer: ST_OK then means that it is gone.
  return status;
}

// An output taken with VorelkawResultTakeOutput is a block of the library's own allocator, so it
// must come back here and not go to the host's free().
VORELKAW_API void VorelkawFree(void* data) { vorelkaw::MemFree(data); }

}  // extern "C"
