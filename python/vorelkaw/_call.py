"""One call of the library's conversion: its options, the callbacks it holds for the length of
the call, and the exception a callback raised, which is raised again once the call is over."""

from __future__ import annotations

import ctypes
import os
import time
from typing import BinaryIO, Callable, Optional, Union

from ._errors import check, error_of_result
from ._library import (
    CellFunction,
    ProgressFunction,
    ReadFunction,
    SeekFunction,
    WriteFunction,
    library,
    text,
)

PathName = Union[str, "os.PathLike[str]"]
Source = Union[PathName, bytes, bytearray, memoryview, BinaryIO]
Progress = Callable[[int], Optional[bool]]

# What a callback returns to stop the conversion.
_STOP = 1
_READ_FAILED = -1


def is_path(value: object) -> bool:
    return isinstance(value, (str, os.PathLike))


class Call:
    """The options of one conversion. Use as a context manager; `run` makes the call."""

    def __init__(self) -> None:
        self._options = library.VorelkawOptionsNew()
        if not self._options:
            raise MemoryError("vorelkaw: no memory for the options")
        # Buffers and callbacks the library holds pointers to, alive until the call is over.
        self._kept: list[object] = []
        self._to_memory = False
        self.raised: BaseException | None = None

    def __enter__(self) -> "Call":
        return self

    def __exit__(self, *_: object) -> None:
        library.VorelkawOptionsFree(self._options)
        self._options = None

    def set(self, name: str, value: str) -> None:
        # A name taken from a file name may hold bytes that are no UTF-8: they pass as they are.
        status = library.VorelkawOptionsSet(
            self._options, name.encode(), value.encode("utf-8", "surrogateescape")
        )
        check(status, f"{name} {value!r}")

    def _guarded(self, function: Callable, failure: int) -> Callable:
        """`function` as a callback: an exception it raises is kept for later and stops the call,
        since nothing may unwind through the library."""

        def callback(*arguments):
            if self.raised is not None:
                return failure
            try:
                return function(*arguments)
            except BaseException as raised:  # noqa: B902 - KeyboardInterrupt stops it too
                self.raised = raised
                return failure

        return callback

    def _keep(self, callback: object) -> object:
        self._kept.append(callback)
        return callback

    def set_input(self, source: Source) -> None:
        if isinstance(source, (bytes, bytearray, memoryview)):
            data = bytes(source) if not isinstance(source, bytes) else source
            self._kept.append(data)
            status = library.VorelkawOptionsSetInputMemory(self._options, data, len(data))
        elif is_path(source):
            status = library.VorelkawOptionsSetInputFile(self._options, os.fsencode(source))
        elif hasattr(source, "read"):
            if not _seekable(source):
                # The library reads its input twice; a pipe or socket is read once, whole.
                self.set_input(source.read())
                return
            read = self._keep(ReadFunction(self._guarded(_reader(source), _READ_FAILED)))
            seek = self._keep(SeekFunction(self._guarded(_seeker(source), _READ_FAILED)))
            status = library.VorelkawOptionsSetInputCallbacks(self._options, read, seek, None)
        else:
            raise TypeError(
                f"vorelkaw: a source is a path, bytes or a binary file, not {type(source).__name__}"
            )
        check(status, "input")

    def set_output_file(self, path: PathName) -> None:
        check(library.VorelkawOptionsSetOutputFile(self._options, os.fsencode(path)), "output")

    def set_output_memory(self) -> None:
        check(library.VorelkawOptionsSetOutputMemory(self._options), "output")
        self._to_memory = True

    def set_output_stream(self, stream: BinaryIO) -> None:
        write = self._keep(WriteFunction(self._guarded(_writer(stream), _STOP)))
        check(library.VorelkawOptionsSetOutputCallbacks(self._options, write, None), "output")

    def set_cell_sink(self, take: Callable) -> None:
        sink = self._keep(CellFunction(self._guarded(take, _STOP)))
        check(library.VorelkawOptionsSetCellSink(self._options, sink, None), "cell sink")

    def set_progress(self, progress: Progress | None) -> None:
        if progress is None:
            return

        def report(_user, percent):
            return _STOP if progress(percent) else 0

        callback = self._keep(ProgressFunction(self._guarded(report, _STOP)))
        check(library.VorelkawOptionsSetProgress(self._options, callback, None), "progress")

    def run(self) -> "Finished":
        """Converts. Returns what the call produced; raises what a callback raised, else the
        library's failure as an Error."""
        result = ctypes.c_void_p()
        started = time.perf_counter()
        status = library.VorelkawConvert(self._options, ctypes.byref(result))
        seconds = time.perf_counter() - started
        if not result:
            raise MemoryError("vorelkaw: no memory for the result")
        try:
            if self.raised is not None:
                raise self.raised
            if status != 0:
                raise error_of_result(result)
            return Finished(result, seconds, self._to_memory)
        finally:
            library.VorelkawResultFree(result)


class Finished:
    """The figures of a successful call, read before its result is freed."""

    def __init__(self, result: ctypes.c_void_p, seconds: float, holds_output: bool) -> None:
        self.rows = library.VorelkawResultRows(result)
        self.columns = library.VorelkawResultColumns(result)
        self.format = text(library.VorelkawResultFormat(result))
        warnings = library.VorelkawResultWarnings(result)
        self.warnings = _lines(text(warnings)) if warnings else ()
        self.seconds = seconds
        self.output = _take_output(result) if holds_output else None


def _lines(joined: str) -> tuple[str, ...]:
    return tuple(line for line in joined.split("\n") if line)


def _take_output(result: ctypes.c_void_p) -> bytes | None:
    data = ctypes.c_void_p()
    size = ctypes.c_size_t()
    if library.VorelkawResultTakeOutput(result, ctypes.byref(data), ctypes.byref(size)) != 0:
        return None
    try:
        return ctypes.string_at(data, size.value)
    finally:
        library.VorelkawFree(data)


def _seekable(stream: object) -> bool:
    try:
        return bool(stream.seekable())  # type: ignore[attr-defined]
    except AttributeError:
        return hasattr(stream, "seek")


def _reader(stream: BinaryIO) -> Callable:
    read_into = getattr(stream, "readinto", None)

    def read(_user, buffer, size):
        if read_into is not None:
            view = memoryview((ctypes.c_char * size).from_address(buffer)).cast("B")
            count = read_into(view)
            return 0 if count is None else count
        data = stream.read(size)
        ctypes.memmove(buffer, data, len(data))
        return len(data)

    return read


def _seeker(stream: BinaryIO) -> Callable:
    def seek(_user, offset, whence):
        position = stream.seek(offset, whence)
        return stream.tell() if position is None else position

    return seek


def _writer(stream: BinaryIO) -> Callable:
    def write(_user, data, size):
        view = memoryview(ctypes.string_at(data, size))
        while view:
            written = stream.write(view)
            if written is None:  # a non-blocking stream that took nothing
                return _STOP
            view = view[written:]
        return 0

    return write
