"""vorelkaw.convert: every kind of source and target gives the tool's bytes; failures are the
exception of their kind, with the library's details; progress sees and may stop the call."""

import errno
import io
import os
import pickle
import subprocess
import sys

import pytest

import vorelkaw
from documents import document, line, slow_document

FORMATS = [known.name for known in vorelkaw.formats()]


def tool_output(run_tool, source, tmp_path, extension):
    target = tmp_path / f"by-tool{extension}"
    finished = run_tool("convert", str(source), str(target))
    assert finished.returncode == 0, finished.stderr
    return target.read_bytes()


def test_the_library_tells_its_version_and_formats(run_tool):
    assert run_tool("--version").stdout.decode() == f"vorelkaw {vorelkaw.__version__}\n"
    assert {"wk1", "csv"} <= set(FORMATS)
    wk1 = next(known for known in vorelkaw.formats() if known.name == "wk1")
    assert (wk1.extension, wk1.max_rows, wk1.max_columns) == (".wk1", 8192, 255)


@pytest.mark.parametrize("name", FORMATS)
def test_each_source_and_target_gives_the_bytes_of_the_tool(name, example, run_tool, tmp_path):
    source = example("report.rdo")
    extension = f".{name}"
    expected = tool_output(run_tool, source, tmp_path, extension)
    data = source.read_bytes()

    result = vorelkaw.convert(source, tmp_path / f"out{extension}")
    assert (tmp_path / f"out{extension}").read_bytes() == expected
    assert (result.format, result.rows, result.columns) == (name, 23, 4)
    assert result.data is None and result.seconds > 0

    # A workbook's sheet is named after the source; a source without a name needs it told.
    sheet = {"sheet": "report"} if name == "xlsx" else {}
    assert vorelkaw.convert(data, to=name, options=sheet).data == expected
    assert vorelkaw.convert(bytearray(data), to=name.upper(), options=sheet).data == expected
    assert vorelkaw.convert(io.BytesIO(data), to=name, options=sheet).data == expected
    written = io.BytesIO()
    assert vorelkaw.convert(str(source), written, to=name).data is None
    assert written.getvalue() == expected
    # A pipe cannot be read twice: it is read whole first.
    with subprocess.Popen(["cat", str(source)], stdout=subprocess.PIPE) as pipe:
        assert vorelkaw.convert(pipe.stdout, to=name, options=sheet).data == expected


def test_the_format_comes_from_to_else_the_extension_else_xlsx(example, tmp_path):
    source = example("letter.rdo")
    assert vorelkaw.convert(source, tmp_path / "a.CSV").format == "csv"
    assert vorelkaw.convert(source, tmp_path / "a.wk1", to="csv").format == "csv"
    if "xlsx" in FORMATS:
        assert vorelkaw.convert(source).format == "xlsx"
    with pytest.raises(vorelkaw.BadOption, match="extension names no output format"):
        vorelkaw.convert(source, tmp_path / "a.txt")
    with pytest.raises(vorelkaw.BadOption, match="no such output format"):
        vorelkaw.convert(source, to="pdf")
    with pytest.raises(ValueError):  # BadOption is a ValueError too
        vorelkaw.convert(source, to="pdf")
    with pytest.raises(TypeError):
        vorelkaw.convert(12, to="wk1")
    assert not (tmp_path / "a.txt").exists()


BAD_ESCAPE = document(line("x"), b"\x1b\x1dHNLunexpected\x1e")


def too_many_rows():
    return document(*[line(f"row {n}") for n in range(8200)])


