/* vorelkaw: converts Rovu-dur-Odoz intermediate documents into WK1 worksheets.
 *
 * One call of W4WT performs one complete conversion. Calls on different threads are
 * independent; the progress procedure is called on the calling thread and must not call W4WT. */
#ifndef VORELKAW_VORELKAW_H_
#define VORELKAW_VORELKAW_H_

#include <stdint.h>

/* The version of the library this header belongs to. */
#define VORELKAW_VERSION_MAJOR 1
#define VORELKAW_VERSION_MINOR 1
#define VORELKAW_VERSION_PATCH 0

/* Marks the exported functions: visible from the shared library where it is built; on Windows
 * exported from the DLL, and imported from it by a host that links its import library. */
#if defined(_WIN32)
#if defined(VORELKAW_BUILDING)
#define VORELKAW_API __declspec(dllexport)
#else
#define VORELKAW_API __declspec(dllimport)
#endif
#elif defined(VORELKAW_BUILDING)
#define VORELKAW_API __attribute__((visibility("default")))
#else
#define VORELKAW_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's progress procedure: receives a percentage (0, then rising values between 1 and 99,
 * then 100) and returns 0 to go on, anything else to stop the conversion. */
typedef int16_t (*W4WProgressCallback)(int16_t percent);
/* The same type under its first name, kept for hosts written against it. */
typedef W4WProgressCallback ProgressCallback;

/* Return codes of W4WT. */
enum {
  W4W_OK = 0,          /* converted, or stopped by the progress procedure */
  W4W_FILE_ERROR = 1,  /* a file name is missing, a file cannot be opened or created, or the
                          finished worksheet could not be put in place */
  W4W_READ_ERROR = 2,  /* the input could not be read */
  W4W_WRITE_ERROR = 4, /* the worksheet could not be written */
  W4W_BAD_INPUT = 5,   /* malformed input, or a format selector not accepted */
  W4W_NO_MEMORY = 8,   /* out of memory */
  W4W_TOO_LARGE = 11   /* the document is too large or too complex for a worksheet */
};

/* Converts the intermediate document `inputName` into the worksheet `outputName`.
 * `formatSelector` begins with the format's character: '1' a WK1 worksheet, 'c' CSV, 'x' XLSX
 * (in a build with the workbook library); whatever follows up to the first ';' is ignored, then
 * ';'-separated options `name=value` may follow: "1;charset=cp1252" names the document's
 * character set (cp1252, windows-1252, latin1, iso-8859-1, utf-8, utf8, cp437, cp850, raw), and
 * "charset=auto" tells it from the document: UTF-8 when all its text is valid UTF-8 holding a
 * byte above 0x7F, else cp1252. For XLSX: "tables=0" makes no worksheet tables of the table
 * regions with a header row (made by default, as Table1, Table2, ...), "autofilter=1" gives them
 * filter buttons, "sheet=NAME" names the sheet (default: the output's file name without
 * directory and extension; characters a sheet name cannot hold become '_'), "time=SECONDS"
 * (1 to 253402300799) stamps the workbook's created and modified times (default: the input's
 * modification time), so the same document and time give the same bytes. For CSV:
 * "formulas=keep" writes labels that begin with '=', '+', '-', '@', TAB or CR as they are,
 * where by default they stand behind a "'" so that a spreadsheet reads them as text.
 * Another character, an unknown option or value, an empty or a null selector gives
 * W4W_BAD_INPUT and no file is touched. `reserved` is not examined; `progress` may be null.
 * The worksheet is written to a temporary file beside the output and put in place only when
 * the whole conversion succeeded; an existing output is otherwise left as it was. Unless the
 * environment variable W4WSAV is set, the input file is removed once the conversion got past
 * the checks of its arguments, whatever the outcome.
 * The input must be a regular file; anything else (a pipe, FIFO, device or directory) gives
 * W4W_FILE_ERROR at once and is never removed. An output that names the input under any name,
 * or that exists as anything but a regular file or a symbolic link, gives W4W_FILE_ERROR before
 * any file is touched. A symbolic link at the output is replaced, not followed. A replaced
 * output keeps its permission bits (and, where the process may, its owner and group); a new one
 * gets 0666 less the umask.
 * File names are byte strings, handed to the system as they are: no character set is assumed.
 * W4WSAV belongs to the process environment and is looked up by every call, on every thread: set
 * or unset it before conversions start on other threads, never while they run.
 * A call that the progress procedure stopped returns W4W_OK, as a success does, with no output
 * written and the old output unchanged; W4WLastMessage then gives
 * "Conversion terminated by caller" in place of "Success". */
VORELKAW_API int16_t W4WT(const char* inputName, const char* outputName, const char* formatSelector,
                          int32_t reserved, W4WProgressCallback progress);

/* The message text of the status that the calling thread's last W4WT returned ("Success",
 * "Conversion terminated by caller", "File write error", ...). Constant text, valid for ever;
 * "Success" before the first call. */
VORELKAW_API const char* W4WLastMessage(void);

/* Where the calling thread's last W4WT stood in its input when its status arose: the byte offset
 * from the start of the input of the escape sequence (its ESC) or text run being read. -1 when
 * the status has no input position: success, a file that cannot be found, created or renamed, a
 * write error, a document too large as a whole, a cancellation at 100 percent; -1 before the
 * first call. */
VORELKAW_API long long W4WLastOffset(void);

/* The line, counted from 1, of the worksheet row being built at that moment (a line of running
 * text or a row of a table); 0 whenever W4WLastOffset is -1. */
VORELKAW_API long W4WLastLine(void);

#ifdef __cplusplus
}
#endif

#endif /* VORELKAW_VORELKAW_H_ */
