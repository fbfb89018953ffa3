/*
 * A sweep runs the operation once per ordinal, each time on a new FaultPlatform wrapped in a
 * SiteTracker. The tracker forwards every call, and from the handles, names and allocations it has
 * seen it works out what a failing call was for. SweepFaults then checks for leaks, passes the
 * collected sites to the caller's check and stops after the first run in which the fault was not
 * triggered. The tracker's answers rest on call order, so its state has to be updated at the right
 * point around each forwarded call.
 */
#include "testing/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "support/buffered_file.h"
#include "support/memory_blocks.h"

namespace vorelkaw::testing {
namespace {

// Passes every call on to a FaultPlatform and notes, for each call that the armed fault made
// fail, what the call was for.
class SiteTracker final : public Platform {
 public:
  // Keeps references only, so both the platform and the fault class must outlive the tracker.
  SiteTracker(FaultPlatform& inner, const FaultClass& fault) : inner_(inner), fault_(fault) {}

  const std::vector<FaultSite>& failures() const { return failures_; }

  GlobalHandle GlobalAlloc(uint32_t bytes) override {
    const GlobalHandle handle = inner_.GlobalAlloc(bytes);
    // Stored before MemorySite reads it, so a failed allocation is judged by its own size.
    lastAllocation_ = bytes;
    Note(Call::kGlobalAlloc, MemorySite());
    return handle;
  }
  void* GlobalLock(GlobalHandle handle) override {
    void* address = inner_.GlobalLock(handle);
    // Judged by the size of the latest allocation, so a lock is placed correctly when it follows
    // the allocation of its own block.
    Note(Call::kGlobalLock, MemorySite());
    return address;
  }
  // Unlocking and freeing are not noted, so they do not end the span in which memory is put down
  // to the last open.
  void GlobalUnlock(GlobalHandle handle) override { inner_.GlobalUnlock(handle); }
  void GlobalFree(GlobalHandle handle) override { inner_.GlobalFree(handle); }
  int LocalInit(uint16_t segment, uint16_t start, uint16_t size) override {
    return inner_.LocalInit(segment, start, size);
  }

  int Open(const char* name, OpenMode mode) override {
    const int handle = inner_.Open(name, mode);
    // The finished workbook, read back from the work directory, is the output's.
    const FaultSite site = mode == OpenMode::kReadRegular && !InWorkDirectory(name)
                               ? FaultSite::kInputOpen
                               : FaultSite::kOutputOpen;
    Note(Call::kOpen, site);
    // A failed open clears the flag too, so memory taken after it is not put down to that open.
    justOpened_ = handle >= 0;
    if (handle >= 0) {
      openSite_ = site;
      // Two labels for one file: openSite_ is for the memory taken next, this one for later reads,
      // writes, seeks and the close.
      handleSites_[handle] = site == FaultSite::kInputOpen ? FaultSite::kInput : FaultSite::kOutput;
    }
    return handle;
  }
  int Close(int handle) override {
    // Looked up before the entry is erased; afterwards an output handle would be taken for the
    // input.
    const FaultSite site = HandleSite(handle);
    const int result = inner_.Close(handle);
    // Erased even when the close fails, so a reused handle number does not keep the old label.
    handleSites_.erase(handle);
    Note(Call::kClose, site);
    return result;
  }
  int64_t Seek(int handle, int64_t offset, int whence) override {
    const int64_t result = inner_.Seek(handle, offset, whence);
    const FaultSite site = HandleSite(handle);
    // Only a seek from the input's end counts as asking its size; the same seek on the output
    // stays an output call.
    Note(Call::kSeek,
         site == FaultSite::kInput && whence == SEEK_END ? FaultSite::kInputSize : site);
    return result;
  }
  int Read(int handle, void* destination, int count) override {
    const int result = inner_.Read(handle, destination, count);
    Note(Call::kRead, HandleSite(handle));
    return result;
  }
  int Write(int handle, const void* source, int count) override {
    const int result = inner_.Write(handle, source, count);
    Note(Call::kWrite, HandleSite(handle));
    return result;
  }
  int Sync(int handle) override {
    const int result = inner_.Sync(handle);
    Note(Call::kSync, HandleSite(handle));
    return result;
  }
  int ErrorIndicator() override { return inner_.ErrorIndicator(); }

