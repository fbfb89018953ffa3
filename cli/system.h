// What the tool needs from the system that POSIX and Windows provide differently; one
// implementation per system (system_posix.cc, system_windows.cc), chosen by the build.
#pragma once

#include <fcntl.h>

#include <string>

namespace vorelkaw::cli {

// Flags for every descriptor the tool opens: close-on-exec on POSIX; on Windows binary mode,
// since its C run-time translates line ends otherwise, and not inherited by child processes.
// With kNonBlockingDescriptorFlags a FIFO without a writer opens at once; Windows has no FIFOs.
#ifdef _WIN32
inline constexpr int kDescriptorFlags = O_BINARY | O_NOINHERIT;
inline constexpr int kNonBlockingDescriptorFlags = kDescriptorFlags;
#else
inline constexpr int kDescriptorFlags = O_CLOEXEC;
inline constexpr int kNonBlockingDescriptorFlags = O_NONBLOCK | O_CLOEXEC;
#endif

// Opens the null device on each of standard input, output and error that the tool was started
// without, before anything else opens a file: otherwise the first files the tool opens would
// take their numbers, and its messages would be written into them. Nothing to do on Windows,
// where a missing standard handle is never reused for a file.
void OpenMissingStandardDescriptors();

// Puts standard input and output in binary mode, so that worksheets pass through them byte for
// byte. Nothing to do on POSIX.
void UseBinaryStandardStreams();

// Makes a write to a pipe whose reader has gone fail with EPIPE instead of ending the process
// (POSIX's SIGPIPE). Windows has no such signal: the write fails there anyway.
void IgnoreBrokenPipes();

// Makes a new directory that only the user may enter, in $TMPDIR or /tmp (POSIX) or the user's
// temporary directory (Windows), and puts its absolute path in `path`. Returns 0, or the
// system's error number.
int MakePrivateDirectory(std::string& path);

// Waits until standard input has something to read. Returns 0; the system's error number; EINTR
// when a stop signal arrived meanwhile (POSIX; on Windows the read itself waits).
int WaitForInput();

// Waits until standard output can take kAtomicOutput bytes without blocking. Returns 0; the
// system's error number; EINTR when a stop signal arrived meanwhile (POSIX; on Windows the
// write itself waits).
int WaitForOutput();
// What a pipe takes at once when it has room at all.
inline constexpr size_t kAtomicOutput = 4096;

// True when `path` lies in the system's trees of devices and processes (/dev, /proc, through
// any symbolic link to a directory on the way): a file put there by rename would replace a
// device's name, /dev/stdout among them. /dev/shm, which holds only files, is not among them.
// Windows has no such trees.
bool InSystemFileTree(const std::string& path);

// What std::filesystem::equivalent answers, without an error code: true when both names exist and
// denote one file, a regular file or a directory, following symbolic links. On POSIX the two
// stat calls are made on the names as they are, since a batch asks this of every input and
// its output before its first conversion starts.
bool DenoteOneFile(const std::string& first, const std::string& second);

// 0 when the user may add and replace names in `directory`, else the system's error number.
int DirectoryAccessError(const std::string& directory);

}  // namespace vorelkaw::cli
