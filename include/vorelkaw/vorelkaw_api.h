/* vorelkaw's application interface: one conversion call over an options object, with input and
 * output as files, memory or callbacks, a sink that receives every cell, and run-time queries.
 *
 * It sits beside W4WT (vorelkaw.h), which stays as it is for the hosts written against it; both
 * run the same conversion. Everything here is plain C and reachable through any foreign-function
 * interface that can call C (ctypes needs no compiler).
 *
 * Growth without breaking hosts: options are an opaque object set through functions, so new
 * options are new functions or new names for VorelkawOptionsSet; the structures the library
 * hands out begin with their own size and only ever grow at the end. New statuses are appended;
 * none is renumbered.
 *
 * Threads: calls of VorelkawConvert on different threads are independent, each with its own
 * options and result. VorelkawConvert never changes the options it is given, so one options
 * object may serve several calls at once when its callbacks and buffers allow it; setting
 * options while a call uses them is not allowed. Callbacks run on the calling thread, inside the
 * call, and must not free the options or the input buffer. The queries (version, formats,
 * status names) are safe from any thread at any time. */
#ifndef VORELKAW_VORELKAW_API_H_
#define VORELKAW_VORELKAW_API_H_

#include <stddef.h>
#include <stdint.h>

#include "vorelkaw/vorelkaw.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Statuses --------------------------------------------------------------------------- */

/* What VorelkawConvert and the option setters return. 0 is success; the others are the
 * library's statuses, whose numbers and names are fixed. */
enum {
  VORELKAW_OK = 0,
  VORELKAW_BAD_FORMAT = 102,      /* a format or selector the library does not know */
  VORELKAW_NO_OUTPUT_NAME = 4401, /* the finished output could not be put in place */
  VORELKAW_CANT_CREATE_OUTPUT = 4402,
  VORELKAW_CANT_FIND_INPUT = 4403,
  VORELKAW_WRITE_ERROR = 4404,
  VORELKAW_READ_ERROR = 4405,
  VORELKAW_TOO_MANY_ROWS = 4406,
  VORELKAW_TOO_MANY_COLUMNS = 4407,
  VORELKAW_TOO_MANY_CELLS = 4408,
  VORELKAW_BAD_ESCAPE = 4409,
  VORELKAW_BAD_NTB_HEX = 4410,
  VORELKAW_NOMEM_ENTRY = 4411,
  VORELKAW_NOMEM_ROW = 4412,
  VORELKAW_NOMEM_STRING = 4413,
  VORELKAW_NO_INPUT_NAME = 4414, /* no input was given */
  VORELKAW_CANCELLED = 4415,     /* the progress or cell callback asked to stop */
  VORELKAW_OUT_OF_MEMORY = 4416,
  VORELKAW_TOO_COMPLEX = 4417,
  VORELKAW_BAD_OPTION = 4418 /* an option name or value the library does not accept */
};

/* The status's stable name ("ST_TOO_MANY_ROWS"), or "ST_UNKNOWN" for a number outside the
 * catalogue. Constant text, valid for ever. */
VORELKAW_API const char* VorelkawStatusName(int status);

/* The status's fixed message ("File write error"), as W4WLastMessage gives it; "Unknown error"
 * for a number outside the catalogue. Constant text, valid for ever. A result's own message
 * (VorelkawResultMessage) may say more. */
VORELKAW_API const char* VorelkawStatusMessage(int status);

/* The return code W4WT gives for the status (0, 1, 2, 4, 5, 8 or 11, the W4W_* groups of
 * vorelkaw.h), for a host that moves from W4WT and keeps its exit codes; 5 for a number outside
 * the catalogue. */
VORELKAW_API int VorelkawStatusReturnCode(int status);

/* ---- Run-time queries ------------------------------------------------------------------- */

/* The library's version as text ("1.1.0"), constant, valid for ever. */
VORELKAW_API const char* VorelkawVersion(void);

/* The library's version as numbers; any pointer may be null. */
VORELKAW_API void VorelkawVersionNumbers(int* major, int* minor, int* patch);