  int CreateExclusive(const char* name) override {
    const int result = inner_.CreateExclusive(name);
    // Set even when the creation failed: from here on, memory no longer counts as the name
    // block's.
    reserved_ = true;
    Note(Call::kCreateExclusive, FaultSite::kReserveName);
    // The reserved file's handle is the one the worksheet is written through.
    if (result >= 0) handleSites_[result] = FaultSite::kOutput;
    return result;
  }
  int Remove(const char* name) override {
    const int result = inner_.Remove(name);
    Note(Call::kRemove, InWorkDirectory(name) ? FaultSite::kRemoveWorkFile : FaultSite::kRemove);
    return result;
  }
  int CreatePrivateDirectory(char* pathTemplate) override {
    const int result = inner_.CreatePrivateDirectory(pathTemplate);
    Note(Call::kCreatePrivateDirectory, FaultSite::kOutputOpen);
    // Copied only after success, from the buffer the call was given; until then no path counts as
    // inside a work directory.
    if (result == 0) workDirectory_ = pathTemplate;
    return result;
  }
  int RemoveEmptyDirectory(const char* name) override { return inner_.RemoveEmptyDirectory(name); }
  int Rename(const char* from, const char* to) override {
    const int result = inner_.Rename(from, to);
    Note(Call::kRename, FaultSite::kRename);
    return result;
  }
  uint16_t ProcessNumber() override { return inner_.ProcessNumber(); }
  bool SameFile(const char* first, const char* second) override {
    return inner_.SameFile(first, second);
  }
  bool IsOpenFileAt(int handle, const char* name) override {
    return inner_.IsOpenFileAt(handle, name);
  }
  NameKind ExamineName(const char* name, FileAttributes& attributes) override {
    return inner_.ExamineName(name, attributes);
  }
  FileAttributes NewFileAttributes() override { return inner_.NewFileAttributes(); }
  void ApplyAttributes(int handle, const FileAttributes& attributes) override {
    inner_.ApplyAttributes(handle, attributes);
  }
  const char* DirectorySeparators() override { return inner_.DirectorySeparators(); }
  size_t TemporaryDirectory(char* buffer, size_t size) override {
    return inner_.TemporaryDirectory(buffer, size);
  }
  bool IsEnvironmentVariableSet(const char* name) override {
    return inner_.IsEnvironmentVariableSet(name);
  }

 private:
  // The character after the directory's name must be a separator: with /tmp/ab, the path /tmp/ab/x
  // is inside, while /tmp/abc and /tmp/ab itself are not. The emptiness test matters because every
  // path starts with an empty string, and the length test keeps the index in range.
  bool InWorkDirectory(const char* name) const {
    const std::string_view path(name);
    return !workDirectory_.empty() && path.size() > workDirectory_.size() &&
           path.starts_with(workDirectory_) &&
           std::strchr(inner_.DirectorySeparators(), path[workDirectory_.size()]) != nullptr;
  }

  // Memory right after a successful open belongs to that open (its table and buffer); a file
  // buffer taken later is the one for the reserved output, which is never opened by name;
  // other memory while the input is open serves the reading; before, the name block or the
  // set-up.
  FaultSite MemorySite() const {
    // The tests run from the most specific to the most general and the first match wins.
    if (justOpened_) return openSite_;
    // The allocation includes the block header, so it is added to the buffer size. This comes
    // before the test for an open input, which would otherwise claim the buffer as reading memory.
    if (lastAllocation_ == kFileBufferSize + kBlockHeaderSize) return FaultSite::kOutputOpen;
    const bool inputOpen =
        std::any_of(handleSites_.begin(), handleSites_.end(),
                    [](const auto& open) { return open.second == FaultSite::kInput; });
    if (inputOpen) return FaultSite::kReading;
    return reserved_ ? FaultSite::kSetUp : FaultSite::kNameBlock;
  }

