#!/usr/bin/env python3
"""Checks that two builds give the same results: worksheet bytes, progress reports and statuses.

Each document is converted by both builds' vorelkaw_convert_document --report, which prints every
percentage the progress procedure receives and then the return code and message. The reports and
the worksheets (or the absence of one) must be equal byte for byte. The documents are the
examples, the conversion fuzz corpora and the benchmark documents, written into the scratch
directory by the candidate's document generator:

  python3 bench/same_results.py REFERENCE_BUILD CANDIDATE_BUILD [--scratch DIR] [--small]

--small leaves out the two 100 MB documents. Exit status 0 when every document agrees.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BENCHMARK_DOCUMENTS = [("longest", []), ("table", []), ("wide", []),
                       ("formatted", ["100000000"]), ("escapes", ["100000000"])]


def convert(build, source, target):
    """The report and the worksheet bytes (None when no worksheet was written) of one run."""
    if target.exists():
        target.unlink()
    report = subprocess.run([build / "bench" / "vorelkaw_convert_document", "--report", source,
                             target], check=True, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE).stdout
    return report, target.read_bytes() if target.exists() else None


def documents(candidate, scratch, small):
    found = sorted((ROOT / "examples").glob("*.rdo"))
    for corpus in ("conversion", "conversion_faults"):
        found += sorted(path for path in (ROOT / "fuzz" / "corpus" / corpus).iterdir()
                        if path.is_file())
    make = candidate / "bench" / "vorelkaw_make_documents"
    for kind, arguments in BENCHMARK_DOCUMENTS:
        if small and arguments:
            continue
        path = scratch / f"{kind}.rdo"
        subprocess.run([make, kind, *arguments, path], check=True)
        found.append(path)
    batch = scratch / "batch"
    batch.mkdir(exist_ok=True)
    subprocess.run([make, "batch", "20", batch], check=True)
    return found + sorted(batch.glob("*.rdo"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reference", type=pathlib.Path)
    parser.add_argument("candidate", type=pathlib.Path)
    parser.add_argument("--scratch", type=pathlib.Path)
    parser.add_argument("--small", action="store_true")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(dir=arguments.scratch) as directory:
        scratch = pathlib.Path(directory)
        differing = 0
        checked = 0
        for source in documents(arguments.candidate, scratch, arguments.small):
            expected = convert(arguments.reference, source, scratch / "reference.wk1")
            actual = convert(arguments.candidate, source, scratch / "candidate.wk1")
            checked += 1
            if expected != actual:
                differing += 1
                what = "report" if expected[0] != actual[0] else "worksheet"
                print(f"differs ({what}): {source}", file=sys.stderr)
            if source.parent == scratch and source.stat().st_size > 10_000_000:
                os.unlink(source)
        print(f"{checked} documents, {differing} differing")
        return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