/* One output format of this build. Constant data owned by the library, valid for ever. */
typedef struct VorelkawFormatInfo {
  size_t size;           /* sizeof the structure as this library knows it; fields are only
                            ever added at the end */
  const char* name;      /* "wk1", "xlsx", "csv": what VorelkawOptionsSet(o, "format", ...)
                            takes, in any case */
  const char* extension; /* ".wk1", ".xlsx", ".csv" */
  const char* mediaType; /* e.g. "text/csv" */
  int64_t maxRows;       /* the most rows a sheet of this format may hold */
  int32_t maxColumns;    /* the most columns */
  char selector;         /* the W4WT format selector's character: '1', 'x', 'c' */
} VorelkawFormatInfo;

/* The number of output formats in this build (an XLSX-less build has no "xlsx"). */
VORELKAW_API int VorelkawFormatCount(void);

/* The format at `index` (0 to VorelkawFormatCount() - 1), or null outside that range. */
VORELKAW_API const VorelkawFormatInfo* VorelkawFormatAt(int index);

/* The format called `name` (in any case), or null when this build has none of that name. */
VORELKAW_API const VorelkawFormatInfo* VorelkawFormatByName(const char* name);

/* ---- Callbacks -------------------------------------------------------------------------- */

/* Progress: `percent` is 0, then rising values between 1 and 99, then 100. Return 0 to go on,
 * anything else to stop: the call then returns VORELKAW_CANCELLED and writes no output. */
typedef int (*VorelkawProgressFn)(void* user, int percent);

/* Input read by the host: fill `buffer` with up to `size` bytes at the current position and
 * return how many (0 at the end), or -1 on a failure (VORELKAW_READ_ERROR). */
typedef int64_t (*VorelkawReadFn)(void* user, void* buffer, size_t size);

/* Input positioning: move to `offset` from the start (whence 0, as SEEK_SET) or from the end
 * (whence 2, as SEEK_END) and return the new position from the start, or -1 on a failure. A
 * conversion reads its input twice, so the input must be seekable. */
typedef int64_t (*VorelkawSeekFn)(void* user, int64_t offset, int whence);

/* Output written by the host: take `size` bytes and return 0, or anything else on a failure
 * (VORELKAW_WRITE_ERROR). Bytes arrive in order, once; nothing is ever rewritten. */
typedef int (*VorelkawWriteFn)(void* user, const void* data, size_t size);

/* The kinds of cell a cell sink receives. */
enum { VORELKAW_CELL_LABEL = 1, VORELKAW_CELL_NUMBER = 2 };

/* The attribute bits of a cell. */
enum {
  VORELKAW_ATTR_BOLD = 1,
  VORELKAW_ATTR_ITALIC = 2,
  VORELKAW_ATTR_UNDERLINE = 4,
  VORELKAW_ATTR_LARGE = 8
};

/* One cell as the sheet would hold it. Valid only during the callback that receives it; copy
 * what you keep. */
typedef struct VorelkawCell {
  size_t size;               /* sizeof the structure as this library knows it */
  int32_t region;            /* 0: running text; n > 0: the n-th table region of the document */
  int32_t row;               /* the sheet's row, from 0 */
  int32_t column;            /* the sheet's column, from 0 */
  int32_t type;              /* VORELKAW_CELL_LABEL or VORELKAW_CELL_NUMBER */
  double number;             /* the value of a number cell; 0 for a label */
  const char* text;          /* the cell's text in UTF-8, NUL-terminated: a label's text, or
                                the text a number was read from */
  size_t textLength;         /* its length in bytes */
  const char* displayFormat; /* a number's display format as a spreadsheet format code
                                ("#,##0.00", "0.0%", ...), "" for general and for labels */
  uint32_t attributes;       /* VORELKAW_ATTR_* bits */
} VorelkawCell;

/* A cell sink: receives every cell in order, row by row. Return 0 to go on, anything else to
 * stop (VORELKAW_CANCELLED). */
typedef int (*VorelkawCellFn)(void* user, const VorelkawCell* cell);

