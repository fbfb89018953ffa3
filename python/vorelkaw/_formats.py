"""The output formats of the library this package loaded."""

from __future__ import annotations

import functools
import os
from dataclasses import dataclass

from ._errors import BadOption
from ._library import FormatInfo, library, text


@dataclass(frozen=True)
class Format:
    """One output format: its name ("xlsx"), extension (".xlsx"), media type and limits."""

    name: str
    extension: str
    media_type: str
    max_rows: int
    max_columns: int


def _described(info: FormatInfo) -> Format:
    return Format(
        name=text(info.name),
        extension=text(info.extension),
        media_type=text(info.mediaType),
        max_rows=info.maxRows,
        max_columns=info.maxColumns,
    )


@functools.lru_cache(maxsize=None)
def _all_formats() -> tuple[Format, ...]:
    # Listing them all asks the library for every writer, loading the XLSX module.
    return tuple(
        _described(library.VorelkawFormatAt(index).contents)
        for index in range(library.VorelkawFormatCount())
    )


@functools.lru_cache(maxsize=None)
def _named(wanted: str) -> Format | None:
    # Asks for that one format only, so that a WK1 or CSV conversion loads no XLSX module.
    found = library.VorelkawFormatByName(wanted.encode("utf-8", "replace"))
    return _described(found.contents) if found else None


def formats() -> list[Format]:
    """The output formats of this build of the library, as `to=` takes their names (a build
    without the workbook library has no "xlsx")."""
    return list(_all_formats())


def format_named(name: str) -> Format:
    """The format called `name` (any case, with or without its dot); BadOption for no such."""
    known = _named(name.lower().lstrip("."))
    if known is not None:
        return known
    names = ", ".join(known.name for known in _all_formats())
    raise BadOption(4418, f"to {name!r}: no such output format in this build ({names})")


def format_of_path(path: "os.PathLike[str] | str") -> Format | None:
    """The format the extension of `path` names, or None."""
    extension = os.path.splitext(os.fspath(path))[1].lower()
    # Each format's extension is its name with a dot.
    known = _named(extension[1:]) if extension.startswith(".") else None
    return known if known is not None and known.extension == extension else None
