import subprocess
import sys
import textwrap

import pytest


# Every instruction-set level, best first, and what a processor needs to run it.
LEVELS = {
    "avx512": "AVX-512 BW, VL, VBMI and VBMI2",
    "avx2": "AVX2, BMI, BMI2 and POPCNT",
    "ssse3": "SSSE3",
    "neon": "an aarch64 processor",
    "sse2": "an x86-64 processor",
    "scalar": "nothing",
}


def level_params():
    """One test id per level; those this processor cannot run skip, naming
    what it lacks."""
    try:
        import _dakvolm_probe
    except ImportError:
        running = None
    else:
        running = set(_dakvolm_probe.levels())
    params = []
    for level, needs in LEVELS.items():
        if running is None:
            marks = pytest.mark.skip(reason="needs the test-only probe extension")
        elif level not in running:
            marks = pytest.mark.skip(reason=f"this processor does not run {level}: it needs {needs}")
        else:
            marks = ()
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
