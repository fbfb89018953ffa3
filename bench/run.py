#!/usr/bin/env python3
"""Measures conversions against the physical floor, their peak memory and batch scaling.

Builds the release benchmarks in build/bench-release, writes the documents into a scratch
directory (never into the repository), and prints:

  documents  the median wall time of converting each large document, with the tool and with a
             direct caller of W4WT, against the floor (reading the file twice in 64 KiB blocks and
             finding every ESC and RS with memchr) and against the I/O floor (the same, then
             writing and syncing a file of the worksheet's size); ratio = median conversion /
             median floor, paired ratio = median of the run-by-run ratios; the peak resident
             memory
  memory     the peak resident memory of converting 1 GiB documents of formatted running text
             and of escape sequences (written one at a time and removed afterwards)
  batch      1,000 small documents converted with `vorelkaw convert -j N`, for N from 1 to the
             number of cores, into the scratch directory and into tmpfs: speed-up over -j 1
             and the speed-up per job
  micro      the Google Benchmark programs: median bytes per second of each
  workbooks  the table document (8,191 x 8 numbers) to XLSX with the tool, beside ssconvert and
             LibreOffice (soffice --headless --convert-to xlsx) converting a CSV of the same cells
  workbook-memory
             the peak resident memory of converting the 1 GiB documents to XLSX and to CSV

Every run is a whole process: wall time from start to exit, processor time (user and system) from
the kernel's accounting of the finished child; peak resident memory likewise, through
/usr/bin/time. Usage:

  python3 bench/run.py                      everything
  python3 bench/run.py documents micro      some sections
  python3 bench/run.py --runs 9 --scratch /var/tmp/vk documents
"""

import argparse
import json
import os
import pathlib
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
SECTIONS = ("documents", "memory", "batch", "micro", "workbooks", "workbook-memory")
BATCH_DOCUMENTS = 1000


def log(message):
    print(message, file=sys.stderr, flush=True)


def build(build_dir):
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-DCMAKE_BUILD_TYPE=Release",
                    "-DVORELKAW_BUILD_BENCH=ON", "-DVORELKAW_BUILD_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir), "-j", str(os.cpu_count() or 1)],
                   check=True, stdout=subprocess.DEVNULL)


def run_timed(command):
    """Wall seconds and processor seconds (user and system) of one whole run of `command`."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def peak_resident_kib(command):
    """Peak resident memory of one run of `command`, as /usr/bin/time reports it.

    Not measured from here: a child of this interpreter would be charged with the interpreter's
    own pages, which it holds until it starts the command; /usr/bin/time is a small parent."""
    with tempfile.NamedTemporaryFile(mode="r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        return int(report.read().split()[-1])


class Measurement:
    """Medians of a command's timed runs, and the peak resident memory of its untimed one."""

    def __init__(self, runs, peak_kib):
        self.walls = [wall for wall, _ in runs]
        self.wall = statistics.median(self.walls)
        self.processor = statistics.median(processor for _, processor in runs)
        self.peak_kib = peak_kib

    def paired_ratio(self, other):
        """Median of the ratios run by run: this command's i-th run against the other's, which
        ran right beside it, so a slow spell of the machine cancels out of each ratio."""
        return statistics.median(a / b for a, b in zip(self.walls, other.walls))


def measure_side_by_side(commands, runs):
    """Runs the commands in turn, run after run, so a drift of the machine's speed hits all alike.

    The untimed first run of each (page cache, dynamic loader) gives the peak, the others the
    times. Returns a Measurement per command."""
    peaks = {name: peak_resident_kib(command) for name, command in commands.items()}
    timed = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            timed[name].append(run_timed(command))
    return {name: Measurement(timed[name], peaks[name]) for name in commands}