/* ---- Options ---------------------------------------------------------------------------- */

typedef struct VorelkawOptions VorelkawOptions;

/* A new options object: no input, no output, format "wk1", charset "auto", the input kept. Null
 * when out of memory. The caller owns it and frees it with VorelkawOptionsFree (null is allowed
 * there). */
VORELKAW_API VorelkawOptions* VorelkawOptionsNew(void);
VORELKAW_API void VorelkawOptionsFree(VorelkawOptions* options);

/* The input. Each setter replaces the input set before. Strings are copied; a memory buffer
 * is not: it must stay valid and unchanged until the last call using the options returns.
 * Return VORELKAW_OK, VORELKAW_BAD_OPTION for a null argument, VORELKAW_OUT_OF_MEMORY. */
VORELKAW_API int VorelkawOptionsSetInputFile(VorelkawOptions* options, const char* path);
VORELKAW_API int VorelkawOptionsSetInputMemory(VorelkawOptions* options, const void* data,
                                               size_t size);
VORELKAW_API int VorelkawOptionsSetInputCallbacks(VorelkawOptions* options, VorelkawReadFn read,
                                                  VorelkawSeekFn seek, void* user);

/* The output; each setter replaces the output set before.
 * - A file: written to a temporary file beside it and put in place in one atomic step only when
 *   the whole conversion succeeded; after any failure an existing file is as it was.
 * - Memory: the result holds the finished output; take it with VorelkawResultTakeOutput.
 * - Callbacks: bytes are streamed to `write` as they are produced. There is no atomic replace:
 *   after a failure the host has received part of an output and must discard it.
 * - A cell sink: no file at all; every cell goes to `cell`.
 * Return values as for the input setters. */
VORELKAW_API int VorelkawOptionsSetOutputFile(VorelkawOptions* options, const char* path);
VORELKAW_API int VorelkawOptionsSetOutputMemory(VorelkawOptions* options);
VORELKAW_API int VorelkawOptionsSetOutputCallbacks(VorelkawOptions* options, VorelkawWriteFn write,
                                                   void* user);
VORELKAW_API int VorelkawOptionsSetCellSink(VorelkawOptions* options, VorelkawCellFn cell,
                                            void* user);

/* The progress callback, or none when `progress` is null. */
VORELKAW_API int VorelkawOptionsSetProgress(VorelkawOptions* options, VorelkawProgressFn progress,
                                            void* user);

/* A named option, both texts copied:
 *   "format"        "wk1", "xlsx", "csv" (any case; those of VorelkawFormatAt)
 *   "charset"       "auto" (UTF-8 when the document's text is valid UTF-8 holding non-ASCII
 *                   bytes, else cp1252), "raw", or a character set name: cp1252,
 *                   windows-1252, latin1, iso-8859-1, utf-8, utf8, cp437, cp850
 *   "csv_formulas"  "guard" (the default) writes a CSV label that begins with '=', '+', '-',
 *                   '@', TAB or CR behind a "'", so that a spreadsheet reads it as text; "keep"
 *                   writes it as it is
 *   "remove_input"  "1" removes an input file once its conversion succeeded, "0" (the default)
 *                   keeps it; the input is never removed otherwise
 *   "pagetexts"     WK1 only: "fixed" writes the header and footer in records of the fixed 242
 *                   bytes Lotus 1-2-3 writes, NULs after the text, which LibreOffice's default
 *                   import needs to show them; "fitted" (the default) makes each record as long
 *                   as its text. VorelkawConvert refuses "fixed" for another format
 *   "tables"        XLSX: "1" (the default) makes each table region whose first row is a
 *                   header (cells not empty, all different, labels or plain integers) a
 *                   worksheet table, Table1, Table2, ...; "0" none
 *   "autofilter"    XLSX: "1" shows filter buttons in those tables' header rows; "0" (default)
 *   "sheet"         XLSX: the sheet's name, 1 to 255 bytes (UTF-8, or cp1252 when not valid
 *                   UTF-8); each of []:*?/\ becomes '_', it is cut to 31 characters and loses
 *                   apostrophes at its ends. Default: Sheet1
 *   "time"          XLSX: the workbook's created and modified time, whole seconds since 1970
 *                   from 1 to 253402300799. Default: 1, so the same document gives the same
 *                   bytes; a host that wants the workbook dated gives the input's or the
 *                   clock's time
 * Returns VORELKAW_OK, or VORELKAW_BAD_OPTION for an unknown name or value (the options stay as
 * they were), VORELKAW_OUT_OF_MEMORY. Later versions add names; a host can test for one by the
 * answer. */
