"""vorelkaw.cells: every cell of a document as the sheet would hold it, without a file."""

from __future__ import annotations

import ctypes
import enum
import queue
import threading
from dataclasses import dataclass
from typing import Callable, Iterator, Union

from ._call import Call, Progress, Source
from ._library import CELL_NUMBER


class Attribute(enum.IntFlag):
    """The text attributes of a cell."""

    NONE = 0
    BOLD = 1
    ITALIC = 2
    UNDERLINE = 4
    LARGE = 8


@dataclass(frozen=True)
class Cell:
    """One cell.

    Attributes:
        region: 0 for running text, n > 0 for the n-th table region of the document.
        row, column: the cell's place in the sheet, from 0.
        value: a float for a number, the text for a label.
        text: the text as the document has it (for a number, the text it was read from).
        display_format: a number's display format as a spreadsheet format code ("#,##0.00",
            "0.0%", ...); "" for the general format and for labels.
        attributes: bold, italic, underline, large.
    """

    region: int
    row: int
    column: int
    value: Union[float, str]
    text: str
    display_format: str
    attributes: Attribute

    @property
    def is_number(self) -> bool:
        return isinstance(self.value, float)


def _cell_of(record: ctypes.Structure) -> Cell:
    text = ctypes.string_at(record.text, record.textLength).decode("utf-8", "replace")
    number = record.type == CELL_NUMBER
    return Cell(
        region=record.region,
        row=record.row,
        column=record.column,
        value=record.number if number else text,
        text=text,
        display_format=(record.displayFormat or b"").decode("utf-8", "replace"),
        attributes=Attribute(record.attributes),
    )


def _run_sink(source: Source, charset: str, progress: Progress | None, take: Callable) -> None:
    with Call() as call:
        call.set_input(source)
        if charset != "auto":
            call.set("charset", charset)
        call.set_cell_sink(take)
        call.set_progress(progress)
        call.run()


def read_cells(
    source: Source, *, charset: str = "auto", progress: Progress | None = None
) -> list[Cell]:
    """All cells of `source`, in the order of the sheet, row by row."""
    taken: list[Cell] = []

    def take(_user, record):
        taken.append(_cell_of(record.contents))
        return 0

    _run_sink(source, charset, progress, take)
    return taken


# Cells pass from the converting thread to the iterating one in batches, a few batches ahead at
# most, so that a document of any size takes little memory.
_BATCH = 512
_BATCHES_AHEAD = 8
_END = None


def cells(
    source: Source, *, charset: str = "auto", progress: Progress | None = None
) -> Iterator[Cell]:
    """Iterates the cells of the document `source` (a path, bytes or a binary file object) in
    the order of the sheet, row by row, each with the table region it belongs to.

    The conversion runs on a thread of its own while the cells are taken, from the first next()
    on; a failure raises the library's Error from the iteration. Leaving the loop early stops
    the conversion. `charset` and `progress` as for convert(); `progress` is called on the
    converting thread."""
    handoff: queue.Queue = queue.Queue(maxsize=_BATCHES_AHEAD)
    stopped = threading.Event()
    failures: list[BaseException] = []

    def convert() -> None:
        batch: list[Cell] = []

        def take(_user, record):
            if stopped.is_set():
                return 1
            batch.append(_cell_of(record.contents))
            if len(batch) == _BATCH:
                handoff.put(batch[:])  # waits while the iteration is behind
                batch.clear()
            return 0

        try:
            _run_sink(source, charset, progress, take)
        except BaseException as failure:  # noqa: B902 - it belongs to the iterating thread
            failures.append(failure)
        finally:
            if batch:
                handoff.put(batch)
            handoff.put(_END)

    converter = threading.Thread(target=convert, name="vorelkaw.cells", daemon=True)
    converter.start()
    ended = False
    try:
        while (batch := handoff.get()) is not _END:
            yield from batch
        ended = True
        if failures:
            raise failures[0]
    finally:
        if not ended:  # the iteration was left early: stop the conversion, let it finish
            stopped.set()
            while handoff.get() is not _END:
                pass
        converter.join()
