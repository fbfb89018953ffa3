#!/usr/bin/python3
"""The Python package's figures against the library and the tool of the same build:

  call   the cost of one vorelkaw.convert of examples/report.rdo (python_call_loop.py) against
         the same calls from C (vorelkaw_api_call_loop), per output format, from a file into a
         file, from a file into memory and from memory into memory: median microseconds per
         call, the paired ratio, and the part of a Python call outside the conversion call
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


def call_section(vorelkaw, build, scratch, runs):
    source = str(ROOT / "examples" / "report.rdo")
    in_c = [str(build / "bench" / "vorelkaw_api_call_loop")]
    in_python = [sys.executable, str(ROOT / "bench" / "python_call_loop.py")]
    print("per call, examples/report.rdo from a file into a file, from a file into memory and from")
    print("memory into memory: median microseconds of C and of Python, the median of the paired")
    print("ratios Python / C, and the part of a Python call outside the conversion call (the")
    print("package's own cost and the option setters' and result queries')")
    ways = [("file", "file"), ("file", "memory"), ("memory", "memory")]
    for known, (source_kind, target_kind) in [(known, way) for way in ways
                                              for known in vorelkaw.formats()]:
        target = "-" if target_kind == "memory" else str(scratch / f"call{known.extension}")
        calls = 6000 if target_kind == "memory" else 1500
        arguments = [str(calls), known.name, source, target] + (
            ["memory"] if source_kind == "memory" else [])
        by_c, by_python, ratios, own = [], [], [], []
        for _ in range(runs):  # alternated, so that a drift of the machine hits both alike
            by_c.append(float(subprocess.run(in_c + arguments, capture_output=True, text=True,
                                             check=True).stdout))
            python, outside = map(float, subprocess.run(
                in_python + arguments, capture_output=True, text=True, check=True).stdout.split())
            by_python.append(python)
            own.append(outside)
            ratios.append(python / by_c[-1])
        way = f"{source_kind} > {target_kind}"
        print(f"  {known.name:4} {way:15}  C {statistics.median(by_c):7.1f}  Python "
              f"{statistics.median(by_python):7.1f}  ratio {statistics.median(ratios):5.3f}  "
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
