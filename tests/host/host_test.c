/* A host's view of the library: loads the shared library at run time, as a host application
 * does (dlopen on POSIX, LoadLibraryA on Windows), and converts through the exported functions
 * only. Every example document must give exactly the committed worksheet bytes, on every
 * platform; with --workbooks, each example is converted into a workbook at the name given, whose
 * cells a reader then compares.
 *
 *   host_c_test LIBRARY WORKDIR [EXAMPLE EXPECTED]...
 *   host_c_test LIBRARY WORKDIR --workbooks [EXAMPLE WORKBOOK]... */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "vorelkaw/vorelkaw.h"

#if VORELKAW_VERSION_MAJOR != PROJECT_VERSION_MAJOR || \
    VORELKAW_VERSION_MINOR != PROJECT_VERSION_MINOR || \
    VORELKAW_VERSION_PATCH != PROJECT_VERSION_PATCH
#error "the header's version is not the project's"
#endif

/* The progress procedure's type under its old name is the same type. */
static int16_t NoProgress(int16_t percent) { return (int16_t)(percent * 0); }
static W4WProgressCallback const kCallback = NoProgress;
static ProgressCallback const kSameCallback = kCallback;

typedef int16_t (*ConvertFunction)(const char*, const char*, const char*, int32_t,
                                   ProgressCallback);
typedef const char* (*MessageFunction)(void);
typedef long long (*OffsetFunction)(void);
typedef long (*LineFunction)(void);

struct Library {
  ConvertFunction convert;
  MessageFunction message;
  OffsetFunction offset;
  LineFunction line;
};

static int failures = 0;