  FaultSite HandleSite(int handle) const {
    const auto found = handleSites_.find(handle);
    // A handle with no entry, such as one already closed, is taken for the input's.
    return found != handleSites_.end() ? found->second : FaultSite::kInput;
  }

  // Called after each call of kind `call`: the armed fault strikes the call at which it first
  // shows as triggered and, when persistent, every later call of its kind.
  void Note(Call call, FaultSite site) {
    // Done ahead of the early returns, so any other noted call ends the open's span, even when the
    // armed fault is of a different kind.
    if (call != Call::kGlobalAlloc && call != Call::kGlobalLock && call != Call::kOpen) {
      justOpened_ = false;
    }
    if (call != fault_.call || !inner_.FaultTriggered()) return;
    // The platform still reports a single fault as triggered on later calls, so fired_ keeps those
    // out. With the fault at call 3, a single one notes call 3 only, a persistent one notes 3, 4,
    // 5 and so on.
    if (fired_ && !fault_.persistent) return;
    fired_ = true;
    failures_.push_back(site);
  }

  FaultPlatform& inner_;
  const FaultClass& fault_;
  // Holds open handles only, which is how MemorySite can tell whether the input is open.
  std::map<int, FaultSite> handleSites_;
  // Read only while justOpened_ is set, and by then an open has assigned it.
  FaultSite openSite_ = FaultSite::kInputOpen;
  bool justOpened_ = false;
  std::string workDirectory_;  // the private directory a writer made, once it made one
  uint32_t lastAllocation_ = 0;
  bool reserved_ = false;
  bool fired_ = false;
  std::vector<FaultSite> failures_;
};

}  // namespace

const char* FaultSiteName(FaultSite site) {
  switch (site) {
    case FaultSite::kNameBlock:
      return "name block";
    case FaultSite::kSetUp:
      return "set-up";
    case FaultSite::kInputOpen:
      return "input open";
    case FaultSite::kOutputOpen:
      return "output open";
    case FaultSite::kInputSize:
      return "input size";
    case FaultSite::kInput:
      return "input";
    case FaultSite::kReading:
      return "reading";
    case FaultSite::kOutput:
      return "output";
    case FaultSite::kReserveName:
      return "reserving the name";
    case FaultSite::kRename:
      return "rename";
    case FaultSite::kRemove:
      return "remove";
    case FaultSite::kRemoveWorkFile:
      return "remove in the work directory";
  }
  return "?";
}

// An operation that makes 4 such calls when nothing fails takes 5 runs: four with a fault and a
// last one without, so the result is 5.
int SweepFaults(const FaultClass& fault, const std::function<void(Platform&)>& operation,
                const std::function<void(const SweepRun&)>& check, int limit) {
  for (int ordinal = 1; ordinal <= limit; ++ordinal) {
    // New for every run, so call counts start over and blocks or handles left by one run do not
    // show up in the next.
    FaultPlatform platform;
    platform.FailAt(fault.call, ordinal, fault.persistent, fault.how);
    SiteTracker tracker(platform, fault);
    // Everything the operation takes must be released before it returns, since the leak checks
    // follow directly.
    operation(tracker);
    SweepRun run;
    run.ordinal = ordinal;
    run.failures = tracker.failures();
    std::string where = std::string(fault.name) + ", call " + std::to_string(ordinal);
    if (!run.failures.empty()) where += std::string(" (") + FaultSiteName(run.failures[0]) + ")";
    // Lasts until the end of this pass, so failures in the leak checks and in `check` name the
    // run; those raised inside the operation come too early for it.
    SCOPED_TRACE(where);
    EXPECT_EQ(platform.LiveBlocks(), 0) << "memory blocks left";
    EXPECT_EQ(platform.OpenHandles(), 0) << "file handles left open";
    check(run);
    // Tested after `check`, so the run without a fault is checked as well.
    if (!platform.FaultTriggered()) return ordinal;
  }
  // Reached when every run up to the limit triggered the fault, or when the limit is below 1 and
  // nothing ran.
  ADD_FAILURE() << fault.name << ": the sweep did not end within " << limit << " runs";
  return limit;
}

}  // namespace vorelkaw::testing
