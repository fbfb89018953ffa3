"""read_tables and read_sheet: a document's cells as pandas DataFrames. pandas is imported only
here, so that the rest of the package works without it."""

from __future__ import annotations

from typing import TYPE_CHECKING, Union

from ._call import Progress, Source
from ._cells import Cell, read_cells

if TYPE_CHECKING:
    import pandas

Value = Union[int, float, str, None]


def _pandas():
    try:
        import pandas
    except ImportError as missing:
        raise ImportError(
            "vorelkaw: read_tables and read_sheet need pandas (Debian: apt install python3-pandas)"
        ) from missing
    return pandas


def _value(cell: Cell) -> Value:
    """A number as an int when it is whole, so that a column of whole numbers is one of
    integers; a label as its text without the blanks around it."""
    if isinstance(cell.value, float):
        return int(cell.value) if cell.value.is_integer() else cell.value
    return cell.value.strip()


# The display formats of a plain whole number, such as a year: no decimals, no separators.
_PLAIN_NUMBER_FORMATS = ("", "0")


def _column_name(cell: Cell | None) -> str | None:
    """The name a cell of the first row gives its column, or None when it cannot be one: an
    empty cell, or one with a display format (an amount, a percentage); labels and plain
    whole numbers such as years qualify."""
    if cell is None:
        return None
    if isinstance(cell.value, float):
        plain = cell.display_format in _PLAIN_NUMBER_FORMATS and cell.value.is_integer()
        return cell.text.strip() if plain else None
    return cell.value.strip() or None


def _grid(region_cells: list[Cell]) -> tuple[list[int], list[int], dict[tuple[int, int], Cell]]:
    rows = sorted({cell.row for cell in region_cells})
    first = min(cell.column for cell in region_cells)
    last = max(cell.column for cell in region_cells)
    columns = list(range(first, last + 1))
    return rows, columns, {(cell.row, cell.column): cell for cell in region_cells}


def _table_frame(pandas, region_cells: list[Cell]) -> "pandas.DataFrame":
    rows, columns, at = _grid(region_cells)
    names = [_column_name(at.get((rows[0], column))) for column in columns]
    has_header = all(name is not None for name in names) and len(set(names)) == len(names)
    body = rows[1:] if has_header else rows
    records = [
        [_value(at[(row, column)]) if (row, column) in at else None for column in columns]
        for row in body
    ]
    frame_columns = names if has_header else list(range(len(columns)))
    return pandas.DataFrame.from_records(records, columns=frame_columns)


def read_tables(
    source: Source, *, charset: str = "auto", progress: Progress | None = None
) -> list["pandas.DataFrame"]:
    """One DataFrame per table region of the document `source`, in the document's order; the
    running text between them is left out.

    The first row of a region gives the column names when all its cells are filled, distinct,
    and carry no display format (labels, and plain whole numbers such as years); otherwise the
    columns are numbered and the first row is data. Numbers are numbers (whole ones ints),
    labels their text, a missing cell None or NaN. `charset` and `progress` as for convert().
    """
    pandas = _pandas()
    regions: dict[int, list[Cell]] = {}
    for cell in read_cells(source, charset=charset, progress=progress):
        if cell.region > 0:
            regions.setdefault(cell.region, []).append(cell)
    return [_table_frame(pandas, regions[region]) for region in sorted(regions)]


def _column_letters(index: int) -> str:
    letters = ""
    index += 1
    while index > 0:
        index, remainder = divmod(index - 1, 26)
        letters = chr(ord("A") + remainder) + letters
    return letters


def read_sheet(
    source: Source, *, charset: str = "auto", progress: Progress | None = None
) -> "pandas.DataFrame":
    """The whole sheet of the document `source` as one DataFrame, running text and tables as
    they lie: columns named by their letters (A, B, ...), rows by their numbers from 1, with
    every row up to the last that holds a cell. Values as in read_tables."""
    pandas = _pandas()
    all_cells = read_cells(source, charset=charset, progress=progress)
    if not all_cells:
        return pandas.DataFrame()
    row_count = max(cell.row for cell in all_cells) + 1
    column_count = max(cell.column for cell in all_cells) + 1
    records: list[list[Value]] = [[None] * column_count for _ in range(row_count)]
    for cell in all_cells:
        records[cell.row][cell.column] = _value(cell)
    return pandas.DataFrame.from_records(
        records,
        columns=[_column_letters(column) for column in range(column_count)],
        index=pandas.RangeIndex(1, row_count + 1),
    )