@pytest.mark.parametrize(
    "source, target, kind, status, has_place",
    [
        ("missing.rdo", "out.wk1", vorelkaw.InputNotFound, 4403, False),
        (BAD_ESCAPE, "out.wk1", vorelkaw.BadDocument, 4409, True),
        (too_many_rows(), "out.wk1", vorelkaw.TooManyRows, 4406, False),
        (document(line("x")), "no-such-directory/out.wk1", vorelkaw.CantCreateOutput, 4402, False),
    ],
    ids=["missing input", "bad escape", "too many rows", "no output directory"],
)
def test_each_failure_is_its_exception_and_keeps_the_old_output(
    source, target, kind, status, has_place, tmp_path
):
    if isinstance(source, str):
        source = tmp_path / source
    target = tmp_path / target
    if target.parent.exists():
        target.write_bytes(b"old output")
    with pytest.raises(kind) as raised:
        vorelkaw.convert(source, target)
    failure = raised.value
    assert isinstance(failure, vorelkaw.Error)
    assert failure.status == status
    assert failure.status_name.startswith("ST_")
    assert failure.message
    if has_place:
        assert failure.line >= 1 and f"byte {failure.offset}" in str(failure)
    if kind in (vorelkaw.InputNotFound, vorelkaw.CantCreateOutput):
        assert failure.errno == errno.ENOENT
        assert os.strerror(errno.ENOENT) in str(failure)
    if target.parent.exists():
        assert target.read_bytes() == b"old output"
        assert sorted(p.name for p in target.parent.iterdir() if p.name.startswith("vk")) == []
    # An exception crosses processes (a Dask worker's, a pool's) whole.
    copy = pickle.loads(pickle.dumps(failure))
    assert (type(copy), copy.status, copy.message, copy.offset, copy.line, copy.errno) == (
        kind, failure.status, failure.message, failure.offset, failure.line, failure.errno)


def test_an_option_the_library_does_not_take_is_a_bad_option(example):
    with pytest.raises(vorelkaw.BadOption) as raised:
        vorelkaw.convert(example("letter.rdo"), to="wk1", charset="ebcdic")
    assert raised.value.status == 4418 and "ebcdic" in raised.value.message
    with pytest.raises(vorelkaw.BadOption, match="no-such-option"):
        vorelkaw.convert(example("letter.rdo"), to="wk1", options={"no-such-option": "1"})
    with pytest.raises(vorelkaw.BadOption):  # refused by the call, for this format
        vorelkaw.convert(example("letter.rdo"), to="csv", options={"pagetexts": "fixed"})


def test_progress_rises_from_0_to_100(example):
    seen = []
    vorelkaw.convert(slow_document(), to="csv", progress=seen.append)
    assert seen[0] == 0 and seen[-1] == 100 and len(seen) > 3
    assert seen == sorted(seen)


class Stop(Exception):
    pass


def test_progress_stops_the_call_by_its_answer_or_by_raising(tmp_path):
    target = tmp_path / "out.csv"
    target.write_bytes(b"old output")
    with pytest.raises(vorelkaw.Cancelled) as raised:
        vorelkaw.convert(slow_document(), target, progress=lambda percent: percent >= 10)
    assert raised.value.status == 4415

    def refuse(percent):
        if percent >= 10:
            raise Stop(percent)

    with pytest.raises(Stop):
        vorelkaw.convert(slow_document(), target, progress=refuse)
    assert target.read_bytes() == b"old output"
    assert [p.name for p in tmp_path.iterdir()] == ["out.csv"]


def test_a_failing_file_object_stops_the_call_with_its_own_exception():
    class BrokenWriter(io.RawIOBase):
        def writable(self):
            return True

        def write(self, data):
            raise OSError(errno.ENOSPC, "full")

    with pytest.raises(OSError, match="full"):
        vorelkaw.convert(document(line("x")), BrokenWriter(), to="csv")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc/self/maps")
def test_a_worksheet_loads_no_workbook_module(example, tmp_path):
    # The library keeps its XLSX writer in a module it loads only for a workbook.
    program = (
        "import vorelkaw\n"
        f"vorelkaw.convert({str(example('report.rdo'))!r}, {str(tmp_path / 'r.wk1')!r})\n"
        f"vorelkaw.convert({str(example('report.rdo'))!r}, {str(tmp_path / 'r.csv')!r})\n"
        "print('libvorelkaw-xlsx' in open('/proc/self/maps').read())\n"
    )
    finished = subprocess.run(
        [sys.executable, "-c", program], capture_output=True, text=True, check=False
    )
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout == "False\n"
