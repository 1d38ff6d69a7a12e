"""What the scripts keep: every environment they make installs pinned
versions, and CI's jobs beside its steps stop when a step fails."""

import importlib.metadata
import os
import pathlib
import re
import subprocess
import time
import tomllib

import pytest

ROOT = pathlib.Path(__file__).parent.parent
CONSTRAINTS = ROOT / "constraints.txt"
pytestmark = pytest.mark.skipif(not CONSTRAINTS.exists() or not (ROOT / "scripts").is_dir(),
                                reason="a checkout's scripts and pins, which a package does not carry")


def key(name):
    return re.sub(r"[-_.]+", "-", name).lower()


def pins():
    lines = CONSTRAINTS.read_text().splitlines()
    return {key(name): version for name, version in (line.split("==") for line in lines
                                                     if line and not line.startswith("#"))}


def requirement_names():
    """Every package a pyproject.toml group, extra or build, or the
    benchmarks, names."""
    pyproject = tomllib.loads((ROOT / "pyproject.toml").read_text())
    named = [*pyproject["build-system"]["requires"], *(ROOT / "bench" / "requirements.txt").read_text().split()]
    for requirements in (*pyproject["dependency-groups"].values(), *pyproject["project"]["optional-dependencies"]
                         .values()):
        named += [r for r in requirements if isinstance(r, str)]
    return {key(re.match(r"[A-Za-z0-9._-]+", r).group()) for r in named}


def test_every_requirement_is_pinned():
    assert sorted(requirement_names() - pins().keys()) == []


def test_the_scripts_hand_the_pins_to_every_pip():
    shown = subprocess.run(["bash", "-c", ". scripts/python.sh && echo $PIP_CONSTRAINT $PIP_BUILD_CONSTRAINT"],
                           cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    assert [pathlib.Path(path).resolve() for path in shown] == [CONSTRAINTS.resolve()] * 2


@pytest.mark.skipif(pathlib.Path(os.environ.get("PIP_CONSTRAINT", "/nowhere")).resolve() != CONSTRAINTS.resolve(),
                    reason="this environment was not made by the scripts with the pins")
def test_this_environment_holds_the_pinned_versions():
    pinned = pins()
    off = {d.metadata["Name"]: (d.version, pinned[key(d.metadata["Name"])])
           for d in importlib.metadata.distributions()
           if key(d.metadata["Name"]) in pinned and d.version != pinned[key(d.metadata["Name"])]}
    assert off == {}


def test_a_failed_step_stops_the_jobs_beside_it(tmp_path):
    # A job that would go on writing for a minute, then a step that fails.
    script = f"""
        set -euo pipefail
        . scripts/background.sh
        (while :; do date >> {tmp_path}/written; sleep 0.05; done) &
        echo $! > {tmp_path}/job
        started $!
        sleep 0.3
        false
    """
    assert subprocess.run(["bash", "-c", script], cwd=ROOT, timeout=60).returncode == 1
    job = int((tmp_path / "job").read_text())
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            os.kill(job, 0)
        except ProcessLookupError:
            break
        time.sleep(0.05)
    else:
        pytest.fail("the job beside the failed step still runs")
    size = (tmp_path / "written").stat().st_size
    time.sleep(0.3)
    assert (tmp_path / "written").stat().st_size == size
