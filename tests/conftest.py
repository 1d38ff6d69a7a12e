import subprocess
import sys
import textwrap

import pytest


def level_params():
    """One test id per level of this build, as the probe lists them; those
    this processor cannot run skip, naming what they need."""
    try:
        import _dakvolm_probe
    except ImportError:
        return [pytest.param(None, id="levels", marks=pytest.mark.skip(reason="needs the test-only probe extension"))]
    params = []
    for level, target, runs, _ in _dakvolm_probe.levels():
        marks = () if runs else pytest.mark.skip(reason=f"this processor does not run {level}: it needs {target}")
        params.append(pytest.param(level, id=level, marks=marks))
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
