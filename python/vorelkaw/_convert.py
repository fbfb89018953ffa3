"""vorelkaw.convert: one document into one sheet."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import BinaryIO, Optional, Union

from ._call import Call, PathName, Progress, Source, is_path
from ._errors import BadOption
from ._formats import format_named, format_of_path

Target = Union[PathName, BinaryIO, None]

# The format when neither `to` nor the target's name gives one.
DEFAULT_FORMAT = "xlsx"


@dataclass(frozen=True)
class Result:
    """What a conversion wrote.

    Attributes:
        rows, columns: the size of the sheet written.
        format: the output format's name ("wk1", "xlsx", "csv").
        seconds: the time the library took.
        warnings: texts the output could not hold in full, one each.
        data: the output itself when the target was None, else None.
    """

    rows: int
    columns: int
    format: str
    seconds: float
    warnings: tuple[str, ...] = ()
    data: Optional[bytes] = field(default=None, repr=False)


def chosen_format(target: Target, to: str | None) -> str:
    """The name of the output format: `to`, else the target's extension, else the default."""
    if to is not None:
        return format_named(to).name
    if is_path(target):
        named = format_of_path(target)  # type: ignore[arg-type]
        if named is None:
            raise BadOption(
                4418, f"{target}: the extension names no output format; give to='xlsx', ..."
            )
        return named.name
    return DEFAULT_FORMAT


def convert(
    source: Source,
    target: Target = None,
    *,
    to: str | None = None,
    charset: str = "auto",
    progress: Progress | None = None,
) -> Result:
    """Converts the document `source` into a sheet.

    Args:
        source: a path, the document's bytes, or a binary file object (a seekable one is read
            through callbacks; any other is read whole first, since a document is read twice).
        target: a path, which is replaced only by a complete output (after any failure an
            existing file is as it was); a binary file object, which receives the bytes as
            they are made (after a failure it holds part of an output); or None, for the
            output in the result's `data`.
        to: the output format ("wk1", "xlsx", "csv"); by default the target's extension
            chooses it, and "xlsx" for a target without a name.
        charset: the documents' character set ("auto", "cp1252", "utf-8", "raw", ...).
        progress: called with percentages from 0 to 100; returning True stops the conversion
            (Cancelled), and so does raising, after which the exception it raised is raised.

    Returns:
        A Result with the sheet's rows and columns, the format and the seconds it took.

    Raises:
        Error: the library's failure, as the subclass for its kind (InputNotFound,
            TooManyRows, BadDocument, Cancelled, ...).
    """
    format_name = chosen_format(target, to)
    with Call() as call:
        call.set_input(source)
        call.set("format", format_name)
        if charset != "auto":  # the library's own default: one call fewer
            call.set("charset", charset)
        if target is None:
            call.set_output_memory()
        elif is_path(target):
            call.set_output_file(target)  # type: ignore[arg-type]
        elif hasattr(target, "write"):
            call.set_output_stream(target)  # type: ignore[arg-type]
        else:
            raise TypeError(
                f"vorelkaw: a target is a path, a binary file or None, not {type(target).__name__}"
            )
        call.set_progress(progress)
        finished = call.run()
    return Result(
        rows=finished.rows,
        columns=finished.columns,
        format=finished.format,
        seconds=finished.seconds,
        warnings=finished.warnings,
        data=finished.output,
    )
