"""vorelkaw.convert_many: the tool's outputs, in input order, a failure stopping no other."""

import threading
import time

import pytest

import vorelkaw
from documents import document, line, slow_document


def write_batch(directory, count, broken=(), missing=()):
    sources = []
    for number in range(count):
        source = directory / f"doc{number:05}.rdo"
        if number in broken:
            source.write_bytes(document(line("x"), b"\x1b\x1dHNLunexpected\x1e"))
        elif number not in missing:
            source.write_bytes(
                document(line(f"document {number}"), line("total"), line(str(number)))
            )
        sources.append(source)
    return sources


def test_a_batch_gives_the_outputs_of_the_tool_in_input_order(tmp_path, run_tool):
    sources = write_batch(tmp_path, 40, broken={3}, missing={7})
    outcomes = vorelkaw.convert_many(sources, tmp_path / "new" / "out", to="wk1", jobs=4)
    assert [outcome.source for outcome in outcomes] == [str(source) for source in sources]
    assert [outcome.ok for outcome in outcomes].count(False) == 2
    assert isinstance(outcomes[3].error, vorelkaw.BadDocument)
    assert isinstance(outcomes[7].error, vorelkaw.InputNotFound)
    finished = run_tool("convert", "-q", "-o", str(tmp_path / "by-tool"), *map(str, sources))
    assert finished.returncode == 5
    for outcome in outcomes:
        by_tool = tmp_path / "by-tool" / (outcome.source.rsplit("/", 1)[1][:-4] + ".wk1")
        if outcome.ok:
            assert outcome.result.rows == 3
            assert open(outcome.target, "rb").read() == by_tool.read_bytes()
        else:
            assert not by_tool.exists()
    assert sorted(p.name for p in (tmp_path / "new" / "out").iterdir()) == sorted(
        f"doc{n:05}.wk1" for n in range(40) if n not in (3, 7))


def test_a_batch_that_makes_no_sense_is_refused_before_it_starts(tmp_path):
    (tmp_path / "a").mkdir()
    with pytest.raises(ValueError, match="already the output of"):
        vorelkaw.convert_many(
            [tmp_path / "a.rdo", tmp_path / "a" / "a.rdo"], tmp_path / "out", to="wk1"
        )
    with pytest.raises(ValueError, match="replace its own input"):
        vorelkaw.convert_many([tmp_path / "a.csv"], tmp_path, to="csv")
    with pytest.raises(vorelkaw.BadOption):
        vorelkaw.convert_many([tmp_path / "a.rdo"], tmp_path / "out", to="pdf")
    assert not (tmp_path / "out").exists()


def test_conversions_on_threads_run_without_the_interpreter_lock(tmp_path):
    # While the library converts, Python code on another thread goes on running.
    source = tmp_path / "slow.rdo"
    source.write_bytes(slow_document())
    ticks = 0
    done = threading.Event()

    def count():
        nonlocal ticks
        while not done.is_set():
            ticks += 1
            time.sleep(0.001)

    counter = threading.Thread(target=count)
    counter.start()
    try:
        started = time.perf_counter()
        vorelkaw.convert_many([source], tmp_path / "out", to="csv", jobs=1)
        seconds = time.perf_counter() - started
    finally:
        done.set()
        counter.join()
    assert ticks > seconds * 1000 / 4
