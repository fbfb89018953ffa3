"""The cell sink through vorelkaw.cells, and the DataFrames built from it."""

import subprocess
import sys
import threading

import pandas
import pytest

import vorelkaw
from documents import document, line, table


def test_cells_come_with_their_region_value_and_format(example):
    cells = list(vorelkaw.cells(example("report.rdo")))
    assert [cell.row for cell in cells] == sorted(cell.row for cell in cells)
    by_place = {(cell.row, cell.column): cell for cell in cells}
    title = by_place[(0, 0)]
    assert (title.region, title.value, title.is_number) == (0, "Annual report 2023", False)
    assert title.attributes == vorelkaw.Attribute.BOLD | vorelkaw.Attribute.LARGE
    region = by_place[(6, 0)]
    assert (region.region, region.value, region.display_format) == (1, "Region", "")
    year = by_place[(6, 1)]
    assert (year.value, year.text, year.display_format) == (2022.0, "2022", "0")
    amount = by_place[(7, 1)]
    assert (amount.value, amount.text) == (412500.0, "$412,500.00")
    assert amount.display_format == "$#,##0.00_);($#,##0.00)"
    loss = by_place[(9, 3)]
    assert (loss.value, loss.text, loss.display_format) == (-0.2, "(20.0%)", "0.0%")
    assert [cell.region for cell in cells if cell.column == 0 and cell.row in (13, 14, 22)] == [
        0, 2, 0]


def test_read_tables_gives_one_frame_per_table_with_its_first_row_as_names(example):
    first, second = vorelkaw.read_tables(example("report.rdo"))
    assert list(first.columns) == ["Region", "2022", "2023", "Change"]
    assert first.loc[0, "Region"] == "North"
    assert first.loc[0, "2022"] == 412500.0 and first.loc[0, "2023"] == 468250.75
    assert pandas.api.types.is_float_dtype(first["2023"])
    assert first["Change"].tolist() == [0.135, 0.036, -0.2, 0.071, 0.019]
    assert len(first) == 5  # the title, the prose and the next heading are left out
    assert list(second.columns) == ["Item", "2022", "2023"]
    assert second.loc[5, "Item"] == "Headcount" and second.loc[5, "2023"] == 33


@pytest.mark.parametrize(
    "first_row, names",
    [
        (["Item", "Qty", "Price"], ["Item", "Qty", "Price"]),
        (["Item", "2023", "2024"], ["Item", "2023", "2024"]),  # years qualify
        (["Item", "Qty", "Qty"], [0, 1, 2]),  # not distinct
        (["Item", "", "Price"], [0, 1, 2]),  # not filled
        (["Item", "$1.00", "Price"], [0, 1, 2]),  # a display format
        (["Item", "1.5", "Price"], [0, 1, 2]),  # not a whole number
    ],
)
def test_the_first_row_names_the_columns_only_when_it_can(first_row, names):
    source = document(line("Prices"), table([first_row, ["Tea", "12", "3.50"]]), line("end"))
    (frame,) = vorelkaw.read_tables(source)
    assert list(frame.columns) == names
    assert frame.iloc[-1].tolist() == ["Tea", 12, 3.5]
    assert len(frame) == (1 if names[0] == "Item" else 2)


def test_a_column_of_whole_numbers_is_of_integers_and_a_missing_cell_is_empty():
    source = table([["Name", "Count"], ["a", "1"], ["b", "2"], ["c"]])
    (frame,) = vorelkaw.read_tables(source)
    assert frame["Name"].tolist() == ["a", "b", "c"]
    assert frame["Count"].iloc[:2].tolist() == [1, 2] and pandas.isna(frame["Count"].iloc[2])


def test_read_sheet_is_the_whole_grid_as_the_tool_shows_it(example, run_tool):
    result = vorelkaw.convert(example("report.rdo"), to="csv")
    sheet = vorelkaw.read_sheet(example("report.rdo"))
    assert sheet.shape == (result.rows, result.columns)
    assert list(sheet.columns) == ["A", "B", "C", "D"] and sheet.index[0] == 1
    assert sheet.loc[1, "A"] == "Annual report 2023"
    assert sheet.loc[8, "A"] == "North" and sheet.loc[8, "B"] == 412500.0
    assert sheet.loc[21, "C"] == 33 and pandas.isna(sheet.loc[22, "A"])


def test_only_the_frames_need_pandas(example, tmp_path):
    # A Python without pandas: the package imports and converts; the two frames say what is missing.
    program = (
        "import sys; sys.modules['pandas'] = None\n"
        "import vorelkaw\n"
        f"print(vorelkaw.convert({str(example('letter.rdo'))!r}, to='csv').rows)\n"
        "try:\n"
        f"    vorelkaw.read_tables({str(example('letter.rdo'))!r})\n"
        "except ImportError as missing:\n"
        "    print(missing)\n"
    )
    finished = subprocess.run(
        [sys.executable, "-c", program], capture_output=True, text=True, check=False
    )
    assert finished.returncode == 0, finished.stderr
    rows, message = finished.stdout.splitlines()
    assert int(rows) > 0 and "need pandas" in message


def test_cells_stream_and_leaving_the_loop_early_stops_the_conversion(tmp_path):
    source = document(*[line(f"line {n}") for n in range(5000)])
    taken = []
    for cell in vorelkaw.cells(source):
        taken.append(cell.value)
        if len(taken) == 3:
            break
    assert taken == ["line 0", "line 1", "line 2"]
    assert [c.value for c in vorelkaw.cells(source)][-1] == "line 4999"
    with pytest.raises(vorelkaw.InputNotFound):
        list(vorelkaw.cells(tmp_path / "missing.rdo"))
    assert threading.active_count() == 1  # no converting thread left behind
