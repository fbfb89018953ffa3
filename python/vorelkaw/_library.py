"""The shared library and the prototypes of the functions the package calls.

The conversion, and the format queries (which may load the workbook module from disk), run
without the interpreter lock, so that conversions on several threads run at once; callbacks
take the lock back while they run. Every other function only copies or reads a few bytes of
memory and keeps the lock: letting it go and taking it back would cost more than the call, and
with other threads converting each of those calls would wait for a thread switch, a dozen
times a document.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
from pathlib import Path

_LIBRARY_VARIABLE = "VORELKAW_LIBRARY"

# The names a library installed beside the package may have, by system.
if sys.platform == "win32":
    _BESIDE_NAMES = ("vorelkaw.dll",)
elif sys.platform == "darwin":
    _BESIDE_NAMES = ("libvorelkaw.dylib", "libvorelkaw.1.dylib")
else:
    _BESIDE_NAMES = ("libvorelkaw.so.1", "libvorelkaw.so")


class FormatInfo(ctypes.Structure):
    _fields_ = [
        ("size", ctypes.c_size_t),
        ("name", ctypes.c_char_p),
        ("extension", ctypes.c_char_p),
        ("mediaType", ctypes.c_char_p),
        ("maxRows", ctypes.c_int64),
        ("maxColumns", ctypes.c_int32),
        ("selector", ctypes.c_char),
    ]


class CellRecord(ctypes.Structure):
    _fields_ = [
        ("size", ctypes.c_size_t),
        ("region", ctypes.c_int32),
        ("row", ctypes.c_int32),
        ("column", ctypes.c_int32),
        ("type", ctypes.c_int32),
        ("number", ctypes.c_double),
        ("text", ctypes.POINTER(ctypes.c_char)),
        ("textLength", ctypes.c_size_t),
        ("displayFormat", ctypes.c_char_p),
        ("attributes", ctypes.c_uint32),
    ]


CELL_LABEL = 1
CELL_NUMBER = 2

ProgressFunction = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_int)
ReadFunction = ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t)
SeekFunction = ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p, ctypes.c_int64, ctypes.c_int)
WriteFunction = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t)
CellFunction = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(CellRecord))

_options = ctypes.c_void_p
_result = ctypes.c_void_p
_text = ctypes.c_char_p
_int = ctypes.c_int

# name: (result type, argument types)
_PROTOTYPES = {
    "VorelkawStatusName": (_text, [_int]),
    "VorelkawStatusMessage": (_text, [_int]),
    "VorelkawVersion": (_text, []),
    "VorelkawFormatCount": (_int, []),
    "VorelkawFormatAt": (ctypes.POINTER(FormatInfo), [_int]),
    "VorelkawFormatByName": (ctypes.POINTER(FormatInfo), [_text]),
    "VorelkawOptionsNew": (_options, []),
    "VorelkawOptionsFree": (None, [_options]),
    "VorelkawOptionsSetInputFile": (_int, [_options, _text]),
    "VorelkawOptionsSetInputMemory": (_int, [_options, ctypes.c_void_p, ctypes.c_size_t]),
    "VorelkawOptionsSetInputCallbacks": (
        _int,
        [_options, ReadFunction, SeekFunction, ctypes.c_void_p],
    ),
    "VorelkawOptionsSetOutputFile": (_int, [_options, _text]),
    "VorelkawOptionsSetOutputMemory": (_int, [_options]),
    "VorelkawOptionsSetOutputCallbacks": (_int, [_options, WriteFunction, ctypes.c_void_p]),
    "VorelkawOptionsSetCellSink": (_int, [_options, CellFunction, ctypes.c_void_p]),
    "VorelkawOptionsSetProgress": (_int, [_options, ProgressFunction, ctypes.c_void_p]),
    "VorelkawOptionsSet": (_int, [_options, _text, _text]),
    "VorelkawConvert": (_int, [_options, ctypes.POINTER(_result)]),
    "VorelkawResultFree": (None, [_result]),
    "VorelkawResultStatus": (_int, [_result]),
    "VorelkawResultStatusName": (_text, [_result]),
    "VorelkawResultMessage": (_text, [_result]),
    "VorelkawResultErrno": (_int, [_result]),
    "VorelkawResultOffset": (ctypes.c_int64, [_result]),
    "VorelkawResultLine": (ctypes.c_int64, [_result]),
    "VorelkawResultRows": (ctypes.c_int64, [_result]),
    "VorelkawResultColumns": (ctypes.c_int32, [_result]),
    "VorelkawResultFormat": (_text, [_result]),
    "VorelkawResultWarnings": (_text, [_result]),
    "VorelkawResultTakeOutput": (
        _int,
        [_result, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)],
    ),
    "VorelkawFree": (None, [ctypes.c_void_p]),
}

# Those called without the interpreter lock.
_RELEASING_LOCK = frozenset(
    ["VorelkawConvert", "VorelkawFormatCount", "VorelkawFormatAt", "VorelkawFormatByName"]
)


def _candidates() -> list[str]:
    """Where the library is looked for, in order: the variable, beside the package, the system."""
    explicit = os.environ.get(_LIBRARY_VARIABLE)
    if explicit:
        return [explicit]
    here = Path(__file__).resolve().parent
    beside = [str(here / name) for name in _BESIDE_NAMES if (here / name).exists()]
    found = ctypes.util.find_library("vorelkaw")
    return beside + ([found] if found else [])


def _load() -> ctypes.PyDLL:
    candidates = _candidates()
    failures = []
    for candidate in candidates:
        try:
            library = ctypes.PyDLL(candidate)
        except OSError as error:
            failures.append(f"{candidate}: {error}")
            continue
        missing = [name for name in _PROTOTYPES if not hasattr(library, name)]
        if missing:
            failures.append(f"{candidate}: an older library, without {missing[0]}")
            continue
        releasing = ctypes.CDLL(candidate, handle=library._handle)
        for name, (result_type, argument_types) in _PROTOTYPES.items():
            function = getattr(releasing if name in _RELEASING_LOCK else library, name)
            function.restype = result_type
            function.argtypes = argument_types
            setattr(library, name, function)
        return library
    if not candidates:
        raise ImportError(
            "vorelkaw: the library libvorelkaw is not installed beside the package nor found on "
            f"the system; name it with {_LIBRARY_VARIABLE}=/path/to/libvorelkaw.so"
        )
    raise ImportError("vorelkaw: the library could not be loaded: " + "; ".join(failures))


library = _load()


def text(value: bytes | None) -> str:
    """A constant text of the library as a str ("" for none)."""
    return value.decode("utf-8", "replace") if value else ""
