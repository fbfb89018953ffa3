"""vorelkaw.convert_many: a batch of documents into one directory, on threads."""

from __future__ import annotations

import os
import threading
from dataclasses import dataclass
from pathlib import Path
from typing import Iterable, Mapping, Optional, Sequence

from ._call import PathName
from ._convert import Result, convert
from ._formats import format_named

# Conversions are bound by the processor; more threads than this gain nothing.
MAX_JOBS = 32


@dataclass(frozen=True)
class Outcome:
    """What became of one document of a batch: its result, or the exception that stopped it."""

    source: str
    target: str
    result: Optional[Result] = None
    error: Optional[Exception] = None

    @property
    def ok(self) -> bool:
        return self.error is None


def plan_targets(sources: Sequence[str], out_dir: PathName, to: str) -> list[str]:
    """The output of each source: out_dir, its name, the format's extension. Raises ValueError
    when two sources would share an output, or an output would replace its own source."""
    extension = format_named(to).extension
    targets: list[str] = []
    writers: dict[str, str] = {}
    for source in sources:
        target = os.path.join(os.fspath(out_dir), Path(source).stem + extension)
        if os.path.abspath(target) == os.path.abspath(source):
            raise ValueError(f"vorelkaw: {source}: the output would replace its own input")
        earlier = writers.setdefault(target, source)
        if earlier != source:
            raise ValueError(
                f"vorelkaw: {source}: its output {target} is already the output of {earlier}"
            )
        targets.append(target)
    return targets


def convert_one(
    source: str, target: str, to: str, charset: str, options: Mapping[str, str] | None = None
) -> Outcome:
    """One document of a batch, its failure caught so that it stops no other."""
    try:
        result = convert(source, target, to=to, charset=charset, options=options)
        return Outcome(source, target, result=result)
    except Exception as failure:  # noqa: BLE001 - every failure belongs to its document
        return Outcome(source, target, error=failure)


def default_jobs() -> int:
    return max(1, min(MAX_JOBS, os.cpu_count() or 1))


def convert_many(
    sources: Iterable[PathName],
    out_dir: PathName,
    *,
    to: str = "xlsx",
    charset: str = "auto",
    jobs: int | None = None,
    options: Mapping[str, str] | None = None,
) -> list[Outcome]:
    """Converts every document of `sources` into `out_dir` (created when missing), each output
    named after its source with the format's extension, `jobs` at a time (default: one per
    core, at most 32) on threads, which run at once since the conversion is called without the
    interpreter lock. `charset` and `options` as for convert().

    One failure never stops the rest: it is that document's Outcome.error. Returns one Outcome
    per source, in the order of `sources`. Raises ValueError before converting anything when
    two sources would share an output or an output would replace its source, and BadOption for
    an unknown format.
    """
    count = jobs or default_jobs()
    if count < 0:
        raise ValueError(f"vorelkaw: jobs={jobs}: at least 1")
    source_names = [os.fspath(source) for source in sources]
    targets = plan_targets(source_names, out_dir, to)
    os.makedirs(out_dir, exist_ok=True)
    outcomes: list[Outcome | None] = [None] * len(source_names)
    # Each worker takes the next document itself: a future per document, and the waking of the
    # calling thread for each, cost more than a small document's conversion.
    pending = iter(range(len(source_names)))
    taking = threading.Lock()
    stopped: list[BaseException] = []

    def work() -> None:
        try:
            while not stopped:
                with taking:
                    index = next(pending, None)
                if index is None:
                    return
                outcomes[index] = convert_one(
                    source_names[index], targets[index], to, charset, options
                )
        except BaseException as failure:  # noqa: B902 - raised again on the calling thread
            stopped.append(failure)

    workers = [
        threading.Thread(target=work, name=f"vorelkaw.convert_many-{number}")
        for number in range(min(count, max(1, len(source_names))))
    ]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    if stopped:
        raise stopped[0]
    return outcomes  # type: ignore[return-value] - every index was taken
