"""The package as `cmake --install` lays it out: found by Debian's python3 in the prefix's
dist-packages, with the library it loads beside it and no variable naming one."""

import os
import pathlib
import subprocess
import sys

import pytest


@pytest.mark.skipif("VORELKAW_BUILD_DIR" not in os.environ, reason="needs the build tree")
def test_the_installed_package_loads_the_library_beside_it(tmp_path, example):
    subprocess.run(
        [os.environ.get("VORELKAW_CMAKE", "cmake"), "--install", os.environ["VORELKAW_BUILD_DIR"],
         "--prefix", str(tmp_path), "--component", "python"],
        check=True, capture_output=True,
    )
    place = os.environ["VORELKAW_PYTHON_INSTALL_DIR"]
    # Installed with the default prefix, the package lies where this interpreter looks.
    assert os.path.join("/usr/local", place) in sys.path
    packages = tmp_path / place
    environment = {key: value for key, value in os.environ.items() if key != "VORELKAW_LIBRARY"}
    environment["PYTHONPATH"] = str(packages)
    # A build with the XLSX module installs it beside the library, which loads it from there.
    workbooks = (pathlib.Path(os.environ["VORELKAW_BUILD_DIR"]) / "libvorelkaw-xlsx.so").exists()
    program = (
        "import vorelkaw, vorelkaw._library as loaded\n"
        f"print(vorelkaw.convert({str(example('report.rdo'))!r}, to='csv').rows)\n"
        "print(loaded.library._name)\n"
    )
    if workbooks:
        program += (
            f"print(vorelkaw.convert({str(example('report.rdo'))!r}, to='xlsx').format)\n"
        )
    finished = subprocess.run(
        [sys.executable, "-c", program], cwd=tmp_path, env=environment,
        capture_output=True, text=True, check=False,
    )
    assert finished.returncode == 0, finished.stderr
    rows, library, *workbook = finished.stdout.splitlines()
    assert rows == "23"
    assert library == str(packages / "vorelkaw" / "libvorelkaw.so.1")
    assert workbook == (["xlsx"] if workbooks else [])
