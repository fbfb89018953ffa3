// Fault sweeps: one operation run again and again on a FaultPlatform, with the k-th call of one
// kind failing for k = 1, 2, ... until a run no longer makes k such calls. Each run is handed to
// a check together with what every failed call was for, told from the calls around it, so the
// check can name the outcome that fault must have.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "testing/fault_platform.h"

namespace vorelkaw::testing {

// One row of a sweep table: which call fails, whether every later one fails too, and how a
// faulted write fails.
struct FaultClass {
  const char* name;
  Call call;
  bool persistent;
  WriteFault how = WriteFault::kError;
};

// What a failed call was for.
enum class FaultSite : uint8_t {
  kNameBlock,       // memory taken before any temporary name was reserved
  kSetUp,           // memory taken after the name was reserved and before any file was opened
  kInputOpen,       // opening the input, or the memory that opening it takes
  kOutputOpen,      // creating the output, or the memory that creating it takes
  kInputSize,       // seeking the input's end to learn its size
  kInput,           // reading the input, seeking anywhere else in it, closing it
  kReading,         // memory taken while a file is open (tables, separator strings)
  kOutput,          // writing, seeking, syncing or closing the output
  kReserveName,     // creating the temporary file exclusively
  kRename,          // putting the finished output in place
  kRemove,          // removing a file
  kRemoveWorkFile,  // removing a file of a writer's private directory (which then stays)
};

const char* FaultSiteName(FaultSite site);

struct SweepRun {
  int ordinal = 0;                  // the first failing call was the ordinal-th of its kind
  std::vector<FaultSite> failures;  // every failed call, in order; empty: the run was untouched
};

// Runs `operation` on a fresh FaultPlatform per run, the fault of `fault` armed at call k, for
// k = 1, 2, ... up to the first run that the fault does not touch (which is passed to `check`
// too, with no failures). After each run it checks that no memory block and no file handle is
// left, then calls `check`. Returns the number of runs made; fails the test when the sweep
// does not end within `limit` runs.
int SweepFaults(const FaultClass& fault, const std::function<void(Platform&)>& operation,
                const std::function<void(const SweepRun&)>& check, int limit = 20000);

}  // namespace vorelkaw::testing
