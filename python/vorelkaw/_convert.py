"""vorelkaw.convert: one document into one sheet."""

from __future__ import annotations

from dataclasses import dataclass, field
from pathlib import Path
from typing import BinaryIO, Mapping, Optional, Union

from ._call import Call, PathName, Progress, Source, is_path
from ._errors import BadOption
from ._formats import format_named, format_of_path

Target = Union[PathName, BinaryIO, None]

# The format when neither `to` nor the target's name gives one.
DEFAULT_FORMAT = "xlsx"

# The format of new options in the library.
LIBRARY_FORMAT = "wk1"

# The longest sheet name the library takes, in bytes.
_MAX_SHEET_NAME_BYTES = 255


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


def sheet_name(source: Source, target: Target) -> str | None:
    """A workbook's sheet is named after the document, as the tool names it: the stem of the
    source's name, else of the target's; None when neither has a name."""
    for named in (source, target):
        if is_path(named):
            stem = Path(named).stem.encode("utf-8", "surrogateescape")  # type: ignore[arg-type]
            # Cut at the start of a character, never inside one.
            cut = stem[:_MAX_SHEET_NAME_BYTES].decode("utf-8", "ignore")
            return cut or None
    return None


def convert(
    source: Source,
    target: Target = None,
    *,
    to: str | None = None,
    charset: str = "auto",
    progress: Progress | None = None,
    options: Mapping[str, str] | None = None,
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
        options: further named options of the library, as texts: {"tables": "0"},
            {"autofilter": "1"}, {"sheet": "Q3"}, {"time": "1700000000"}, {"pagetexts":
            "fixed"}, ... (BadOption for one it refuses). An XLSX sheet is named after the
            source (else the target) unless "sheet" is given; a workbook's time is the
            library's fixed one, so the same document gives the same bytes, unless "time" is.

    Returns:
        A Result with the sheet's rows and columns, the format and the seconds it took.

    Raises:
        Error: the library's failure, as the subclass for its kind (InputNotFound,
            TooManyRows, BadDocument, Cancelled, ...).
    """
    format_name = chosen_format(target, to)
    with Call() as call:
        call.set_input(source)
        # The library's own defaults are not set again: a call each.
        if format_name != LIBRARY_FORMAT:
            call.set("format", format_name)
        if charset != "auto":
            call.set("charset", charset)
        named = options or {}
        for name, value in named.items():
            call.set(name, value)
        if format_name == "xlsx" and "sheet" not in named:
            sheet = sheet_name(source, target)
            if sheet is not None:
                call.set("sheet", sheet)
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
