"""What every test of the package shares: the examples, the tool of the same build, and a
directory of its own for each test."""

import os
import subprocess
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[2]
EXAMPLES = REPOSITORY / "examples"


def tool_path() -> Path:
    """The tool built beside the library the package loads (VORELKAW_TOOL names another)."""
    named = os.environ.get("VORELKAW_TOOL")
    if named:
        return Path(named)
    return Path(os.environ["VORELKAW_LIBRARY"]).resolve().parent / "vorelkaw"


@pytest.fixture
def example():
    return lambda name: EXAMPLES / name


@pytest.fixture
def run_tool():
    def run(*arguments: str) -> subprocess.CompletedProcess:
        environment = dict(os.environ)
        environment.pop("W4WSAV", None)
        # Workbooks dated as the library dates them by default, so the two give the same bytes.
        environment["SOURCE_DATE_EPOCH"] = "1"
        return subprocess.run(
            [str(tool_path()), *arguments], capture_output=True, env=environment, check=False
        )

    return run
