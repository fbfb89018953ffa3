"""vorelkaw.dask.convert: a batch of documents on a dask.distributed cluster.

A conversion is a pure function from one file to another with no state shared between calls,
so a batch spreads over the cluster's workers as tasks of a few documents each. Every worker
needs the package and the library (the same version), and every worker and the client must see
the sources and `out_dir` under the same paths: the one shared-storage assumption.

A task writes each output into a staging directory of its own inside `out_dir` and moves it into
place with one rename, so a worker that dies in the middle of a task leaves neither a partial
output nor the library's temporary file in `out_dir`; the scheduler runs the task again on
another worker, whose outputs replace any the dead one had put in place, identical to them.
The staging directories of the batch are removed once all tasks are done.
"""

from __future__ import annotations

import math
import os
import shutil
import uuid
from pathlib import Path
from typing import TYPE_CHECKING, Iterable, Mapping, Optional

from ._batch import Outcome, convert_one, plan_targets
from ._call import PathName

if TYPE_CHECKING:
    import distributed

# A task's documents: enough for the scheduling of a task to cost little against them, few
# enough that every worker gets several tasks and a task that runs again repeats little.
_TASKS_PER_THREAD = 4
_MAX_CHUNK = 1000

_STAGING_PREFIX = ".vorelkaw-"


def _staging_name(batch: str) -> str:
    return f"{_STAGING_PREFIX}{batch}-"


def convert_chunk(
    batch: str,
    out_dir: str,
    sources: list[str],
    targets: list[str],
    to: str,
    charset: str,
    options: Mapping[str, str] | None,
) -> list[Outcome]:
    """One task: converts `sources` into `targets` through a staging directory of this attempt
    alone, so that two attempts of one task (the first on a worker that was lost) never meet."""
    staging = os.path.join(out_dir, _staging_name(batch) + uuid.uuid4().hex)
    os.makedirs(staging)
    try:
        outcomes = []
        for source, target in zip(sources, targets):
            staged = os.path.join(staging, os.path.basename(target))
            outcome = convert_one(source, staged, to, charset, options)
            error = outcome.error
            if error is None:
                try:
                    os.replace(staged, target)
                except OSError as failure:
                    error = failure
            result = outcome.result if error is None else None
            outcomes.append(Outcome(source, target, result=result, error=error))
        return outcomes
    finally:
        shutil.rmtree(staging, ignore_errors=True)


def _remove_staging(out_dir: str, batch: str) -> None:
    """Removes the staging directories that tasks of the batch lost with their workers left."""
    prefix = _staging_name(batch)
    for entry in Path(out_dir).iterdir():
        if entry.name.startswith(prefix):
            shutil.rmtree(entry, ignore_errors=True)


def _chunk_size(client: "distributed.Client", count: int) -> int:
    threads = sum(client.nthreads().values()) or 1
    return max(1, min(_MAX_CHUNK, math.ceil(count / (threads * _TASKS_PER_THREAD))))


def convert(
    sources: Iterable[PathName],
    out_dir: PathName,
    client: Optional["distributed.Client"] = None,
    *,
    to: str = "xlsx",
    charset: str = "auto",
    chunk_size: int | None = None,
    options: Mapping[str, str] | None = None,
) -> list[Outcome]:
    """Converts every document of `sources` into `out_dir` on the cluster of `client` (by
    default the current one), as convert_many does on one machine: the same outputs, one
    Outcome per source in the order of `sources`, a failure stopping no other document.

    `chunk_size` documents make one task (by default enough for about four tasks per worker
    thread, at most 1000). `charset` and `options` as for convert(). Raises ValueError, as
    convert_many does, before anything runs.
    """
    from distributed import default_client

    client = client or default_client()
    names = [os.fspath(source) for source in sources]
    directory = os.fspath(out_dir)
    targets = plan_targets(names, directory, to)
    os.makedirs(directory, exist_ok=True)
    size = chunk_size or _chunk_size(client, len(names))
    batch = uuid.uuid4().hex
    futures = [
        client.submit(
            convert_chunk,
            batch,
            directory,
            names[first : first + size],
            targets[first : first + size],
            to,
            charset,
            options,
            key=f"vorelkaw-convert-{batch}-{first}",
            pure=False,
        )
        for first in range(0, len(names), size)
    ]
    try:
        chunks = client.gather(futures)
    finally:
        _remove_staging(directory, batch)
    return [outcome for chunk in chunks for outcome in chunk]
