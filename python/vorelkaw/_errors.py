"""The library's statuses as exceptions: one class a user catches for each kind of failure."""

from __future__ import annotations

import ctypes
import os

from ._library import library, text


class Error(Exception):
    """A conversion or an option the library refused.

    Attributes:
        status: the library's status number (4406 for too many rows, ...).
        status_name: its stable name ("ST_TOO_MANY_ROWS").
        message: the library's message, which may name what failed more precisely than the
            status's own text.
        offset: the byte offset in the document of the escape sequence or text run being read
            when the failure arose, or -1 when the failure has no place in the document.
        line: the sheet row (from 1) being built then, or 0.
        errno: the system's error number behind a file failure, or 0.
    """

    def __init__(
        self,
        status: int,
        message: str,
        *,
        offset: int = -1,
        line: int = 0,
        errno: int = 0,
        status_name: str | None = None,
    ) -> None:
        super().__init__(status, message)
        self.status = status
        self.status_name = status_name or text(library.VorelkawStatusName(status))
        self.message = message
        self.offset = offset
        self.line = line
        self.errno = errno

    def __str__(self) -> str:
        place = f"byte {self.offset} (line {self.line}): " if self.offset >= 0 else ""
        reason = f" ({os.strerror(self.errno)})" if self.errno else ""
        return f"{place}{self.message}{reason}"

    def __reduce__(self):  # an exception crosses processes (Dask workers) intact
        return (
            _rebuild,
            (type(self), self.status, self.message, self.offset, self.line, self.errno),
        )


def _rebuild(cls, status, message, offset, line, errno):
    return cls(status, message, offset=offset, line=line, errno=errno)


class BadOption(Error, ValueError):
    """An option name or value, or an output format, that the library does not accept."""


class FileError(Error):
    """A file could not be found, created, read, written or put in place."""


class InputNotFound(FileError):
    """The input does not exist or cannot be opened."""


class CantCreateOutput(FileError):
    """The output (or its temporary file beside it) cannot be created."""


class OutputNotPlaced(FileError):
    """The finished output could not be put in place of the target."""


class ReadError(FileError):
    """Reading the input failed."""


class WriteError(FileError):
    """Writing the output failed (a full disk, a failed write callback, ...)."""


class BadDocument(Error):
    """The document breaks the intermediate format; `offset` and `line` say where."""


class TooLarge(Error):
    """The document does not fit the output format or the library's limits."""


class TooManyRows(TooLarge):
    """More rows than the output format holds."""


class TooManyColumns(TooLarge):
    """More columns than the output format holds."""


class TooManyCells(TooLarge):
    """More cells than the output format holds."""


class TooComplex(TooLarge):
    """The document is too complex to convert."""


class OutOfMemory(Error):
    """The library ran out of memory."""


class Cancelled(Error):
    """The progress callback (or the consumer of the cells) asked the conversion to stop."""


_CLASS_OF_STATUS = {
    102: BadOption,
    4418: BadOption,
    4401: OutputNotPlaced,
    4402: CantCreateOutput,
    4403: InputNotFound,
    4414: InputNotFound,
    4404: WriteError,
    4405: ReadError,
    4406: TooManyRows,
    4407: TooManyColumns,
    4408: TooManyCells,
    4417: TooComplex,
    4409: BadDocument,
    4410: BadDocument,
    4411: OutOfMemory,
    4412: OutOfMemory,
    4413: OutOfMemory,
    4416: OutOfMemory,
    4415: Cancelled,
}


def error_for(status: int, message: str | None = None, **details) -> Error:
    """The exception of the class that `status` belongs to."""
    if message is None:
        message = text(library.VorelkawStatusMessage(status))
    return _CLASS_OF_STATUS.get(status, Error)(status, message, **details)


def error_of_result(result: ctypes.c_void_p) -> Error:
    """The exception that a failed call's result describes."""
    return error_for(
        library.VorelkawResultStatus(result),
        text(library.VorelkawResultMessage(result)),
        offset=library.VorelkawResultOffset(result),
        line=library.VorelkawResultLine(result),
        errno=library.VorelkawResultErrno(result),
        status_name=text(library.VorelkawResultStatusName(result)),
    )


def check(status: int, what: str) -> None:
    """Raises the status of an option setter, naming the option, unless it is success."""
    if status != 0:
        raise error_for(status, f"{what}: {text(library.VorelkawStatusMessage(status))}")
