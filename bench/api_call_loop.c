/* The cost of one call through the application interface as a C host pays it, to set beside the
 * same calls made from Python:
 *
 *   vorelkaw_api_call_loop CALLS FORMAT IN OUT
 *
 * makes CALLS conversions of IN into the file OUT in FORMAT (OUT "-": into memory, the output
 * taken and freed), each as the Python package makes one (new options, input, format, output,
 * the call, the result's figures, both freed), and prints the median of 15 rounds of CALLS/15
 * calls each, in microseconds per call. */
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

static int ConvertOnce(const char* format, const char* input, const char* output) {
  VorelkawOptions* options = VorelkawOptionsNew();
  VorelkawResult* result = NULL;
  int status = VORELKAW_OUT_OF_MEMORY;
  const int toMemory = strcmp(output, "-") == 0;
  if (options != NULL && VorelkawOptionsSetInputFile(options, input) == VORELKAW_OK &&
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
  if (argc != 5 || atoi(argv[1]) < kRounds) {
    fprintf(stderr, "usage: vorelkaw_api_call_loop CALLS FORMAT IN OUT (CALLS >= %d)\n", kRounds);
    return 2;
  }
  const int perRound = atoi(argv[1]) / kRounds;
  double perCall[kRounds];
  for (int round = 0; round < kRounds; ++round) {
    const double started = Now();
    for (int call = 0; call < perRound; ++call) {
      const int status = ConvertOnce(argv[2], argv[3], argv[4]);
      if (status != VORELKAW_OK) {
        fprintf(stderr, "%s: %s\n", argv[3], VorelkawStatusMessage(status));
        return 1;
      }
    }
    perCall[round] = (Now() - started) / perRound * 1e6;
  }
  qsort(perCall, kRounds, sizeof perCall[0], CompareDoubles);
  printf("%.2f\n", perCall[kRounds / 2]);
  return 0;
}
