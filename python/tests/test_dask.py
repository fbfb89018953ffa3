"""vorelkaw.dask.convert on a local cluster of worker processes: the outputs of convert_many,
and every document converted once into place even when a worker dies in the middle."""

import os
import signal
import threading
import time

import pytest

distributed = pytest.importorskip("distributed")

import vorelkaw  # noqa: E402
import vorelkaw.dask  # noqa: E402
from documents import line, slow_document  # noqa: E402
from test_batch import write_batch  # noqa: E402

# Documents of the large run; VORELKAW_DASK_DOCUMENTS changes it.
DOCUMENTS = int(os.environ.get("VORELKAW_DASK_DOCUMENTS", "10000"))
FORMAT = "xlsx" if "xlsx" in [known.name for known in vorelkaw.formats()] else "csv"


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(
        n_workers=3, threads_per_worker=2, processes=True, dashboard_address=None
    )
    with cluster, distributed.Client(cluster) as connected:
        yield connected


def files_in(directory):
    return {path.name: path.read_bytes() for path in directory.iterdir()}


def test_a_large_batch_gives_the_files_of_convert_many(client, tmp_path):
    sources = write_batch(tmp_path, DOCUMENTS, broken={17})
    started = time.perf_counter()
    on_cluster = vorelkaw.dask.convert(sources, tmp_path / "cluster", client, to=FORMAT)
    cluster_seconds = time.perf_counter() - started
    started = time.perf_counter()
    on_threads = vorelkaw.convert_many(sources, tmp_path / "threads", to=FORMAT)
    thread_seconds = time.perf_counter() - started
    print(f"\n{DOCUMENTS} documents: dask {cluster_seconds:.2f} s, "
          f"convert_many {thread_seconds:.2f} s")

    assert [o.source for o in on_cluster] == [str(source) for source in sources]
    assert [(o.target.replace("cluster", "threads"), o.ok) for o in on_cluster] == [
        (o.target, o.ok) for o in on_threads]
    assert isinstance(on_cluster[17].error, vorelkaw.BadDocument)
    assert files_in(tmp_path / "cluster") == files_in(tmp_path / "threads")


def test_a_worker_killed_in_the_middle_leaves_each_document_converted_once(
    client, tmp_path, monkeypatch
):
    sources = []
    for number in range(24):
        source = tmp_path / f"slow{number:02}.rdo"
        source.write_bytes(slow_document() + line(f"document {number}"))
        sources.append(source)
    expected = {
        f"slow{n:02}.csv": vorelkaw.convert(source, to="csv").data
        for n, source in enumerate(sources)
    }
    out = tmp_path / "out"
    # What the lost attempt left behind, seen just before the batch clears it away.
    left_behind = []
    remove_staging = vorelkaw.dask._remove_staging

    def seen_then_removed(directory, batch):
        for staging in out.glob(".vorelkaw-*"):
            left_behind.append(sorted(path.name for path in staging.iterdir()))
        remove_staging(directory, batch)

    monkeypatch.setattr(vorelkaw.dask, "_remove_staging", seen_then_removed)
    workers_before = len(client.scheduler_info()["workers"])
    outcomes = []
    batch = threading.Thread(
        target=lambda: outcomes.extend(
            vorelkaw.dask.convert(sources, out, client, to="csv", chunk_size=2)
        )
    )
    started = time.perf_counter()
    batch.start()
    lost_tasks = kill_a_busy_worker(client, out)
    batch.join()
    print(f"\nkilled a worker running {lost_tasks} task(s) of two documents; the batch took "
          f"{time.perf_counter() - started:.2f} s; it left {len(left_behind)} staging "
          f"directories behind, holding {left_behind}")

    assert lost_tasks, "no worker was busy with a conversion to be killed"
    assert left_behind, "the killed worker was not in the middle of a task"
    assert [o.source for o in outcomes] == [str(source) for source in sources]
    assert all(o.ok for o in outcomes), [o.error for o in outcomes if not o.ok]
    assert files_in(out) == expected  # no partial output, no temporary file, no staging directory
    deadline = time.time() + 30
    while len(client.scheduler_info()["workers"]) < workers_before and time.time() < deadline:
        time.sleep(0.1)
    assert len(client.scheduler_info()["workers"]) == workers_before  # the nanny restarted it


def kill_a_busy_worker(client, out):
    """Once the tasks have begun converting (their staging directories are there), kills with
    SIGKILL the process of a worker that holds some of them; returns how many it held (0 when
    none was found busy)."""
    deadline = time.time() + 30
    while time.time() < deadline:
        begun = out.exists() and any(p.name.startswith(".vorelkaw-") for p in out.iterdir())
        busy = {
            address: [task for task in tasks if str(task).startswith("vorelkaw-convert-")]
            for address, tasks in client.processing().items()
        }
        busy = {address: tasks for address, tasks in busy.items() if tasks}
        if begun and busy:
            address, tasks = next(iter(busy.items()))
            pids = client.run(os.getpid, workers=[address])
            os.kill(pids[address], signal.SIGKILL)
            return len(tasks)
        time.sleep(0.005)
    return 0
