// A Platform for tests: forwards to the real system and can be told to fail a chosen call.
// Counts live memory blocks and logs the raw file calls, so tests can check what reached the
// system and that nothing leaked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/platform.h"

namespace vorelkaw::testing {

// Which platform call a fault is aimed at.
enum class Call : uint8_t {
  kGlobalAlloc,
  kGlobalLock,
  kOpen,
  kClose,
  kSeek,
  kRead,
  kWrite,
  kSync,
  kCreateExclusive,
  kRename,
  kRemove,
  kCreatePrivateDirectory,
};

// How a faulted write fails.
enum class WriteFault : uint8_t {
  kError,    // -1 with EIO
  kNoSpace,  // -1 with ENOSPC
  kShort,    // takes half of the bytes (at least 1 fewer than asked)
};

struct RawCall {
  Call call;
  int handle;
  int64_t argument;  // count for read/write, offset for seek
  int64_t result;
};

class FaultPlatform final : public Platform {
 public:
  FaultPlatform();
  ~FaultPlatform() override;

  // Makes the n-th call (1-based, counted from now) of `call` fail; with `persistent` every
  // later one fails as well. 0 switches the fault off.
  void FailAt(Call call, int n, bool persistent = false, WriteFault how = WriteFault::kError);
  void ClearFaults();
  // Calls of `call` made so far.
  int CallCount(Call call) const;
  // True once an armed fault has been triggered.
  bool FaultTriggered() const { return triggered_; }

  int LiveBlocks() const { return liveBlocks_; }
  // The most bytes of global memory held at once since construction or ResetPeakBytes.
  uint64_t PeakBytes() const { return peakBytes_; }
  void ResetPeakBytes() { peakBytes_ = liveBytes_; }
  int OpenHandles() const { return openHandles_; }
  // StartSync calls made so far: hints, forwarded but neither logged nor faulted.
  int StartedSyncs() const { return startedSyncs_; }
  const std::vector<RawCall>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  void SetProcessNumber(uint16_t number) { processNumber_ = number; }
  // Serves a read-only document of `size` bytes at `name` that lives nowhere but in `fill`,
  // which writes `count` bytes of the document from `offset` on into `destination`: a
  // document of many gigabytes needs no disk.
  using DocumentFill = std::function<void(int64_t offset, char* destination, int count)>;
  void ServeVirtualDocument(const std::string& name, int64_t size, DocumentFill fill);
  // The separators DirectorySeparators() answers, to try another platform's paths.
  void SetDirectorySeparators(const char* separators) { separators_ = separators; }

  GlobalHandle GlobalAlloc(uint32_t bytes) override;
  void* GlobalLock(GlobalHandle handle) override;
  void GlobalUnlock(GlobalHandle handle) override;
  void GlobalFree(GlobalHandle handle) override;
  int LocalInit(uint16_t segment, uint16_t start, uint16_t size) override;
  int Open(const char* name, OpenMode mode) override;
  int Close(int handle) override;
  int64_t Seek(int handle, int64_t offset, int whence) override;
  int Read(int handle, void* destination, int count) override;
  int Write(int handle, const void* source, int count) override;
  int Sync(int handle) override;
  void StartSync(int handle) override;
  int ErrorIndicator() override { return error_; }
  int CreateExclusive(const char* name) override;
  int Remove(const char* name) override;
  int CreatePrivateDirectory(char* pathTemplate) override;
  int RemoveEmptyDirectory(const char* name) override { return system_.RemoveEmptyDirectory(name); }
  int Rename(const char* from, const char* to) override;
  uint16_t ProcessNumber() override { return processNumber_; }
  bool SameFile(const char* first, const char* second) override;
  bool IsOpenFileAt(int handle, const char* name) override;
  NameKind ExamineName(const char* name, FileAttributes& attributes) override;
  FileAttributes NewFileAttributes() override;
  void ApplyAttributes(int handle, const FileAttributes& attributes) override;
  const char* DirectorySeparators() override {
    return separators_ != nullptr ? separators_ : system_.DirectorySeparators();
  }
  size_t TemporaryDirectory(char* buffer, size_t size) override {
    return system_.TemporaryDirectory(buffer, size);
  }
  bool IsEnvironmentVariableSet(const char* name) override {
    return system_.IsEnvironmentVariableSet(name);
  }

 private:
  struct Fault {
    int remaining = 0;  // calls until the fault; 0 = off
    bool persistent = false;
    bool fired = false;
    WriteFault how = WriteFault::kError;
  };
  bool ShouldFail(Call call);
  int Fail(int reason);

  Platform& system_;
  Fault faults_[12];
  int counts_[12] = {};
  bool triggered_ = false;
  int liveBlocks_ = 0;
  uint64_t liveBytes_ = 0;
  uint64_t peakBytes_ = 0;
  int openHandles_ = 0;
  int startedSyncs_ = 0;
  int error_ = 0;
  struct VirtualDocument {
    std::string name;
    int64_t size = 0;
    DocumentFill fill;
    int64_t position = 0;
    bool open = false;
  };
  bool IsVirtual(int handle) const { return virtual_.open && handle == kVirtualHandle; }
  // Far above any descriptor the system hands out in a test.
  static constexpr int kVirtualHandle = 1 << 30;

  uint16_t processNumber_ = 4242;
  VirtualDocument virtual_;
  const char* separators_ = nullptr;
  std::vector<RawCall> log_;
};

}  // namespace vorelkaw::testing
