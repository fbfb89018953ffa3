/* A C host of the application interface, linked against the shared library: every example read
 * from memory gives the committed worksheet bytes in memory and through a write callback, the
 * run-time queries answer what the header promises, and refusals come with their statuses.
 *
 *   api_host_test [EXAMPLE EXPECTED]... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vorelkaw/vorelkaw_api.h"

/* Counts failed checks over the whole run; main turns it into the exit status. */
static int failures = 0;

/* Only records the failure and returns, so the checks after it still run. */
static void Check(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* The whole file, which the caller frees; null when it cannot be read. */
static char* ReadWholeFile(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  char* bytes = NULL;
  long length;
  if (file == NULL) return NULL;
  /* The order matters: `length` is set only if the seek to the end worked, and the buffer is
     allocated only after the seek back. The extra byte keeps the request above zero, so an empty
     file does not depend on what malloc(0) returns. On failure `size` stays untouched, which is
     why callers start it at 0. */
  if (fseek(file, 0, SEEK_END) == 0 && (length = ftell(file)) >= 0 &&
      fseek(file, 0, SEEK_SET) == 0 && (bytes = malloc((size_t)length + 1)) != NULL) {
    *size = fread(bytes, 1, (size_t)length, file);
  }
  fclose(file);
  return bytes;
}

/* Starts as {NULL, 0} and grows with each chunk; whoever declares it frees `bytes`. */
struct Collected {
  char* bytes;
  size_t size;
};

static int Collect(void* user, const void* data, size_t size) {
  struct Collected* collected = user;
  /* The result goes into a separate pointer because a failed realloc leaves the old block
     allocated; `collected` then still owns it, with its size unchanged. The extra byte keeps the
     request above zero for an empty first chunk. */
  char* grown = realloc(collected->bytes, collected->size + size + 1);
  if (grown == NULL) return 1;
  memcpy(grown + collected->size, data, size);
  collected->bytes = grown;
  collected->size += size;
  return 0;
}

static int CountCell(void* user, const VorelkawCell* cell) {
  long* cells = user;
  /* The size must match the struct this host was compiled with, so a different layout in the
     library is noticed before the cell is counted. */
  if (cell->size != sizeof(VorelkawCell) || cell->text == NULL) return 1;
  ++*cells;
  return 0;
}

/* The null and size tests come first, so memcmp never reads past the shorter block and a missing
   output counts as a difference. */
static int Same(const char* bytes, size_t size, const char* expected, size_t expectedSize) {
  return bytes != NULL && size == expectedSize && memcmp(bytes, expected, size) == 0;
}

/* One options object serves all the conversions here, so the input and charset set at the start
   hold for each of them, while the way of delivery changes in between. */
static void CheckTheExample(const char* example, const char* expectedPath) {
  size_t documentSize = 0, expectedSize = 0, outputSize = 0;
  char* document = ReadWholeFile(example, &documentSize);
  char* expected = ReadWholeFile(expectedPath, &expectedSize);
  VorelkawOptions* options = VorelkawOptionsNew();
  VorelkawResult* result = NULL;
  void* output = NULL;
  struct Collected collected = {NULL, 0};
  long cells = 0;
  Check(document != NULL && expected != NULL && options != NULL, example);
  Check(VorelkawOptionsSetInputMemory(options, document, documentSize) == VORELKAW_OK,
        "memory input");
  Check(VorelkawOptionsSet(options, "charset", "raw") == VORELKAW_OK, "the worksheet's own bytes");
  Check(VorelkawOptionsSetOutputMemory(options) == VORELKAW_OK, "memory output");
  Check(VorelkawConvert(options, &result) == VORELKAW_OK, VorelkawResultMessage(result));
  /* Taking the output makes it the caller's: it is released by VorelkawFree, separately from the
     result. */
  Check(VorelkawResultTakeOutput(result, &output, &outputSize) == VORELKAW_OK, "take the output");
  if (!Same(output, outputSize, expected, expectedSize)) {
    fprintf(stderr, "FAILED: %s in memory gives %lu bytes; %s holds %lu\n", example,
            (unsigned long)outputSize, expectedPath, (unsigned long)expectedSize);
    ++failures;
  }
  VorelkawFree(output);
  VorelkawResultFree(result);

  Check(VorelkawOptionsSetOutputCallbacks(options, Collect, &collected) == VORELKAW_OK,
        "callback output");
  /* The result is optional; with NULL only the returned status tells how the call went. */
  Check(VorelkawConvert(options, NULL) == VORELKAW_OK, "a call without a result");
  Check(Same(collected.bytes, collected.size, expected, expectedSize), "the streamed worksheet");
  free(collected.bytes);

  Check(VorelkawOptionsSetCellSink(options, CountCell, &cells) == VORELKAW_OK, "a cell sink");
  Check(VorelkawConvert(options, &result) == VORELKAW_OK && cells > 0, "cells received");
  VorelkawResultFree(result);
  VorelkawOptionsFree(options);
  /* Released after the options, so the input bytes outlive every conversion whether or not the
     options hold a copy. */
  free(document);
  free(expected);
}

static void CheckTheQueries(void) {
  /* The -1 values are no version numbers, so a number the query fails to store shows up below. */
  int major = -1, minor = -1, patch = -1, index;
  char version[32];
  VorelkawVersionNumbers(&major, &minor, &patch);
  /* Each of the three pointers may be null. */
  VorelkawVersionNumbers(NULL, NULL, NULL);
  snprintf(version, sizeof version, "%d.%d.%d", VORELKAW_VERSION_MAJOR, VORELKAW_VERSION_MINOR,
           VORELKAW_VERSION_PATCH);
  Check(major == VORELKAW_VERSION_MAJOR && minor == VORELKAW_VERSION_MINOR &&
            patch == VORELKAW_VERSION_PATCH,
        "the version's numbers are the header's");
  Check(strcmp(VorelkawVersion(), version) == 0, "the version's text is the header's");
  Check(VorelkawFormatCount() >= 2, "at least WK1 and CSV");
  for (index = 0; index < VorelkawFormatCount(); ++index) {
    const VorelkawFormatInfo* format = VorelkawFormatAt(index);
    Check(format != NULL && format->size == sizeof(VorelkawFormatInfo), "a format's size");
    /* Compares addresses, not contents: both lookups must hand out the same entry. */
    Check(VorelkawFormatByName(format->name) == format, "a format found by its name");
    Check(format->extension[0] == '.' && format->mediaType[0] != '\0' && format->maxRows > 0 &&
              format->maxColumns > 0,
          "a format's description");
  }
  /* Tests the index just outside each end of the list, -1 and the count itself. */
  Check(VorelkawFormatAt(-1) == NULL && VorelkawFormatAt(VorelkawFormatCount()) == NULL,
        "no format outside the list");
  Check(VorelkawFormatByName("CSV") != NULL && VorelkawFormatByName("pdf") == NULL &&
            VorelkawFormatByName(NULL) == NULL,
        "formats by name");
  Check(strcmp(VorelkawFormatByName("wk1")->mediaType, "application/vnd.lotus-1-2-3") == 0,
        "the worksheet's media type");
  /* Unknown codes give a fixed text instead of NULL, so a host can print the answer unchecked. */
  Check(strcmp(VorelkawStatusName(VORELKAW_BAD_OPTION), "ST_BAD_OPTION") == 0 &&
            strcmp(VorelkawStatusName(99999), "ST_UNKNOWN") == 0,
        "status names");
  Check(strcmp(VorelkawStatusMessage(VORELKAW_WRITE_ERROR), "File write error") == 0 &&
            strcmp(VorelkawStatusMessage(-5), "Unknown error") == 0,
        "status messages");
  /* A cancelled conversion counts as success here, and an unknown status becomes W4W_BAD_INPUT
     rather than passing for W4W_OK. */
  Check(VorelkawStatusReturnCode(VORELKAW_CANCELLED) == W4W_OK &&
            VorelkawStatusReturnCode(VORELKAW_TOO_MANY_ROWS) == W4W_TOO_LARGE &&
            VorelkawStatusReturnCode(123456) == W4W_BAD_INPUT,
        "W4WT's return codes");
}

static void CheckTheRefusals(void) {
  VorelkawOptions* options = VorelkawOptionsNew();
  VorelkawResult* result = NULL;
  /* `data` starts as some non-null address and `size` as 1, so the check below can see that a
     refused take resets both. */
  void* data = &data;
  size_t size = 1;
  Check(VorelkawOptionsSet(options, "format", "pdf") == VORELKAW_BAD_OPTION, "an unknown format");
  Check(VorelkawOptionsSet(options, "charset", "koi8") == VORELKAW_BAD_OPTION, "an unknown set");
  Check(VorelkawOptionsSet(options, "bogus", "1") == VORELKAW_BAD_OPTION, "an unknown option");
  /* The refused settings above leave the options usable, so the missing input is what this call
     reports. A failed conversion still gives a result, which must be freed. */
  Check(VorelkawConvert(options, &result) == VORELKAW_BAD_OPTION, "no input");
  Check(strcmp(VorelkawResultStatusName(result), "ST_BAD_OPTION") == 0 &&
            strcmp(VorelkawResultMessage(result), "Bad option: no input") == 0,
        "the missing input named");
  Check(VorelkawResultTakeOutput(result, &data, &size) == VORELKAW_BAD_OPTION && data == NULL &&
            size == 0,
        "no output to take");
  VorelkawResultFree(result);
  /* Naming a file that does not exist is accepted; its absence comes out only in the conversion. */
  Check(VorelkawOptionsSetInputFile(options, "no such document.rdo") == VORELKAW_OK &&
            VorelkawOptionsSetOutputMemory(options) == VORELKAW_OK,
        "a missing input file");
  Check(VorelkawConvert(options, &result) == VORELKAW_CANT_FIND_INPUT, "a missing input");
  Check(VorelkawResultErrno(result) != 0 && VorelkawResultOffset(result) == -1,
        "the system's reason, no position");
  VorelkawResultFree(result);
  /* The release functions accept NULL, so a host can clean up without testing its pointers. */
  VorelkawResultFree(NULL);
  VorelkawOptionsFree(options);
  VorelkawOptionsFree(NULL);
  VorelkawFree(NULL);
}

int main(int argc, char** argv) {
  int pair;
  CheckTheQueries();
  CheckTheRefusals();
  /* Arguments are taken in pairs, and a last one without a partner is ignored. With no arguments
     only the queries and refusals run. */
  for (pair = 1; pair + 1 < argc; pair += 2) CheckTheExample(argv[pair], argv[pair + 1]);
  if (failures != 0) fprintf(stderr, "%d failures\n", failures);
  /* Returns 1 rather than the count, since a POSIX exit status keeps only the low eight bits and
     256 failures would read as success. */
  return failures == 0 ? 0 : 1;
}
