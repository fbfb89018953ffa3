/*
 * Stands between the code under test and the system platform. A call that can be faulted first
 * asks ShouldFail, which counts it and consults the fault armed by FailAt; a faulted file call
 * usually ends in Fail, which sets what ErrorIndicator answers. Other requests go on to system_
 * or, when they concern the virtual document, are answered from its fill function. Memory comes
 * from malloc and is tallied here, so tests can compare live blocks and peak bytes.
 */
#include "testing/fault_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace vorelkaw::testing {
namespace {
constexpr int kCalls = 12;
int Index(Call call) { return static_cast<int>(call); }
}  // namespace

FaultPlatform::FaultPlatform() : system_(SystemPlatform()) {}
FaultPlatform::~FaultPlatform() = default;

// There is one slot per kind of call, so arming again replaces the earlier fault, whether it has
// fired or not.
void FaultPlatform::FailAt(Call call, int n, bool persistent, WriteFault how) {
  Fault& fault = faults_[Index(call)];
  fault.remaining = n;
  fault.persistent = persistent;
  fault.fired = false;
  fault.how = how;
}

// Disarms the slots only; call counts, triggered_ and the last error stay as they are.
void FaultPlatform::ClearFaults() {
  for (Fault& fault : faults_) fault = Fault{};
}

int FaultPlatform::CallCount(Call call) const { return counts_[Index(call)]; }

bool FaultPlatform::ShouldFail(Call call) {
  ++counts_[Index(call)];
  Fault& fault = faults_[Index(call)];
  // Tested before remaining, which is 0 once the fault has fired and would read as switched off.
  // With n = 2 the first call takes remaining from 2 to 1 and passes, the second takes it to 0 and
  // fails; from the third on, persistent decides.
  if (fault.fired) return fault.persistent;
  if (fault.remaining == 0) return false;
  if (--fault.remaining != 0) return false;
  fault.fired = true;
  triggered_ = true;
  return true;
}

int FaultPlatform::Fail(int reason) {
  error_ = reason;
  return -1;
}

// Each block carries its size in front of it, so the bytes held can be counted at every free.
constexpr size_t kSizeHeader = alignof(std::max_align_t);

// The handle is the address just past the size header. That header is as long as the strictest
// fundamental alignment, so the caller's part stays suitably aligned. A refused request changes
// none of the memory tallies.
GlobalHandle FaultPlatform::GlobalAlloc(uint32_t bytes) {
  if (ShouldFail(Call::kGlobalAlloc)) return 0;
  auto* block = static_cast<unsigned char*>(std::malloc(kSizeHeader + bytes));
  if (block == nullptr) return 0;
  std::memcpy(block, &bytes, sizeof bytes);
  ++liveBlocks_;
  liveBytes_ += bytes;
  peakBytes_ = std::max(peakBytes_, liveBytes_);
  return reinterpret_cast<GlobalHandle>(block + kSizeHeader);
}

void* FaultPlatform::GlobalLock(GlobalHandle handle) {
  if (ShouldFail(Call::kGlobalLock)) return nullptr;
  return reinterpret_cast<void*>(handle);
}

void FaultPlatform::GlobalUnlock(GlobalHandle) {}

void FaultPlatform::GlobalFree(GlobalHandle handle) {
  if (handle == 0) return;
  auto* block = reinterpret_cast<unsigned char*>(handle) - kSizeHeader;
  uint32_t bytes = 0;
  std::memcpy(&bytes, block, sizeof bytes);
  --liveBlocks_;
  liveBytes_ -= bytes;
  std::free(block);
}

int FaultPlatform::LocalInit(uint16_t segment, uint16_t start, uint16_t size) {
  return system_.LocalInit(segment, start, size);
}

// Replaces an earlier virtual document, open or not. The name must not be empty, since Open takes
// an empty one to mean that none is served.
void FaultPlatform::ServeVirtualDocument(const std::string& name, int64_t size, DocumentFill fill) {
  virtual_ = VirtualDocument{name, size, std::move(fill), 0, false};
}

int FaultPlatform::Open(const char* name, OpenMode mode) {
  int result = -1;
  if (ShouldFail(Call::kOpen)) {
    result = Fail(EACCES);
  } else if (!virtual_.name.empty() && virtual_.name == name) {
    // One reader at a time, as there is a single position and a single handle value.
    if (mode != OpenMode::kReadRegular || virtual_.open) return Fail(EACCES);
    virtual_.open = true;
    virtual_.position = 0;
    result = kVirtualHandle;
    ++openHandles_;
  } else {
    result = system_.Open(name, mode);
    if (result < 0)
      error_ = system_.ErrorIndicator();
    else
      ++openHandles_;
  }
  log_.push_back({Call::kOpen, result, static_cast<int64_t>(mode), result});
  return result;
}

int FaultPlatform::Close(int handle) {
  int result = 0;
  if (ShouldFail(Call::kClose)) {
    // The handle is released all the same, as close(2) does on EIO.
    (void)system_.Close(handle);
    --openHandles_;
    result = Fail(EIO);
  } else if (IsVirtual(handle)) {
    virtual_.open = false;
    --openHandles_;
  } else {
    result = system_.Close(handle);
    if (result < 0)
      error_ = system_.ErrorIndicator();
    else
      --openHandles_;
  }
  log_.push_back({Call::kClose, handle, 0, result});
  return result;
}

