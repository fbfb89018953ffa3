#!/usr/bin/python3
"""The Python package's figures against the library and the tool of the same build:

  call   the cost of one vorelkaw.convert of examples/report.rdo against the same calls from C
         (vorelkaw_api_call_loop), per output format: median microseconds per call, and the
         Python call's share above C
  batch  vorelkaw.convert_many of the benchmark's 1,000 small documents against
         `vorelkaw convert -q -j N -o DIR` with the same N, median wall seconds of the runs
  dask   vorelkaw.dask.convert of 10,000 small documents on a local cluster of worker processes
         against convert_many with as many threads in all

Usage (Debian's interpreter, which has pandas and distributed):

  cmake --preset bench && cmake --build --preset bench
  /usr/bin/python3 bench/python_figures.py [--build build/bench] [--runs 5] [call batch dask]
"""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
SECTIONS = ("call", "batch", "dask")
ROUNDS = 15


def per_call_python(vorelkaw, calls, to, source, target):
    """Median microseconds per call over ROUNDS rounds, and the median part of a call spent
    outside the library (the package's own cost), in microseconds."""
    per_round = calls // ROUNDS
    figures, outside = [], []
    for _ in range(ROUNDS):
        inside = 0.0
        started = time.perf_counter()
        for _ in range(per_round):
            inside += vorelkaw.convert(source, target, to=to).seconds
        elapsed = time.perf_counter() - started
        figures.append(elapsed / per_round * 1e6)
        outside.append((elapsed - inside) / per_round * 1e6)
    return statistics.median(figures), statistics.median(outside)


def call_section(vorelkaw, build, scratch, runs):
    source = str(ROOT / "examples" / "report.rdo")
    loop = build / "bench" / "vorelkaw_api_call_loop"
    print("per call, examples/report.rdo into a file and into memory: median microseconds of C")
    print("and of Python, the median of the paired ratios Python / C, and the part of a Python")
    print("call outside the conversion call (the package's own cost and the option setters')")
    for known, into_memory in [(known, memory) for memory in (False, True)
                               for known in vorelkaw.formats()]:
        target = None if into_memory else str(scratch / f"call{known.extension}")
        calls = 6000 if into_memory else 1500
        in_c, in_python, ratios, own = [], [], [], []
        for _ in range(runs):  # alternated, so that a drift of the machine hits both alike
            finished = subprocess.run(
                [str(loop), str(calls), known.name, source, target or "-"],
                capture_output=True, text=True, check=True,
            )
            in_c.append(float(finished.stdout))
            python, outside = per_call_python(vorelkaw, calls, known.name, source, target)
            in_python.append(python)
            own.append(outside)
            ratios.append(python / in_c[-1])
        into = "memory" if into_memory else "file"
        print(f"  {known.name:4} {into:6}  C {statistics.median(in_c):7.1f}  Python "
              f"{statistics.median(in_python):7.1f}  ratio {statistics.median(ratios):5.3f}  "
              f"package {statistics.median(own):5.1f}")


def timed(function):
    started = time.perf_counter()
    function()
    return time.perf_counter() - started


def batch_section(vorelkaw, build, scratch, runs):
    documents = scratch / "batch"
    documents.mkdir()
    subprocess.run([str(build / "bench" / "vorelkaw_make_documents"), "batch", "1000", str(documents)],
                   check=True, capture_output=True)
    sources = sorted(str(path) for path in documents.iterdir())
    tool = str(build / "vorelkaw")
    print("1,000 documents into WK1: median wall seconds (tool -j N, convert_many jobs=N)")
    for jobs in sorted({1, 4, min(16, os.cpu_count() or 1)}):
        by_tool, by_python = [], []
        for _ in range(runs):
            out = scratch / "out"
            by_tool.append(timed(lambda: subprocess.run(
                [tool, "convert", "-q", "-j", str(jobs), "-o", str(out), *sources], check=True)))
            shutil.rmtree(out)
            by_python.append(timed(lambda: vorelkaw.convert_many(sources, out, to="wk1", jobs=jobs)))
            shutil.rmtree(out)
        tool_seconds, python_seconds = statistics.median(by_tool), statistics.median(by_python)
        print(f"  -j {jobs:2}  {tool_seconds:6.3f} {python_seconds:6.3f}   "
              f"{100 * (python_seconds / tool_seconds - 1):+5.1f} %")


def dask_section(vorelkaw, build, scratch, runs):
    import distributed
    import vorelkaw.dask

    documents = scratch / "many"
    documents.mkdir()
    sources = []
    for number in range(10_000):
        source = documents / f"doc{number:05}.rdo"
        source.write_bytes(b"document %d\x1b\x1dHNL\x1etotal\x1b\x1dHNL\x1e%d\x1b\x1dHNL\x1e" % (number, number))
        sources.append(str(source))
    workers, threads = 4, 2
    print(f"10,000 small documents into XLSX: median wall seconds ({workers} worker processes x "
          f"{threads} threads, convert_many jobs={workers * threads})")
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=threads,
                                  processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        on_cluster, on_threads = [], []
        for _ in range(runs):
            on_cluster.append(timed(lambda: vorelkaw.dask.convert(sources, scratch / "c", client)))
            shutil.rmtree(scratch / "c")
            on_threads.append(timed(lambda: vorelkaw.convert_many(sources, scratch / "t",
                                                                  jobs=workers * threads)))
            shutil.rmtree(scratch / "t")
    print(f"  dask {statistics.median(on_cluster):6.2f}   convert_many {statistics.median(on_threads):6.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sections", nargs="*", choices=SECTIONS, default=list(SECTIONS))
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "bench")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    build = arguments.build.resolve()
    os.environ["VORELKAW_LIBRARY"] = str(build / "libvorelkaw.so")
    sys.path.insert(0, str(ROOT / "python"))
    import vorelkaw

    print(f"vorelkaw {vorelkaw.__version__} from {build}")
    with tempfile.TemporaryDirectory(prefix="vorelkaw-python-bench-") as scratch:
        for section in arguments.sections or SECTIONS:
            globals()[f"{section}_section"](vorelkaw, build, pathlib.Path(scratch), arguments.runs)


if __name__ == "__main__":
    main()
