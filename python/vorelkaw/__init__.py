"""vorelkaw: documents in the Rovu-dur-Odoz intermediate format into spreadsheets (WK1, XLSX,
CSV) and pandas DataFrames, over the vorelkaw library through ctypes.

    >>> import vorelkaw
    >>> vorelkaw.convert("report.rdo", "report.xlsx")
    Result(rows=19, columns=4, format='xlsx', seconds=0.0004, warnings=())
    >>> tables = vorelkaw.read_tables("report.rdo")      # one DataFrame per table

The library is the one named by the environment variable VORELKAW_LIBRARY, else one installed
beside this package, else the system's (ctypes.util.find_library("vorelkaw")).
"""

from __future__ import annotations

import importlib
from typing import Any

from ._batch import Outcome, convert_many
from ._cells import Attribute, Cell, cells
from ._convert import Result, convert
from ._errors import (
    BadDocument,
    BadOption,
    Cancelled,
    CantCreateOutput,
    Error,
    FileError,
    InputNotFound,
    OutOfMemory,
    OutputNotPlaced,
    ReadError,
    TooComplex,
    TooLarge,
    TooManyCells,
    TooManyColumns,
    TooManyRows,
    WriteError,
)
from ._formats import Format, formats
from ._frames import read_sheet, read_tables
from . import _library

__version__: str = _library.text(_library.library.VorelkawVersion())

__all__ = [
    "Attribute",
    "BadDocument",
    "BadOption",
    "Cancelled",
    "CantCreateOutput",
    "Cell",
    "Error",
    "FileError",
    "Format",
    "InputNotFound",
    "OutOfMemory",
    "Outcome",
    "OutputNotPlaced",
    "ReadError",
    "Result",
    "TooComplex",
    "TooLarge",
    "TooManyCells",
    "TooManyColumns",
    "TooManyRows",
    "WriteError",
    "__version__",
    "cells",
    "convert",
    "convert_many",
    "formats",
    "read_sheet",
    "read_tables",
]


def __getattr__(name: str) -> Any:
    # vorelkaw.dask imports dask.distributed, which takes a while: only when it is asked for.
    if name == "dask":
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module 'vorelkaw' has no attribute {name!r}")