int64_t FaultPlatform::Seek(int handle, int64_t offset, int whence) {
  int64_t result = -1;
  if (ShouldFail(Call::kSeek)) {
    result = Fail(EIO);
  } else if (IsVirtual(handle)) {
    const int64_t base = whence == SEEK_END ? virtual_.size : 0;
    // A refused seek leaves the position alone. With a size of 100, SEEK_END and -10 give 90,
    // while -101 gives EINVAL; a position past the end is accepted, and Read then finds nothing
    // left.
    result = base + offset < 0 ? Fail(EINVAL) : (virtual_.position = base + offset);
  } else {
    result = system_.Seek(handle, offset, whence);
    if (result < 0) error_ = system_.ErrorIndicator();
  }
  log_.push_back({Call::kSeek, handle, offset, result});
  return result;
}

int FaultPlatform::Read(int handle, void* destination, int count) {
  int result = -1;
  if (ShouldFail(Call::kRead)) {
    result = Fail(EIO);
  } else if (IsVirtual(handle)) {
    const int64_t left = virtual_.size > virtual_.position ? virtual_.size - virtual_.position : 0;
    result = static_cast<int>(std::min<int64_t>(count, left));
    if (result > 0) virtual_.fill(virtual_.position, static_cast<char*>(destination), result);
    virtual_.position += result;
    error_ = 0;
    return result;  // not logged: a virtual document may take millions of reads
  } else {
    result = system_.Read(handle, destination, count);
    // A result of 0 is the end of the file and not an error, so the indicator is cleared to tell
    // the two apart.
    if (result <= 0) error_ = result < 0 ? system_.ErrorIndicator() : 0;
  }
  log_.push_back({Call::kRead, handle, count, result});
  return result;
}

int FaultPlatform::Write(int handle, const void* source, int count) {
  int result = -1;
  if (ShouldFail(Call::kWrite)) {
    switch (faults_[Index(Call::kWrite)].how) {
      case WriteFault::kError:
        result = Fail(EIO);
        break;
      case WriteFault::kNoSpace:
        result = Fail(ENOSPC);
        break;
      case WriteFault::kShort:
        // Half of the bytes still go to the system: of 9 asked, 4 are passed on. A single byte
        // cannot be cut to a positive count, so it fails as a full disk would.
        result = count > 1 ? system_.Write(handle, source, count / 2) : Fail(ENOSPC);
        break;
    }
  } else {
    result = system_.Write(handle, source, count);
    if (result <= 0) error_ = system_.ErrorIndicator();
  }
  log_.push_back({Call::kWrite, handle, count, result});
  return result;
}

int FaultPlatform::Sync(int handle) {
  if (ShouldFail(Call::kSync)) return Fail(EIO);
  return system_.Sync(handle);
}

void FaultPlatform::StartSync(int handle) {
  ++startedSyncs_;
  system_.StartSync(handle);
}

int FaultPlatform::CreateExclusive(const char* name) {
  if (ShouldFail(Call::kCreateExclusive)) return Fail(EACCES);
  const int result = system_.CreateExclusive(name);
  // A created file comes with an open handle, which a later Close takes off the count again.
  if (result < 0)
    error_ = system_.ErrorIndicator();
  else
    ++openHandles_;
  return result;
}

int FaultPlatform::CreatePrivateDirectory(char* pathTemplate) {
  if (ShouldFail(Call::kCreatePrivateDirectory)) return Fail(EACCES);
  return system_.CreatePrivateDirectory(pathTemplate);
}

int FaultPlatform::Remove(const char* name) {
  if (ShouldFail(Call::kRemove)) return Fail(EACCES);
  return system_.Remove(name);
}

int FaultPlatform::Rename(const char* from, const char* to) {
  if (ShouldFail(Call::kRename)) return Fail(EACCES);
  const int result = system_.Rename(from, to);
  if (result < 0) error_ = system_.ErrorIndicator();
  return result;
}

// The name and attribute queries from here on go straight through: Call has no value for them, so
// they can be neither faulted nor counted.
bool FaultPlatform::SameFile(const char* first, const char* second) {
  return system_.SameFile(first, second);
}

bool FaultPlatform::IsOpenFileAt(int handle, const char* name) {
  return system_.IsOpenFileAt(handle, name);
}

NameKind FaultPlatform::ExamineName(const char* name, FileAttributes& attributes) {
  return system_.ExamineName(name, attributes);
}

FileAttributes FaultPlatform::NewFileAttributes() { return system_.NewFileAttributes(); }

void FaultPlatform::ApplyAttributes(int handle, const FileAttributes& attributes) {
  system_.ApplyAttributes(handle, attributes);
}

// Stops the build when an enumerator is inserted before kCreatePrivateDirectory and kCalls is not
// raised; faults_ and counts_ are declared with the same 12 and must grow with it.
static_assert(kCalls == static_cast<int>(Call::kCreatePrivateDirectory) + 1);

}  // namespace vorelkaw::testing