VORELKAW_API int VorelkawOptionsSet(VorelkawOptions* options, const char* name, const char* value);

/* ---- Conversion and its result ---------------------------------------------------------- */

typedef struct VorelkawResult VorelkawResult;

/* Converts as `options` say and returns the status. When `result` is not null it receives a
 * result object that the caller owns and frees with VorelkawResultFree, also on failure (null
 * only when not even that could be allocated: the status is then VORELKAW_OUT_OF_MEMORY). An
 * option missing or contradictory (no input, no output) gives VORELKAW_BAD_OPTION before any
 * file is touched. Every block the call allocated is released before it returns, but for the
 * result. No exception and no signal leaves the call.
 * Memory: running text is never held, whatever its length; a table region's rows are held while
 * the region is read (some 100 bytes a row of two short cells), up to the format's row limit;
 * an output to memory is held whole. An XLSX output to memory or callbacks is first written to a
 * temporary file in the temporary directory ($TMPDIR, or the user's on Windows), removed before
 * the call returns. */
VORELKAW_API int VorelkawConvert(const VorelkawOptions* options, VorelkawResult** result);

VORELKAW_API void VorelkawResultFree(VorelkawResult* result);

/* The call's status, and its stable name (as VorelkawStatusName). */
VORELKAW_API int VorelkawResultStatus(const VorelkawResult* result);
VORELKAW_API const char* VorelkawResultStatusName(const VorelkawResult* result);

/* The message: "Success", the status's message, or a more precise one that names what failed
 * (the option and its value for VORELKAW_BAD_OPTION, the format and its limit for the limits).
 * Owned by the result. */
VORELKAW_API const char* VorelkawResultMessage(const VorelkawResult* result);

/* The system's error number (errno, or GetLastError on Windows) behind a file failure; 0 when
 * the system gave none. */
VORELKAW_API int VorelkawResultErrno(const VorelkawResult* result);

/* Where the reading of the input stood when the status arose: the byte offset of the escape
 * sequence or text run being read (-1 when the status has no input position), and the line,
 * from 1, of the sheet row being built (0 then). */
VORELKAW_API int64_t VorelkawResultOffset(const VorelkawResult* result);
VORELKAW_API int64_t VorelkawResultLine(const VorelkawResult* result);

/* The sheet written: its rows and columns, and the format's name ("wk1", ...). 0 and the
 * requested format when nothing was written. */
VORELKAW_API int64_t VorelkawResultRows(const VorelkawResult* result);
VORELKAW_API int32_t VorelkawResultColumns(const VorelkawResult* result);
VORELKAW_API const char* VorelkawResultFormat(const VorelkawResult* result);

/* Text the output could not hold in full (a header or footer cut at the format's limit, ...),
 * one line each; "" when none. Owned by the result. */
VORELKAW_API const char* VorelkawResultWarnings(const VorelkawResult* result);

/* With output to memory: hands the finished output to the caller, who frees it with
 * VorelkawFree; afterwards the result holds none. Returns VORELKAW_OK and sets both, or
 * VORELKAW_BAD_OPTION (both set to null and 0) when the result holds no output. */
VORELKAW_API int VorelkawResultTakeOutput(VorelkawResult* result, void** data, size_t* size);

/* Frees what VorelkawResultTakeOutput handed out; null is allowed. */
VORELKAW_API void VorelkawFree(void* data);

#ifdef __cplusplus
}
#endif

#endif /* VORELKAW_VORELKAW_API_H_ */
