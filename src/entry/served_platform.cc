#include "entry/served_platform.h"

#include <cerrno>

namespace vorelkaw {

const char* const ServedPlatform::kInputName = "<input served by the host>";
const char* const ServedPlatform::kOutputName = "<output served to the host>";

int ServedPlatform::Open(const char* name, OpenMode mode) {
  if (name == kInputName) {
    if (input_ == nullptr || inputOpen_ || mode != OpenMode::kReadRegular) return Fail(EACCES);
    // Each opening reads from the start, as a file opened afresh does.
    if (input_->Seek(0, 0) != 0) return Fail(0);
    inputOpen_ = true;
    return Forward(kInputHandle);
  }
  if (name == kOutputName) {
    if (output_ == nullptr || outputOpen_ || mode != OpenMode::kCreateTruncate) {
      return Fail(EACCES);
    }
    outputOpen_ = true;
    return Forward(kOutputHandle);
  }
  return Forward(system_.Open(name, mode));
}

int ServedPlatform::Close(int handle) {
  if (handle == kInputHandle && inputOpen_) {
    inputOpen_ = false;
    return Forward(0);
  }
  if (handle == kOutputHandle && outputOpen_) {
    outputOpen_ = false;
    return Forward(0);
  }
  if (IsServedHandle(handle)) return Fail(EBADF);
  return Forward(system_.Close(handle));
}

int64_t ServedPlatform::Seek(int handle, int64_t offset, int whence) {
  if (handle == kInputHandle && inputOpen_) {
    const int64_t position = input_->Seek(offset, whence);
    if (position < 0) return Fail(0);
    servedFailure_ = false;
    return position;
  }
  // The output is a stream: it is never moved in.
  if (IsServedHandle(handle)) return Fail(ESPIPE);
  const int64_t position = system_.Seek(handle, offset, whence);
  servedFailure_ = false;
  return position;
}

int ServedPlatform::Read(int handle, void* destination, int count) {
  if (handle == kInputHandle && inputOpen_) {
    if (count <= 0) return Forward(0);
    const int64_t got = input_->Read(destination, static_cast<size_t>(count));
    return got < 0 ? Fail(0) : Forward(static_cast<int>(got));
  }
  if (IsServedHandle(handle)) return Fail(EBADF);
  return Forward(system_.Read(handle, destination, count));
}

int ServedPlatform::Write(int handle, const void* source, int count) {
  if (handle == kOutputHandle && outputOpen_) {
    if (count <= 0) return Forward(0);
    // A memory output fails only for want of memory; a host's callback gives no reason.
    if (!output_->Write(source, static_cast<size_t>(count))) return Fail(output_->FailureReason());
    return Forward(count);
  }
  if (IsServedHandle(handle)) return Fail(EBADF);
  return Forward(system_.Write(handle, source, count));
}

int ServedPlatform::Sync(int handle) {
  // The bytes of a served output are the host's once written: nothing waits for a device.
  if (handle == kOutputHandle && outputOpen_) return Forward(0);
  if (IsServedHandle(handle)) return Fail(EBADF);
  return Forward(system_.Sync(handle));
}

NameKind ServedPlatform::ExamineName(const char* name, FileAttributes& attributes) {
  // Neither is a file on disk: never replaced, never removed.
  if (IsServed(name)) return NameKind::kOther;
  return system_.ExamineName(name, attributes);
}

}  // namespace vorelkaw