class Tools:
    def __init__(self, build_dir):
        bench = build_dir / "bench"
        self.make_documents = bench / "vorelkaw_make_documents"
        self.floor = bench / "vorelkaw_floor"
        self.direct = bench / "vorelkaw_convert_document"
        self.microbench = bench / "vorelkaw_microbench"
        self.tool = build_dir / "vorelkaw"

    def converters(self, source, target):
        """The conversion commands that exist in this build: the tool and the direct caller."""
        commands = {}
        if self.tool.exists():
            commands["tool"] = [self.tool, "convert", source, target]
        if self.direct.exists():
            commands["W4WT"] = [self.direct, source, target]
        return commands


def write_document(tools, kind, path, size):
    arguments = [kind, str(size), path] if kind in ("formatted", "escapes", "batch") else [kind, path]
    subprocess.run([tools.make_documents, *arguments], check=True)


def fresh(path, tools):
    return path.exists() and path.stat().st_mtime >= tools.make_documents.stat().st_mtime


def megabytes(size):
    return f"{size / 1e6:.1f} MB"


def mebibytes(kib):
    return f"{kib / 1024:.1f} MiB"


def section_documents(tools, scratch, runs, size):
    documents = [("formatted running text", "formatted", "formatted.rdo"),
                 ("escape sequences", "escapes", "escapes.rdo"),
                 ("longest running text (8191 x 236)", "longest", "longest.rdo"),
                 ("table 8191 x 8 of numbers", "table", "table.rdo"),
                 ("table 1700 x 38 of numbers", "wide", "wide.rdo")]
    print("\n## Conversion against the floor (medians of", runs, "runs)\n")
    print("| document | size | floor | I/O floor | converter | conversion | ratio | paired ratio "
          "| ratio to I/O floor | paired | peak RSS |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for title, kind, name in documents:
        path = scratch / name
        if not fresh(path, tools):
            log(f"writing {path}")
            write_document(tools, kind, path, size)
        output = scratch / (name + ".wk1")
        subprocess.run(tools.converters(path, output)["W4WT"], check=True,
                       stdout=subprocess.DEVNULL)
        floor_output = scratch / (name + ".floor")
        commands = {"floor": [tools.floor, path],
                    "I/O floor": [tools.floor, "--write", str(output.stat().st_size),
                                  floor_output, path]}
        commands.update(tools.converters(path, output))
        log(f"measuring {name}")
        results = measure_side_by_side(commands, runs)
        output.unlink()
        floor_output.unlink()
        floor = results.pop("floor")
        io_floor = results.pop("I/O floor")
        for converter, result in results.items():
            print(f"| {title} | {megabytes(path.stat().st_size)} | {floor.wall * 1000:.0f} ms "
                  f"| {io_floor.wall * 1000:.0f} ms | {converter} | {result.wall * 1000:.0f} ms "
                  f"| {result.wall / floor.wall:.2f} | {result.paired_ratio(floor):.2f} "
                  f"| {result.wall / io_floor.wall:.2f} | {result.paired_ratio(io_floor):.2f} "
                  f"| {mebibytes(result.peak_kib)} |", flush=True)


def section_memory(tools, scratch, runs, size):
    print(f"\n## Peak resident memory at {megabytes(size)} (median times of {runs} runs)\n")
    print("| document | converter | conversion (median) | floor (median) | ratio | peak RSS |")
    print("|---|---|---|---|---|---|")
    for title, kind in (("formatted running text", "formatted"), ("escape sequences", "escapes")):
        path = scratch / f"{kind}-large.rdo"
        output = scratch / f"{kind}-large.wk1"
        log(f"writing {path}")
        write_document(tools, kind, path, size)
        try:
            commands = {"floor": [tools.floor, path]}
            commands.update(tools.converters(path, output))
            log(f"measuring {path.name}")
            results = measure_side_by_side(commands, runs)
            floor_wall = results.pop("floor").wall
            for converter, result in results.items():
                print(f"| {title} | {converter} | {result.wall:.2f} s | {floor_wall:.2f} s "
                      f"| {result.wall / floor_wall:.2f} | {mebibytes(result.peak_kib)} |",
                      flush=True)
        finally:
            path.unlink()
            output.unlink(missing_ok=True)


def section_workbooks(tools, scratch, runs):
    """The tool's XLSX output against two spreadsheet programs writing the same cells."""
    source = scratch / "table.rdo"
    if not fresh(source, tools):
        write_document(tools, "table", source, 0)
    cells = scratch / "table-cells.csv"
    subprocess.run([tools.tool, "convert", "-q", "--format", "csv", source, cells], check=True)
    outputs = scratch / "workbooks"
    outputs.mkdir(exist_ok=True)
    commands = {"tool": [tools.tool, "convert", "-q", source, outputs / "tool.xlsx"]}
    if shutil.which("ssconvert"):
        commands["ssconvert"] = ["ssconvert", cells, outputs / "ssconvert.xlsx"]
    if shutil.which("soffice"):
        commands["soffice"] = ["soffice", f"-env:UserInstallation=file://{scratch / 'profile'}",
                               "--headless", "--norestore", "--convert-to", "xlsx", "--outdir",
                               outputs, cells]
    print(f"\n## The table document (8,191 x 8 numbers) to XLSX (median of {runs} runs)\n")
    print("| converter | input | wall (median) | processor (median) | tool is faster by | peak RSS |")
    print("|---|---|---|---|---|---|")
    log("measuring the workbooks")
    results = measure_side_by_side(commands, runs)
    tool = results["tool"]
    for name, result in results.items():
        source_name = "table.rdo" if name == "tool" else "CSV of the same cells"
        print(f"| {name} | {source_name} | {result.wall:.3f} s | {result.processor:.3f} s "
              f"| {result.paired_ratio(tool):.1f} x | {mebibytes(result.peak_kib)} |", flush=True)


def section_workbook_memory(tools, scratch, runs, size):
    """Peak memory of the large documents written as XLSX and as CSV."""
    print(f"\n## Peak resident memory at {megabytes(size)} to XLSX and CSV "
          f"(median times of {runs} runs)\n")
    print("| document | format | conversion (median) | peak RSS |")
    print("|---|---|---|---|")
    for title, kind in (("formatted running text", "formatted"), ("escape sequences", "escapes")):
        path = scratch / f"{kind}-large.rdo"
        log(f"writing {path}")
        write_document(tools, kind, path, size)
        outputs = [scratch / f"{kind}-large.xlsx", scratch / f"{kind}-large.csv"]
        try:
            commands = {output.suffix[1:]: [tools.tool, "convert", "-q", path, output]
                        for output in outputs}
            log(f"measuring {path.name}")
            for name, result in measure_side_by_side(commands, runs).items():
                print(f"| {title} | {name} | {result.wall:.2f} s | {mebibytes(result.peak_kib)} |",
                      flush=True)
        finally:
            path.unlink()
            for output in outputs:
                output.unlink(missing_ok=True)


def batch_output_directories(scratch):
    """Where batch outputs go: beside the documents, and on tmpfs when there is one.

    Every worksheet is synced to its device before it is renamed into place, so on a disk the
    batch waits for the device; on tmpfs the sync costs nothing and only the conversions count."""
    directories = [("scratch directory", scratch / "small-out")]
    memory = pathlib.Path("/dev/shm")
    if memory.is_dir():
        directories.append(("tmpfs", memory / "vorelkaw-bench-out"))
    return directories


def section_batch(tools, scratch, runs):
    if not tools.tool.exists():
        print("\n## Batch scaling\n\nThe command-line tool is not built; nothing measured.")
        return
    sources = scratch / "small"
    if not (sources / f"doc{BATCH_DOCUMENTS - 1:04d}.rdo").exists() or not fresh(sources, tools):
        shutil.rmtree(sources, ignore_errors=True)
        sources.mkdir()
        write_document(tools, "batch", sources, BATCH_DOCUMENTS)
        sources.touch()
    inputs = sorted(sources.glob("*.rdo"))
    cores = os.cpu_count() or 1
    jobs = sorted({1, cores} | {n for n in (2, 4, 8, 16, 32, 64) if n < cores})
    print(f"\n## Batch of {len(inputs)} small documents (medians of {runs} runs, {cores} cores)\n")
    print("| output on | jobs | wall | processor time | speed-up over -j 1 | paired speed-up "
          "| paired speed-up per job | target 0.7 x N |")
    print("|---|---|---|---|---|---|---|---|")
    for place, outputs in batch_output_directories(scratch):
        outputs.mkdir(exist_ok=True)
        commands = {n: [tools.tool, "convert", "-q", "-j", str(n), *inputs, "-o", outputs]
                    for n in jobs}
        log(f"measuring {len(inputs)} small documents into the {place}, -j {jobs}")
        results = measure_side_by_side(commands, runs)
        single = results[1]
        for n, result in results.items():
            paired = single.paired_ratio(result)
            verdict = "met" if paired >= 0.7 * n else "missed"
            print(f"| {place} | {n} | {result.wall * 1000:.0f} ms "
                  f"| {result.processor * 1000:.0f} ms | {single.wall / result.wall:.2f} "
                  f"| {paired:.2f} | {paired / n:.2f} | {verdict} |", flush=True)
        shutil.rmtree(outputs)


def section_micro(tools, runs):
    if not tools.microbench.exists():
        print("\n## Microbenchmarks\n\nNot built.")
        return
    log("running the microbenchmarks")
    report = subprocess.run([tools.microbench, f"--benchmark_repetitions={runs}",
                             "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True).stdout
    print(f"\n## Microbenchmarks (medians of {runs} repetitions)\n")
    print("| benchmark | bytes per second | items per second | time per iteration |")
    print("|---|---|---|---|")
    entries = json.loads(report)["benchmarks"]
    # One repetition has no aggregates: its single run is the figure.
    medians = [e for e in entries if e.get("aggregate_name") == "median"] or entries
    for entry in medians:
        name = entry["run_name"] + (f" ({entry['label']})" if entry.get("label") else "")
        rate = entry.get("bytes_per_second", 0) / 1e6
        items = f"{entry['items_per_second'] / 1e6:.2f} M/s" if "items_per_second" in entry else "-"
        print(f"| {name} | {rate:.0f} MB/s | {items} | {entry['real_time']:.0f} "
              f"{entry['time_unit']} |", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sections", nargs="*", metavar="SECTION",
                        help=f"any of {', '.join(SECTIONS)} (default: all)")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each command")
    parser.add_argument("--scratch", type=pathlib.Path,
                        default=pathlib.Path(tempfile.gettempdir()) / "vorelkaw-bench",
                        help="where the documents are written (kept between calls)")
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "bench-release")
    parser.add_argument("--no-build", action="store_true", help="use the build as it is")
    parser.add_argument("--size", type=int, default=100_000_000,
                        help="bytes of the formatted-text and escape documents")
    parser.add_argument("--large-size", type=int, default=1 << 30,
                        help="bytes of the documents of the memory section")
    arguments = parser.parse_args()
    sections = arguments.sections or SECTIONS
    unknown = set(sections) - set(SECTIONS)
    if unknown:
        parser.error(f"unknown sections: {', '.join(sorted(unknown))}")

    if not arguments.no_build:
        log(f"building {arguments.build}")
        build(arguments.build)
    tools = Tools(arguments.build)
    arguments.scratch.mkdir(parents=True, exist_ok=True)
    if "documents" in sections:
        section_documents(tools, arguments.scratch, arguments.runs, arguments.size)
    if "memory" in sections:
        section_memory(tools, arguments.scratch, min(arguments.runs, 3), arguments.large_size)
    if "batch" in sections:
        section_batch(tools, arguments.scratch, arguments.runs)
    if "micro" in sections:
        section_micro(tools, arguments.runs)
    if "workbooks" in sections:
        section_workbooks(tools, arguments.scratch, arguments.runs)
    if "workbook-memory" in sections:
        section_workbook_memory(tools, arguments.scratch, min(arguments.runs, 3),
                                arguments.large_size)


if __name__ == "__main__":
    main()
