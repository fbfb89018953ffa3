// A platform that serves the host's own input and output as two virtual files, and passes
// every other call on to the platform beneath. The conversion opens them by the names below
// as it opens any file, so the readers and the writers know nothing of where the bytes live.
#pragma once

#include <cstddef>
#include <cstdint>

#include "entry/served_input.h"
#include "entry/served_output.h"
#include "support/platform.h"

namespace vorelkaw {

class ServedPlatform final : public Platform {
 public:
  // The names the conversion opens the served files by. They are told apart by address, never
  // by their text, so no file on disk can be mistaken for them.
  static const char* const kInputName;
  static const char* const kOutputName;

  // `input` and `output` may be null (none served) and must outlive the platform; so must
  // `system`.
  ServedPlatform(Platform& system, ServedInput* input, ServedOutput* output)
      : system_(system), input_(input), output_(output) {}

  GlobalHandle GlobalAlloc(uint32_t bytes) override { return system_.GlobalAlloc(bytes); }
  void* GlobalLock(GlobalHandle handle) override { return system_.GlobalLock(handle); }
  void GlobalUnlock(GlobalHandle handle) override { system_.GlobalUnlock(handle); }
  void GlobalFree(GlobalHandle handle) override { system_.GlobalFree(handle); }
  int LocalInit(uint16_t segment, uint16_t start, uint16_t size) override {
    return system_.LocalInit(segment, start, size);
  }

  // The served input opens for reading only, the served output for writing only, each once at
  // a time; a host callback that fails gives -1 with no system reason (0).
  int Open(const char* name, OpenMode mode) override;
  int Close(int handle) override;
  int64_t Seek(int handle, int64_t offset, int whence) override;
  int Read(int handle, void* destination, int count) override;
  int Write(int handle, const void* source, int count) override;
  int Sync(int handle) override;
  int ErrorIndicator() override { return servedFailure_ ? servedError_ : system_.ErrorIndicator(); }

  int CreateExclusive(const char* name) override { return Forward(system_.CreateExclusive(name)); }
  int Remove(const char* name) override { return Forward(system_.Remove(name)); }
  int CreatePrivateDirectory(char* pathTemplate) override {
    return Forward(system_.CreatePrivateDirectory(pathTemplate));
  }
  int RemoveEmptyDirectory(const char* name) override {
    return Forward(system_.RemoveEmptyDirectory(name));
  }
  int Rename(const char* from, const char* to) override {
    return Forward(system_.Rename(from, to));
  }
  uint16_t ProcessNumber() override { return system_.ProcessNumber(); }
  bool SameFile(const char* first, const char* second) override {
    return !IsServed(first) && !IsServed(second) && system_.SameFile(first, second);
  }
  bool IsOpenFileAt(int handle, const char* name) override {
    return !IsServedHandle(handle) && system_.IsOpenFileAt(handle, name);
  }
  NameKind ExamineName(const char* name, FileAttributes& attributes) override;
  FileAttributes NewFileAttributes() override { return system_.NewFileAttributes(); }
  void StartSync(int handle) override {
    if (!IsServedHandle(handle)) system_.StartSync(handle);
  }
  void ApplyAttributes(int handle, const FileAttributes& attributes) override {
    if (!IsServedHandle(handle)) system_.ApplyAttributes(handle, attributes);
  }
  const char* DirectorySeparators() override { return system_.DirectorySeparators(); }
  size_t TemporaryDirectory(char* buffer, size_t size) override {
    return system_.TemporaryDirectory(buffer, size);
  }
  bool IsEnvironmentVariableSet(const char* name) override {
    return system_.IsEnvironmentVariableSet(name);
  }

 private:
  // Far above any descriptor a system hands out, and apart from those of the test platforms.
  static constexpr int kInputHandle = (1 << 30) + 16;
  static constexpr int kOutputHandle = kInputHandle + 1;

  bool IsServed(const char* name) const { return name == kInputName || name == kOutputName; }
  bool IsServedHandle(int handle) const {
    return handle == kInputHandle || handle == kOutputHandle;
  }
  int Forward(int result) {
    servedFailure_ = false;
    return result;
  }
  // A failure of a served file: -1 with `reason` for ErrorIndicator.
  int Fail(int reason) {
    servedFailure_ = true;
    servedError_ = reason;
    return -1;
  }

  Platform& system_;
  ServedInput* input_;
  ServedOutput* output_;
  bool inputOpen_ = false;
  bool outputOpen_ = false;
  bool servedFailure_ = false;
  int servedError_ = 0;
};

}  // namespace vorelkaw
