/* The cost of one call through the application interface as a C host pays it, to set beside the
 * same calls made from Python:
 *
 *   vorelkaw_api_call_loop CALLS FORMAT IN OUT [memory]
 *
 * makes CALLS conversions of IN into the file OUT in FORMAT (OUT "-": into memory, the output
 * taken and freed), each as the Python package makes one (new options, input, format, output,
 * the call, the result's figures, both freed), and prints the median of 15 rounds of CALLS/15
 * calls each, in microseconds per call. With "memory", IN is read once beforehand and every
 * call takes it from memory, as vorelkaw.convert(bytes) does. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "vorelkaw/vorelkaw_api.h"

enum { kRounds = 15 };

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

/* The document of every call: a file's name, or its bytes when `data` is not null. */
typedef struct {
  const char* path;
  void* data;
  size_t size;
} Input;

static int SetInput(VorelkawOptions* options, const Input* input) {
  return input->data != NULL ? VorelkawOptionsSetInputMemory(options, input->data, input->size)
                             : VorelkawOptionsSetInputFile(options, input->path);
}

/* The whole of the file at `path` in a block the caller frees; null when it cannot be read. */
static void* ReadWhole(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  void* data = NULL;
  long length = -1;
  if (file != NULL && fseek(file, 0, SEEK_END) == 0 && (length = ftell(file)) >= 0 &&
      fseek(file, 0, SEEK_SET) == 0) {
    data = malloc((size_t)length + 1);
    if (data != NULL && fread(data, 1, (size_t)length, file) != (size_t)length) {
      free(data);
      data = NULL;
    }
  }
  if (file != NULL) fclose(file);
  *size = length >= 0 ? (size_t)length : 0;
  return data;
}

static int ConvertOnce(const char* format, const Input* input, const char* output) {
  VorelkawOptions* options = VorelkawOptionsNew();
  VorelkawResult* result = NULL;
  int status = VORELKAW_OUT_OF_MEMORY;
  const int toMemory = strcmp(output, "-") == 0;
  if (options != NULL && SetInput(options, input) == VORELKAW_OK &&
      VorelkawOptionsSet(options, "format", format) == VORELKAW_OK &&
      (toMemory ? VorelkawOptionsSetOutputMemory(options)
                : VorelkawOptionsSetOutputFile(options, output)) == VORELKAW_OK) {
    status = VorelkawConvert(options, &result);
    /* What the package reads of every result. */
    if (VorelkawResultRows(result) < 0 || VorelkawResultColumns(result) < 0 ||
        VorelkawResultFormat(result) == NULL || VorelkawResultWarnings(result) == NULL) {
      status = VORELKAW_BAD_OPTION;
    }
    void* data = NULL;
    size_t size = 0;
    if (toMemory && VorelkawResultTakeOutput(result, &data, &size) != VORELKAW_OK) {
      status = VORELKAW_BAD_OPTION;
    }
    VorelkawFree(data);
  }
  VorelkawResultFree(result);
  VorelkawOptionsFree(options);
  return status;
}

static int CompareDoubles(const void* left, const void* right) {
  const double a = *(const double*)left, b = *(const double*)right;
  return (a > b) - (a < b);
}

int main(int argc, char** argv) {
  const int fromMemory = argc == 6 && strcmp(argv[5], "memory") == 0;
  if ((argc != 5 && !fromMemory) || atoi(argv[1]) < kRounds) {
    fprintf(stderr, "usage: vorelkaw_api_call_loop CALLS FORMAT IN OUT [memory] (CALLS >= %d)\n",
            kRounds);
    return 2;
  }
  Input input = {argv[3], NULL, 0};
  if (fromMemory && (input.data = ReadWhole(argv[3], &input.size)) == NULL) {
    fprintf(stderr, "%s: cannot be read\n", argv[3]);
    return 1;
  }
  const int perRound = atoi(argv[1]) / kRounds;
  double perCall[kRounds];
  for (int round = 0; round < kRounds; ++round) {
    const double started = Now();
    for (int call = 0; call < perRound; ++call) {
      const int status = ConvertOnce(argv[2], &input, argv[4]);
      if (status != VORELKAW_OK) {
        fprintf(stderr, "%s: %s\n", argv[3], VorelkawStatusMessage(status));
        return 1;
      }
    }
    perCall[round] = (Now() - started) / perRound * 1e6;
  }
  free(input.data);
  qsort(perCall, kRounds, sizeof perCall[0], CompareDoubles);
  printf("%.2f\n", perCall[kRounds / 2]);
  return 0;
}
