#!/usr/bin/python3
"""The Python twin of vorelkaw_api_call_loop, to set beside it call for call:

  VORELKAW_LIBRARY=BUILD/libvorelkaw.so python_call_loop.py CALLS FORMAT IN OUT [memory]

makes CALLS vorelkaw.convert calls of IN into the file OUT in FORMAT (OUT "-": into memory, the
output returned as bytes; with "memory", IN is read once beforehand and every call is given its
bytes) and prints the median of 15 rounds of CALLS/15 calls each in microseconds per call, then
the median part of a call spent outside the library's conversion call: the package's own cost
and that of the option setters and result queries.
"""

import pathlib
import statistics
import sys
import time

ROUNDS = 15


def per_call(convert, calls, to, source, target):
    """Median microseconds per call over ROUNDS rounds, and the median part outside the
    conversion call, in microseconds."""
    per_round = calls // ROUNDS
    figures, outside = [], []
    for _ in range(ROUNDS):
        inside = 0.0
        started = time.perf_counter()
        for _ in range(per_round):
            inside += convert(source, target, to=to).seconds
        elapsed = time.perf_counter() - started
        figures.append(elapsed / per_round * 1e6)
        outside.append((elapsed - inside) / per_round * 1e6)
    return statistics.median(figures), statistics.median(outside)


def main():
    arguments = sys.argv[1:]
    from_memory = len(arguments) == 5 and arguments[4] == "memory"
    if (len(arguments) != 4 and not from_memory) or int(arguments[0]) < ROUNDS:
        sys.exit(f"usage: python_call_loop.py CALLS FORMAT IN OUT [memory] (CALLS >= {ROUNDS})")
    calls, to, source, target = int(arguments[0]), arguments[1], arguments[2], arguments[3]
    # After PYTHONPATH, so that another copy of the package can be measured against this one.
    sys.path.append(str(pathlib.Path(__file__).resolve().parent.parent / "python"))
    import vorelkaw

    figure, outside = per_call(
        vorelkaw.convert,
        calls,
        to,
        pathlib.Path(source).read_bytes() if from_memory else source,
        None if target == "-" else target,
    )
    print(f"{figure:.2f} {outside:.2f}")


if __name__ == "__main__":
    main()