static void Check(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* The library's functions, looked up by their plain names; 0 when it cannot be loaded. */
static int LoadLibraryFunctions(const char* path, struct Library* library) {
  /* Symbol lookups hand out functions as object pointers; copying the bytes is the portable
   * way back. */
#ifdef _WIN32
  HMODULE module = LoadLibraryA(path);
  FARPROC convert, message, offset, line;
  if (module == NULL) {
    fprintf(stderr, "LoadLibraryA(%s): error %lu\n", path, (unsigned long)GetLastError());
    return 0;
  }
  convert = GetProcAddress(module, "W4WT");
  message = GetProcAddress(module, "W4WLastMessage");
  offset = GetProcAddress(module, "W4WLastOffset");
  line = GetProcAddress(module, "W4WLastLine");
#else
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  void* convert;
  void* message;
  void* offset;
  void* line;
  if (module == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 0;
  }
  convert = dlsym(module, "W4WT");
  message = dlsym(module, "W4WLastMessage");
  offset = dlsym(module, "W4WLastOffset");
  line = dlsym(module, "W4WLastLine");
#endif
  memcpy(&library->convert, &convert, sizeof library->convert);
  memcpy(&library->message, &message, sizeof library->message);
  memcpy(&library->offset, &offset, sizeof library->offset);
  memcpy(&library->line, &line, sizeof library->line);
  return 1;
}

/* Sets W4WSAV to `value`, or removes it for NULL, where a host of the platform sets it. */
static void SetInputKeeping(const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA("W4WSAV", value);
#else
  if (value != NULL) {
    setenv("W4WSAV", value, 1);
  } else {
    unsetenv("W4WSAV");
  }
#endif
}

static int Exists(const char* path) {
#ifdef _WIN32
  return _access(path, 0) == 0;
#else
  return access(path, F_OK) == 0;
#endif
}

static void WriteDocument(const char* path) {
  static const char document[] =
      "Hello\x1b\x1dHNL\x1e"
      "42\x1b\x1dHNL\x1e";
  FILE* file = fopen(path, "wb");
  fwrite(document, 1, sizeof document - 1, file);
  fclose(file);
}

/* The whole file in a buffer from malloc, its size in `size`; NULL when it cannot be read. */
static char* ReadWholeFile(const char* path, long* size) {
  FILE* file = fopen(path, "rb");
  char* bytes;
  if (file == NULL) return NULL;
  fseek(file, 0, SEEK_END);
  *size = ftell(file);
  fseek(file, 0, SEEK_SET);
  bytes = malloc((size_t)*size + 1);
  if (bytes != NULL && fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
    free(bytes);
    bytes = NULL;
  }
  fclose(file);
  return bytes;
}

/* A conversion on a thread of its own, to show that what the last call recorded is per thread. */
struct OtherThread {
  ConvertFunction convert;
  OffsetFunction offset;
  const char* input;
  const char* output;
  long long offsetSeen;
};

static void* ConvertOnOtherThread(void* argument) {
  struct OtherThread* other = argument;
  WriteDocument(other->input);
  other->convert(other->input, other->output, "1", 0, NULL);
  other->offsetSeen = other->offset();
  return NULL;
}

static int16_t StopAtOnce(int16_t percent) {
  (void)percent;
  return 1;
}

static void CheckTheCalls(const struct Library* library, const char* input, const char* output) {
  remove(output);
  SetInputKeeping(NULL);
  Check(kSameCallback == NoProgress, "both callback names take the same procedure");
  Check(strcmp(library->message(), "Success") == 0, "the message before any call");
  Check(library->offset() == -1 && library->line() == 0, "no position before any call");

  WriteDocument(input);
  Check(library->convert(input, output, "1", 0, NULL) == W4W_OK, "a document converts");
  Check(strcmp(library->message(), "Success") == 0, "success message");
  Check(Exists(output), "the worksheet exists");
  Check(!Exists(input), "the input is removed without W4WSAV");

  WriteDocument(input);
  SetInputKeeping("");
  Check(library->convert(input, output, "1", 0, StopAtOnce) == W4W_OK,
        "a stopped conversion returns 0");
  Check(strcmp(library->message(), "Conversion terminated by caller") == 0, "stop message");
  Check(Exists(input), "W4WSAV keeps the input, even when it is empty");

  Check(library->convert(input, output, "2", 0, NULL) == W4W_BAD_INPUT, "selector 2 is refused");
  Check(strcmp(library->message(), "Unknown error") == 0, "bad selector message");

  {
    /* Two lines, then an ESC that no GS follows at byte 12: "Hello", HNL, "x". */
    static const char bad[] =
        "Hello\x1b\x1dHNL\x1e"
        "x\x1bXHNL\x1e";
    FILE* file = fopen(input, "wb");
    fwrite(bad, 1, sizeof bad - 1, file);
    fclose(file);
  }
  Check(library->convert(input, output, "1", 0, NULL) == W4W_BAD_INPUT, "a bad escape sequence");
  Check(library->offset() == 12 && library->line() == 2, "the bad escape's offset and line");
  {
    char otherInput[4096];
    struct OtherThread other;
    pthread_t thread;
    snprintf(otherInput, sizeof otherInput, "%s.other", input);
    other.convert = library->convert;
    other.offset = library->offset;
    other.input = otherInput;
    other.output = output;
    other.offsetSeen = 0;
    Check(pthread_create(&thread, NULL, ConvertOnOtherThread, &other) == 0, "a second thread");
    pthread_join(thread, NULL);
    Check(other.offsetSeen == -1, "the other thread's success has no position");
    Check(library->offset() == 12 && library->line() == 2, "this thread's position is its own");
    remove(otherInput);
  }

  remove(input);
  Check(library->convert(input, output, "1", 0, NULL) == W4W_FILE_ERROR, "a missing input");
  Check(strcmp(library->message(), "Can't find input file") == 0, "missing input message");
  Check(library->offset() == -1 && library->line() == 0, "a missing input has no position");
  remove(output);
}

/* Writes `size` bytes to a new file `path`; 0 when that fails. */
static int WriteWholeFile(const char* path, const char* bytes, long size) {
  FILE* file = fopen(path, "wb");
  int written;
  if (file == NULL) return 0;
  written = fwrite(bytes, 1, (size_t)size, file) == (size_t)size;
  return fclose(file) == 0 && written;
}

/* Converts a copy of `example` (the library removes its input unless W4WSAV is seen) through
 * `input` into `output` with `selector`; the return code, or -1 when the copy cannot be made. */
static int16_t ConvertACopy(const struct Library* library, const char* example, const char* input,
                            const char* output, const char* selector) {
  long documentSize = 0;
  char* document = ReadWholeFile(example, &documentSize);
  int16_t code = -1;
  remove(output);
  if (document != NULL && WriteWholeFile(input, document, documentSize)) {
    code = library->convert(input, output, selector, 0, NULL);
  }
  free(document);
  remove(input);
  return code;
}

/* Converts `example` into `output` and compares the worksheet with the bytes of `expected`. */
static void CheckTheExample(const struct Library* library, const char* example,
                            const char* expected, const char* input, const char* output) {
  long actualSize = 0, expectedSize = 0;
  char* actualBytes;
  char* expectedBytes;
  const int16_t code = ConvertACopy(library, example, input, output, "1");
  actualBytes = ReadWholeFile(output, &actualSize);
  expectedBytes = ReadWholeFile(expected, &expectedSize);
  if (code != W4W_OK || actualBytes == NULL || expectedBytes == NULL ||
      actualSize != expectedSize || memcmp(actualBytes, expectedBytes, (size_t)actualSize) != 0) {
    fprintf(stderr, "FAILED: %s gives return code %d and %ld bytes; %s holds %ld bytes\n", example,
            code, actualSize, expected, expectedSize);
    ++failures;
  }
  free(actualBytes);
  free(expectedBytes);
  remove(output);
}

/* Converts `example` into the workbook `workbook`, which stays for a reader. */
static void ConvertTheExample(const struct Library* library, const char* example,
                              const char* workbook, const char* input) {
  const int16_t code = ConvertACopy(library, example, input, workbook, "x");
  if (code != W4W_OK || !Exists(workbook)) {
    fprintf(stderr, "FAILED: %s gives return code %d (%s) and no workbook\n", example, code,
            library->message());
    ++failures;
  }
}

int main(int argc, char** argv) {
  struct Library library;
  char input[4096], output[4096];
  int pair;
  const int workbooks = argc > 3 && strcmp(argv[3], "--workbooks") == 0;
  const int first = workbooks ? 4 : 3;
  if (argc < 3 || (argc - first) % 2 != 0) {
    fprintf(stderr, "usage: %s LIBRARY WORKDIR [--workbooks] [EXAMPLE EXPECTED]...\n", argv[0]);
    return 2;
  }
  if (!LoadLibraryFunctions(argv[1], &library)) return 1;
  if (library.convert == NULL || library.message == NULL || library.offset == NULL ||
      library.line == NULL) {
    fprintf(stderr, "FAILED: the four functions are exported\n");
    return 1;
  }
  snprintf(input, sizeof input, "%s/host-input.rdo", argv[2]);
  snprintf(output, sizeof output, "%s/host-output.wk1", argv[2]);

  if (workbooks) {
    SetInputKeeping(NULL);
    for (pair = first; pair + 1 < argc; pair += 2) {
      ConvertTheExample(&library, argv[pair], argv[pair + 1], input);
    }
  } else {
    CheckTheCalls(&library, input, output);
    SetInputKeeping(NULL);
    for (pair = first; pair + 1 < argc; pair += 2) {
      CheckTheExample(&library, argv[pair], argv[pair + 1], input, output);
    }
  }

  if (failures != 0) return 1;
  printf("host test passed: %d examples\n", (argc - first) / 2);
  return 0;
}
