/* A host's view of the library: loads libvorelkaw.so at run time, as a host application does,
 * and converts through the two exported functions only. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "vorelkaw/vorelkaw.h"

#if VORELKAW_VERSION_MAJOR != PROJECT_VERSION_MAJOR || \
    VORELKAW_VERSION_MINOR != PROJECT_VERSION_MINOR || VORELKAW_VERSION_PATCH != PROJECT_VERSION_PATCH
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

static int failures = 0;

static void Check(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

static void WriteDocument(const char* path) {
  static const char document[] = "Hello\x1b\x1dHNL\x1e" "42\x1b\x1dHNL\x1e";
  FILE* file = fopen(path, "wb");
  fwrite(document, 1, sizeof document - 1, file);
  fclose(file);
}

static int Exists(const char* path) { return access(path, F_OK) == 0; }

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

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s LIBRARY WORKDIR\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  /* dlsym hands out functions as object pointers; copying the bytes is the portable way back. */
  ConvertFunction convert = NULL;
  MessageFunction message = NULL;
  void* symbol = dlsym(library, "W4WT");
  memcpy(&convert, &symbol, sizeof convert);
  symbol = dlsym(library, "W4WLastMessage");
  memcpy(&message, &symbol, sizeof message);
  OffsetFunction offset = NULL;
  LineFunction line = NULL;
  symbol = dlsym(library, "W4WLastOffset");
  memcpy(&offset, &symbol, sizeof offset);
  symbol = dlsym(library, "W4WLastLine");
  memcpy(&line, &symbol, sizeof line);
  Check(convert != NULL && message != NULL && offset != NULL && line != NULL,
        "the four functions are exported");
  if (convert == NULL || message == NULL || offset == NULL || line == NULL) return 1;

  char input[4096], output[4096];
  snprintf(input, sizeof input, "%s/host-input.rdo", argv[2]);
  snprintf(output, sizeof output, "%s/host-output.wk1", argv[2]);
  unsetenv("W4WSAV");
  remove(output);

  Check(kSameCallback == NoProgress, "both callback names take the same procedure");
  Check(strcmp(message(), "Success") == 0, "the message before any call");
  Check(offset() == -1 && line() == 0, "no position before any call");

  WriteDocument(input);
  Check(convert(input, output, "1", 0, NULL) == W4W_OK, "a document converts");
  Check(strcmp(message(), "Success") == 0, "success message");
  Check(Exists(output), "the worksheet exists");
  Check(!Exists(input), "the input is removed without W4WSAV");

  WriteDocument(input);
  setenv("W4WSAV", "", 1);
  Check(convert(input, output, "1", 0, StopAtOnce) == W4W_OK, "a stopped conversion returns 0");
  Check(strcmp(message(), "Conversion terminated by caller") == 0, "stop message");
  Check(Exists(input), "W4WSAV keeps the input");

  Check(convert(input, output, "2", 0, NULL) == W4W_BAD_INPUT, "selector 2 is refused");
  Check(strcmp(message(), "Unknown error") == 0, "bad selector message");

  {
    /* Two lines, then an ESC that no GS follows at byte 12: "Hello", HNL, "x". */
    static const char bad[] = "Hello\x1b\x1dHNL\x1e" "x\x1bXHNL\x1e";
    FILE* file = fopen(input, "wb");
    fwrite(bad, 1, sizeof bad - 1, file);
    fclose(file);
  }
  Check(convert(input, output, "1", 0, NULL) == W4W_BAD_INPUT, "a bad escape sequence");
  Check(offset() == 12 && line() == 2, "the bad escape's offset and line");
  {
    char otherInput[4096];
    snprintf(otherInput, sizeof otherInput, "%s/host-other.rdo", argv[2]);
    struct OtherThread other = {convert, offset, otherInput, output, 0};
    pthread_t thread;
    Check(pthread_create(&thread, NULL, ConvertOnOtherThread, &other) == 0, "a second thread");
    pthread_join(thread, NULL);
    Check(other.offsetSeen == -1, "the other thread's success has no position");
    Check(offset() == 12 && line() == 2, "this thread's position is its own");
    remove(otherInput);
  }

  remove(input);
  Check(convert(input, output, "1", 0, NULL) == W4W_FILE_ERROR, "a missing input");
  Check(strcmp(message(), "Can't find input file") == 0, "missing input message");
  Check(offset() == -1 && line() == 0, "a missing input has no position");

  remove(output);
  dlclose(library);
  if (failures != 0) return 1;
  printf("host test passed\n");
  return 0;
}
