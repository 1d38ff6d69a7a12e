import subprocess
import sys
import textwrap

import pytest


class Level(str):
    """A level's name, and the probe that runs it (`probe`): the test-only
    probe where this processor runs the level, else the emulated one, whose
    every level runs on any x86-64 processor (slowly)."""

    def __new__(cls, name, probe):
        level = super().__new__(cls, name)
        level.probe = probe
        return level


def level_params():
    """One test id per level of this build, as the probe lists them: the
    level's name where it runs natively, name-emulated where it runs through
    the emulated probe; where neither can run it, the test skips, naming
    what the level needs."""
    try:
        import _dakvolm_probe
    except ImportError:
        return [pytest.param(None, id="levels", marks=pytest.mark.skip(reason="needs the test-only probe extension"))]
    try:
        import _dakvolm_emulated
    except ImportError:
        _dakvolm_emulated = None
    params = []
    for level, target, runs, _ in _dakvolm_probe.levels():
        if runs:
            params.append(pytest.param(Level(level, _dakvolm_probe), id=level))
        elif _dakvolm_emulated is not None:
            params.append(pytest.param(Level(level, _dakvolm_emulated), id=f"{level}-emulated"))
        else:
            reason = f"this processor does not run {level}: it needs {target}, and no emulated probe is built"
            params.append(pytest.param(level, id=level, marks=pytest.mark.skip(reason=reason)))
    return params


def pytest_generate_tests(metafunc):
    """A test that takes `level` runs once for every level."""
    if "level" in metafunc.fixturenames:
        metafunc.parametrize("level", level_params())


@pytest.fixture
def run_python():
    """Runs code (or, with `script`, a saved script) in a fresh interpreter of
    the one under test; gives (returncode, stdout, stderr)."""
    def run(code=None, timeout=60, cwd=None, script=None):
        command = [sys.executable, str(script)] if script else [sys.executable, "-c", textwrap.dedent(code)]
        result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, cwd=cwd)
        return result.returncode, result.stdout, result.stderr
    return run


@pytest.fixture(scope="session")
def probe():
    """The test-only probe extension, which drives the module's fault paths
    and each of its kernels; the test skips where it is not installed."""
    return pytest.importorskip(
        "_dakvolm_probe", reason="needs the test-only probe extension, which scripts/test.sh builds "
                                 "(-C cmake.define.DAKVOLM_PROBE=ON) and no install of dakvolm carries")
