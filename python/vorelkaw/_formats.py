"""The output formats of the library this package loaded."""

from __future__ import annotations

import functools
import os
from dataclasses import dataclass

from ._errors import BadOption
from ._library import library, text


@dataclass(frozen=True)
class Format:
    """One output format: its name ("xlsx"), extension (".xlsx"), media type and limits."""

    name: str
    extension: str
    media_type: str
    max_rows: int
    max_columns: int


@functools.lru_cache(maxsize=None)
def _all_formats() -> tuple[Format, ...]:
    found = []
    for index in range(library.VorelkawFormatCount()):
        info = library.VorelkawFormatAt(index).contents
        found.append(
            Format(
                name=text(info.name),
                extension=text(info.extension),
                media_type=text(info.mediaType),
                max_rows=info.maxRows,
                max_columns=info.maxColumns,
            )
        )
    return tuple(found)


def formats() -> list[Format]:
    """The output formats of this build of the library, as `to=` takes their names (a build
    without the workbook library has no "xlsx")."""
    return list(_all_formats())


def format_named(name: str) -> Format:
    """The format called `name` (any case, with or without its dot); BadOption for no such."""
    wanted = name.lower().lstrip(".")
    for known in _all_formats():
        if known.name == wanted:
            return known
    names = ", ".join(known.name for known in _all_formats())
    raise BadOption(4418, f"to {name!r}: no such output format in this build ({names})")


def format_of_path(path: "os.PathLike[str] | str") -> Format | None:
    """The format the extension of `path` names, or None."""
    extension = os.path.splitext(os.fspath(path))[1].lower()
    for known in _all_formats():
        if known.extension == extension:
            return known
    return None
