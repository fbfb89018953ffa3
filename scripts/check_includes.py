#!/usr/bin/env python3
"""Checks that the library's folders form a one-way pipeline.

Each folder of src/ includes only itself and the folders of earlier stages below; folders of one
stage never include each other. The public headers (include/vorelkaw/) may be included anywhere.
Prints every include against the rule and exits with 1 when there is one.
"""
import pathlib
import re
import sys

# The pipeline, stage by stage: document bytes -> reader -> rows and cells -> conversion
# (measure, then write) -> one format writer -> file.
STAGES = [
    ["support", "wk1_reading"],  # files, memory, platform, statuses; the tests' WK1 decoder
    ["charset"],                 # what a document's bytes mean, in every character set
    ["sheet"],                   # the contract between the readers and the formats
    ["cells", "table"],          # numeric recognition and number text; one table region
    ["reader", "formats/wk1", "formats/xlsx", "formats/csv"],  # the document's readers; one writer per format
    ["formats/registry"],        # one row per format: the only folder that knows them all
    ["convert"],                 # the two passes: the only folder that includes the readers
    ["entry"],                   # the exported entries, the selector, the temporary output
]

PUBLIC = "vorelkaw/"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path, folders):
    """The longest pipeline folder `path` (relative to src/) lies in, or None."""
    matches = [f for f in folders if path == f or path.startswith(f + "/")]
    return max(matches, key=len) if matches else None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    stage_of = {folder: index for index, stage in enumerate(STAGES) for folder in stage}
    failures = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cc", ".c") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        own = folder_of(relative, stage_of)
        if own is None:
            failures.append(f"src/{relative}: its folder has no place in the pipeline")
            continue
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            if included.startswith(PUBLIC):
                continue
            target = folder_of(included, stage_of)
            if target is None:
                failures.append(f"src/{relative}: includes \"{included}\", outside the pipeline")
            elif target != own and stage_of[target] >= stage_of[own]:
                failures.append(f"src/{relative}: {own} may not include \"{included}\"")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
